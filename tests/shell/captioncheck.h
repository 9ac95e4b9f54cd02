#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QShortcut>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>

#include <optional>

// The captions of a window as a user meets them: every caption of a button,
// a tab, a menu and a field's label carries an access key, no two captions
// that are active at once share one, and no caption is wider or taller than
// its control or covers another. Each finding is one line naming the
// window, the caption and what is wrong.
namespace CaptionCheck {

// The room a window manager's title bar takes beside the title: the icon
// and the three buttons, with their margins.
constexpr int kTitleBarAllowance = 120;

// The key of a caption: the character after its first single '&', upper
// case; nullopt without one. '&&' is a shown ampersand.
inline std::optional<QChar> AccessKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.at(i + 1).toUpper();
    }
    return std::nullopt;
}

inline int AccessKeyCount(const QString& caption)
{
    int count = 0;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            ++count;
        ++i;
    }
    return count;
}

// A caption as it shows: the access-key marks gone, '&&' as one '&'.
inline QString Shown(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out.append(caption.at(i));
    }
    return out;
}

inline bool HasLetter(const QString& text)
{
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

// A button of a dialog's standard row (OK, Cancel, Yes, No): Enter and Esc
// answer those, and their captions are Qt's own.
inline bool IsStandardButton(const QAbstractButton* button)
{
    for (const QWidget* p = button->parentWidget(); p; p = p->parentWidget())
        if (const auto* box = qobject_cast<const QDialogButtonBox*>(p))
            return box->standardButton(const_cast<QAbstractButton*>(button)) != QDialogButtonBox::NoButton;
    return false;
}

inline QString Quoted(const QString& caption)
{
    return QLatin1Char('"') + caption + QLatin1Char('"');
}

class Keys {
public:
    explicit Keys(QString where)
        : m_where(std::move(where))
    {
    }
    // A caption that must have a key (required) or may have one.
    void Add(const QString& caption, bool required)
    {
        const QString shown = Shown(caption);
        if (AccessKeyCount(caption) > 1)
            m_problems << m_where + QStringLiteral(": ") + Quoted(shown) + QStringLiteral(" has two access keys");
        const std::optional<QChar> key = AccessKey(caption);
        if (!key) {
            if (required && HasLetter(shown))
                m_problems << m_where + QStringLiteral(": ") + Quoted(shown) + QStringLiteral(" has no access key");
            return;
        }
        m_owners[*key].append(shown);
    }
    QStringList Problems() const
    {
        QStringList out = m_problems;
        for (auto it = m_owners.cbegin(); it != m_owners.cend(); ++it)
            if (it.value().size() > 1)
                out << m_where + QStringLiteral(": Alt+") + it.key() + QStringLiteral(" is shared by ")
                        + it.value().join(QStringLiteral(", "));
        return out;
    }

private:
    QString m_where;
    QStringList m_problems;
    QMap<QChar, QStringList> m_owners;
};

inline bool Shows(const QWidget* w, const QWidget* window)
{
    return w->isVisibleTo(window) && w->window() == window;
}

inline bool IsField(const QWidget* w)
{
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    if (!qobject_cast<const QLineEdit*>(w))
        return false;
    // The text box inside a list or a spin box is captioned with its owner.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return false;
    return true;
}

inline QString FitProblem(const QString& where, const QString& caption, const QString& what)
{
    return where + QStringLiteral(": ") + Quoted(caption) + QLatin1Char(' ') + what;
}

// The widths a caption's lines need in the font of w.
inline QSize TextSize(const QWidget* w, const QString& shown)
{
    const QStringList lines = shown.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, w->fontMetrics().horizontalAdvance(line));
    return {width, int(lines.size()) * w->fontMetrics().lineSpacing() - w->fontMetrics().leading()};
}

inline void CheckLabelFits(const QLabel* label, const QString& where, QStringList& out)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return;
    const QString shown = label->buddy() ? Shown(label->text()) : label->text();
    const QRect room = label->contentsRect();
    if (label->wordWrap()) {
        if (label->heightForWidth(label->width()) > label->height())
            out << FitProblem(where, shown,
                QStringLiteral("needs %1 px of height, has %2")
                    .arg(label->heightForWidth(label->width()))
                    .arg(label->height()));
        return;
    }
    const QSize need = TextSize(label, shown);
    if (need.width() > room.width())
        out << FitProblem(where, shown, QStringLiteral("is %1 px wide in %2 px").arg(need.width()).arg(room.width()));
    else if (need.height() > room.height())
        out << FitProblem(where, shown, QStringLiteral("is %1 px high in %2 px").arg(need.height()).arg(room.height()));
}

inline void CheckButtonFits(const QAbstractButton* button, const QString& where, QStringList& out)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(button))
        return;
    const QRect room = button->style()->subElementRect(element, &option, button);
    const QString shown = Shown(button->text());
    QSize need = TextSize(button, shown);
    if (!button->icon().isNull())
        need.rwidth() += button->iconSize().width() + 4;
    if (need.width() > room.width())
        out << FitProblem(where, shown, QStringLiteral("is %1 px wide in %2 px").arg(need.width()).arg(room.width()));
    else if (need.height() > room.height())
        out << FitProblem(where, shown, QStringLiteral("is %1 px high in %2 px").arg(need.height()).arg(room.height()));
}

