#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// The one seam through which the program asks the user anything: message
// boxes, the sub-folder question, file and colour pickers. The window
// implements it with real dialogs; tests implement it with answers.
class Prompter {
public:
    enum class Icon { None, Information, Critical };
    // YesNoDefaultNo: Yes and No with No the default, for a question whose
    // Yes takes a risk.
    enum class Buttons { Ok, YesNo, YesNoDefaultNo };
    enum class Answer { Ok, Yes, No };

    virtual ~Prompter() = default;
    virtual Answer Message(const QString& text, const QString& title, Icon icon, Buttons buttons = Buttons::Ok) = 0;
    // The same with a longer text the user can open ("Show Details..."); a
    // prompter that shows no details asks as Message does.
    virtual Answer MessageWithDetails(
        const QString& text, const QString& details, const QString& title, Icon icon, Buttons buttons)
    {
        Q_UNUSED(details)
        return Message(text, title, icon, buttons);
    }
    // A question answered by one of the named buttons ("Undo", "Keep");
    // returns the index of the button pressed. The box cannot be closed
    // without an answer; a prompter that cannot ask answers the default.
    virtual int Choose(
        const QString& text, const QString& title, Icon icon, const QStringList& buttons, int defaultButton)
    {
        Q_UNUSED(text)
        Q_UNUSED(title)
        Q_UNUSED(icon)
        Q_UNUSED(buttons)
        return defaultButton;
    }
    // A file chosen in a file-open dialog; nullopt when the user cancelled.
    // The filter uses the "Description|*.ext|Description|*.ext" form.
    virtual std::optional<QString> OpenFile(const QString& filter) = 0;
    // A colour number (red + 256 * green + 65536 * blue); nullopt on cancel.
    virtual std::optional<qint32> PickColor() = 0;
    // A line of text the user typed in answer to prompt, in a dialog with
    // that object name; nullopt on cancel. A seam that cannot ask cancels.
    virtual std::optional<QString> AskText(const QString& dialogName, const QString& prompt, const QString& title)
    {
        (void)dialogName, (void)prompt, (void)title;
        return std::nullopt;
    }
    // A folder's path typed in answer to prompt, in a dialog with that object
    // name that starts with text and completes the folders as they are typed;
    // nullopt on cancel. A seam without completion asks as AskText does.
    virtual std::optional<QString> AskFolder(
        const QString& dialogName, const QString& prompt, const QString& title, const QString& text)
    {
        (void)text;
        return AskText(dialogName, prompt, title);
    }
    // One of items, chosen from a list; nullopt on cancel.
    virtual std::optional<QString> ChooseItem(
        const QString& dialogName, const QString& prompt, const QString& title, const QStringList& items)
    {
        (void)dialogName, (void)prompt, (void)title, (void)items;
        return std::nullopt;
    }
};

inline const QString kAppTitle = QStringLiteral("Torvane");
// Two line breaks between a failure's fixed sentence and its description.
inline const QString kTwoBreaks = QStringLiteral("\r\n\r\n");
