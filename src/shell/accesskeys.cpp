#include "shell/accesskeys.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

std::optional<QChar> AccessKeyOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toUpper();
        ++i;
    }
    return std::nullopt;
}

QString WithAccessKey(const QString& caption, QSet<QChar>& taken)
{
    if (const std::optional<QChar> own = AccessKeyOf(caption)) {
        taken.insert(*own);
        return caption;
    }
    const auto freeAt = [&](bool wordStartsOnly) -> qsizetype {
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar c = caption.at(i);
            if (!c.isLetterOrNumber() || taken.contains(c.toUpper()))
                continue;
            if (!wordStartsOnly || i == 0 || !caption.at(i - 1).isLetterOrNumber())
                return i;
        }
        return -1;
    };
    qsizetype at = freeAt(true);
    if (at < 0)
        at = freeAt(false);
    if (at < 0)
        return caption;
    taken.insert(caption.at(at).toUpper());
    QString out = caption;
    out.insert(at, QLatin1Char('&'));
    return out;
}

void GiveButtonsAccessKeys(QMessageBox& box)
{
    QList<QAbstractButton*> buttons;
    QAbstractButton* details = nullptr;
    QSet<QChar> taken;
    for (QAbstractButton* b : box.buttons()) {
        // Qt's Show/Hide Details button is the one action of a box; Qt writes
        // its caption anew on each click.
        if (box.buttonRole(b) == QMessageBox::ActionRole)
            details = b;
        else
            buttons << b;
        // Keys the captions hold already first, so that the new ones avoid them.
        if (const std::optional<QChar> key = AccessKeyOf(b->text()))
            taken.insert(*key);
    }
    for (QAbstractButton* b : std::as_const(buttons))
        b->setText(WithAccessKey(b->text(), taken));
    if (!details)
        return;
    const auto giveKey = [details, taken] {
        QSet<QChar> free = taken;
        details->setText(WithAccessKey(details->text(), free));
    };
    giveKey();
    // Connected after Qt's own handler, so it runs after the caption is new.
    QObject::connect(details, &QAbstractButton::clicked, details, giveKey);
}

void AddTabKeys(QTabWidget* tabs)
{
    for (int i = 0; i < tabs->count() && i < 9; ++i) {
        const QKeySequence key(Qt::CTRL | Qt::Key(Qt::Key_1 + i));
        auto* shortcut = new QShortcut(key, tabs->window());
        shortcut->setObjectName(QStringLiteral("keyTab%1").arg(i + 1));
        QObject::connect(shortcut, &QShortcut::activated, tabs, [tabs, i] { tabs->setCurrentIndex(i); });
        tabs->setTabToolTip(i, key.toString(QKeySequence::NativeText));
    }
}
