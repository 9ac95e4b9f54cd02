#include "shell/messageboxprompter.h"

#include "shell/accesskeys.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

MessageBoxPrompter::MessageBoxPrompter(QWidget* parent)
    : m_parent(parent)
{
}

QWidget* MessageBoxPrompter::dialogParent() const
{
    if (m_parent)
        return m_parent;
    return QApplication::activeWindow();
}

Prompter::Answer MessageBoxPrompter::Message(const QString& text, const QString& title, Icon icon, Buttons buttons)
{
    return MessageWithDetails(text, QString(), title, icon, buttons);
}

Prompter::Answer MessageBoxPrompter::MessageWithDetails(
    const QString& text, const QString& details, const QString& title, Icon icon, Buttons buttons)
{
    QMessageBox box(dialogParent());
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.setWindowTitle(title.isEmpty() ? kAppTitle : title);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    if (buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == Buttons::YesNo ? QMessageBox::Yes : QMessageBox::No);
        // Closing the box without an answer counts as No.
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    GiveButtonsAccessKeys(box);
    const int result = box.exec();
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

int MessageBoxPrompter::Choose(
    const QString& text, const QString& title, Icon icon, const QStringList& buttons, int defaultButton)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(title.isEmpty() ? kAppTitle : title);
    box.setText(text);
    box.setIcon(icon == Icon::Critical  ? QMessageBox::Critical
            : icon == Icon::Information ? QMessageBox::Information
                                        : QMessageBox::NoIcon);
    QList<QPushButton*> pushButtons;
    for (const QString& caption : buttons)
        pushButtons.append(box.addButton(caption, QMessageBox::AcceptRole));
    // No escape button: the box closes only through one of its buttons.
    if (defaultButton >= 0 && defaultButton < pushButtons.size())
        box.setDefaultButton(pushButtons.at(defaultButton));
    GiveButtonsAccessKeys(box);
    box.exec();
    const int pressed = pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return pressed >= 0 ? pressed : defaultButton;
}

QString MessageBoxPrompter::QtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        entries.append(
            parts.at(i).trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

std::optional<QString> MessageBoxPrompter::OpenFile(const QString& filter)
{
    const QString qtFilter = QtFileFilter(filter);
    QFileDialog dialog(dialogParent());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(qtFilter);
    const QStringList filters = qtFilter.split(QStringLiteral(";;"));
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.first());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return files.first();
}

QStringList MessageBoxPrompter::OpenFiles(const QString& dialogName, const QString& title, const QString& folder)
{
    QFileDialog dialog(dialogParent(), title, folder);
    dialog.setObjectName(dialogName);
    dialog.setAccessibleName(title);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

qint32 MessageBoxPrompter::ColorNumber(const QColor& colour)
{
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

std::optional<qint32> MessageBoxPrompter::PickColor()
{
    const QColor colour = QColorDialog::getColor(Qt::white, dialogParent());
    if (!colour.isValid())
        return std::nullopt;
    return ColorNumber(colour);
}

namespace {

// The room a window manager's title bar takes beside the title: the icon and
// the three buttons, with their margins.
constexpr int kTitleBarRoom = 120;

// A dialog at least as wide as its title needs: a narrow one shows it cut.
// The input dialog's layout sets its size from its controls, so the field
// gets the width.
void fitTitle(QDialog& dialog, QWidget* field)
{
    QFont bold = dialog.font();
    bold.setBold(true);
    const int margins = 2 * dialog.style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &dialog);
    const int need = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + kTitleBarRoom - margins;
    if (field)
        field->setMinimumWidth(std::max(field->minimumSizeHint().width(), need));
}

// The prompt without its colon, as the box is spoken.
QString spokenPrompt(const QString& prompt)
{
    QString text = prompt;
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

} // namespace

std::optional<QString> MessageBoxPrompter::AskText(
    const QString& dialogName, const QString& prompt, const QString& title)
{
    QInputDialog dialog(dialogParent());
    dialog.setObjectName(dialogName);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    auto* box = dialog.findChild<QLineEdit*>();
    if (box)
        box->setAccessibleName(spokenPrompt(prompt));
    fitTitle(dialog, box);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> MessageBoxPrompter::AskFolder(
    const QString& dialogName, const QString& prompt, const QString& title, const QString& text)
{
    QInputDialog dialog(dialogParent());
    dialog.setObjectName(dialogName);
    dialog.setWindowTitle(title);
    dialog.setAccessibleName(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(text);
    // Qt's own completer over the file system, folders only, read as typed.
    auto* folders = new QFileSystemModel(&dialog);
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders->setRootPath(QString());
    auto* completer = new QCompleter(folders, &dialog);
    completer->setObjectName(QStringLiteral("cmpFolders"));
    completer->setCompletionMode(QCompleter::PopupCompletion);
    if (auto* box = dialog.findChild<QLineEdit*>()) {
        box->setAccessibleName(spokenPrompt(prompt));
        box->setCompleter(completer);
    }
    dialog.resize(std::max(dialog.sizeHint().width(), 480), dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> MessageBoxPrompter::ChooseItem(
    const QString& dialogName, const QString& prompt, const QString& title, const QStringList& items)
{
    QInputDialog dialog(dialogParent());
    dialog.setObjectName(dialogName);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    auto* list = dialog.findChild<QComboBox*>();
    if (list)
        list->setAccessibleName(spokenPrompt(prompt));
    fitTitle(dialog, list);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}