inline void CheckTabsFit(const QTabBar* bar, const QString& where, QStringList& out)
{
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        const QString shown = Shown(bar->tabText(i));
        const int need = bar->fontMetrics().horizontalAdvance(shown) + space;
        if (bar->tabRect(i).width() < need)
            out << FitProblem(
                where, shown, QStringLiteral("is a tab of %1 px that needs %2").arg(bar->tabRect(i).width()).arg(need));
    }
    for (const QToolButton* scroll : bar->findChildren<QToolButton*>())
        if (scroll->isVisible()) {
            out << where + QStringLiteral(": the tabs do not fit their row");
            break;
        }
}

// Captions whose places cover each other's.
inline void CheckOverlaps(
    const QList<QWidget*>& captions, const QWidget* window, const QString& where, QStringList& out)
{
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const QRect a(captions.at(i)->mapTo(window, QPoint()), captions.at(i)->size());
        for (qsizetype j = i + 1; j < captions.size(); ++j) {
            if (captions.at(i)->isAncestorOf(captions.at(j)) || captions.at(j)->isAncestorOf(captions.at(i)))
                continue;
            const QRect b(captions.at(j)->mapTo(window, QPoint()), captions.at(j)->size());
            if (a.intersects(b))
                out << where + QStringLiteral(": ") + Quoted(captions.at(i)->objectName()) + QStringLiteral(" and ")
                        + Quoted(captions.at(j)->objectName()) + QStringLiteral(" overlap");
        }
    }
}

inline QString CaptionOf(const QWidget* w)
{
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return w->objectName();
}

// A tab without an access key of its own may have a key that selects it:
// its tooltip names the key, and the window holds a shortcut for it.
inline bool HasTabKey(const QTabBar* bar, int index, const QWidget* window)
{
    const QKeySequence key(bar->tabToolTip(index), QKeySequence::NativeText);
    if (key.isEmpty())
        return false;
    for (const QShortcut* shortcut : window->findChildren<QShortcut*>())
        if (shortcut->isEnabled() && shortcut->key() == key)
            return true;
    return false;
}

// Everything a window shows as it stands now: its menu bar's titles, its
// visible tabs, buttons, group boxes and the labels of its fields share
// one set of keys. The captions and fields named in without (by object
// name) may go without a key; they still may not share one.
inline QStringList WindowProblems(QWidget* window, const QString& where, const QSet<QString>& without = {})
{
    Keys keys(where);
    QStringList out;
    QList<QWidget*> captions;
    QSet<const QWidget*> captioned;

    if (auto* bar = window->findChild<QMenuBar*>(); bar && bar->window() == window)
        for (QAction* action : bar->actions())
            if (action->isVisible() && !action->isSeparator())
                keys.Add(action->text(), true);

    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!Shows(w, window))
            continue;
        if (auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i))
                    keys.Add(bar->tabText(i), !HasTabKey(bar, i, window));
            CheckTabsFit(bar, where, out);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (qobject_cast<QToolButton*>(button) && button->text().isEmpty())
                continue;
            keys.Add(button->text(), !IsStandardButton(button) && !without.contains(button->objectName()));
            CheckButtonFits(button, where, out);
            if (!button->text().isEmpty())
                captions << button;
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->buddy()) {
                keys.Add(label->text(), !without.contains(label->objectName()));
                captioned.insert(label->buddy());
            } else if (label->textFormat() != Qt::RichText && AccessKeyCount(label->text()) > 0) {
                out << where + QStringLiteral(": ") + Quoted(label->text())
                        + QStringLiteral(" shows its '&' (it captions no field)");
            }
            CheckLabelFits(label, where, out);
            if (!label->text().isEmpty())
                captions << label;
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            keys.Add(group->title(), false);
            const int need = group->fontMetrics().horizontalAdvance(Shown(group->title())) + 16;
            if (need > group->width())
                out << FitProblem(where, Shown(group->title()), QStringLiteral("is a frame's title wider than it"));
        }
    }
    for (QWidget* w : window->findChildren<QWidget*>())
        if (Shows(w, window) && IsField(w) && w->focusPolicy() != Qt::NoFocus && !captioned.contains(w)
            && !without.contains(w->objectName()))
            out << where + QStringLiteral(": the field ") + Quoted(w->objectName())
                    + QStringLiteral(" has no caption with an access key");
    CheckOverlaps(captions, window, where, out);

    // A dialog's title is its own words; the main window's holds a path,
    // which a title bar may shorten.
    if (qobject_cast<QDialog*>(window) && !window->windowTitle().isEmpty()) {
        QFont bold = window->font();
        bold.setBold(true);
        const int need = QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + kTitleBarAllowance;
        if (window->width() < need)
            out << FitProblem(where, window->windowTitle(),
                QStringLiteral("is a title that needs a window of %1 px, it has %2").arg(need).arg(window->width()));
    }
    return keys.Problems() + out;
}

// The items of one menu share its keys; the items of a menu of data (names
// the user gave) need none.
inline QStringList MenuProblems(const QMenu* menu, const QString& where, bool itemsAreData = false)
{
    Keys keys(where);
    for (QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            keys.Add(action->text(), !itemsAreData);
    return keys.Problems();
}

} // namespace CaptionCheck
