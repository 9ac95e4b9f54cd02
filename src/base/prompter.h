#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

inline const QString kAppTitle = QStringLiteral("Torvane");
// Two line breaks between a failure's fixed sentence and its description.
inline const QString kTwoBreaks = QStringLiteral("\r\n\r\n");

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
    // The questions the commands put, told apart by these ids and never by
    // their wording (which is translated): a prompter that answers for the
    // user, as the command line's does, answers by the id.
    enum class Question : quint8 {
        None,
        BlockedNames, // some planned names cannot be applied: rename the others?
        UnsafeRename, // renames here may replace a file: rename with a look before each?
        SubFolders, // rename the files of the sub-folders too?
        RenameWithoutHistory, // the history cannot be written: rename without it?
        Stopped, // a batch was stopped: Undo or Keep?
        InterruptedBatch, // a batch of an earlier run was cut off: Undo or Keep?
        UndoHistoryBatch, // undo a batch of the history?
        ReplaceRuleSet, // a rule set of that name exists: replace it?
    };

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
    // A question with its id: asked as MessageWithDetails (details "": as
    // Message) asks it, unless the prompter answers by the id.
    virtual Answer Ask(Question id, const QString& text, const QString& details, Icon icon, Buttons buttons)
    {
        Q_UNUSED(id)
        return details.isEmpty() ? Message(text, kAppTitle, icon, buttons)
                                 : MessageWithDetails(text, details, kAppTitle, icon, buttons);
    }
    // A question with its id, answered by one of the named buttons, as
    // Choose asks it unless the prompter answers by the id.
    virtual int ChooseAnswer(Question id, const QString& text, Icon icon, const QStringList& buttons, int defaultButton)
    {
        Q_UNUSED(id)
        return Choose(text, kAppTitle, icon, buttons, defaultButton);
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
    // Existing files (folders too) chosen in a file dialog with that object
    // name that allows several, starting in folder; empty on cancel. A seam
    // that cannot ask cancels.
    virtual QStringList OpenFiles(const QString& dialogName, const QString& title, const QString& folder)
    {
        (void)dialogName, (void)title, (void)folder;
        return {};
    }
    // One of items, chosen from a list; nullopt on cancel.
    virtual std::optional<QString> ChooseItem(
        const QString& dialogName, const QString& prompt, const QString& title, const QStringList& items)
    {
        (void)dialogName, (void)prompt, (void)title, (void)items;
        return std::nullopt;
    }
};

// Asks every question of inner through relay, which runs the question where
// it must be asked (the thread that owns the window, say) and returns once
// it has been: for work on another thread that may have to ask.
class RelayPrompter : public Prompter {
public:
    explicit RelayPrompter(Prompter& inner)
        : m_inner(inner)
    {
    }
    Answer Message(const QString& text, const QString& title, Icon icon, Buttons buttons) override
    {
        return ask<Answer>([&] { return m_inner.Message(text, title, icon, buttons); });
    }
    Answer MessageWithDetails(
        const QString& text, const QString& details, const QString& title, Icon icon, Buttons buttons) override
    {
        return ask<Answer>([&] { return m_inner.MessageWithDetails(text, details, title, icon, buttons); });
    }
    int Choose(
        const QString& text, const QString& title, Icon icon, const QStringList& buttons, int defaultButton) override
    {
        return ask<int>([&] { return m_inner.Choose(text, title, icon, buttons, defaultButton); });
    }
    // The questions keep their ids: a prompter may answer by them.
    Answer Ask(Question id, const QString& text, const QString& details, Icon icon, Buttons buttons) override
    {
        return ask<Answer>([&] { return m_inner.Ask(id, text, details, icon, buttons); });
    }
    int ChooseAnswer(
        Question id, const QString& text, Icon icon, const QStringList& buttons, int defaultButton) override
    {
        return ask<int>([&] { return m_inner.ChooseAnswer(id, text, icon, buttons, defaultButton); });
    }
    std::optional<QString> OpenFile(const QString& filter) override
    {
        return ask<std::optional<QString>>([&] { return m_inner.OpenFile(filter); });
    }
    std::optional<qint32> PickColor() override
    {
        return ask<std::optional<qint32>>([&] { return m_inner.PickColor(); });
    }

protected:
    virtual void relay(const std::function<void()>& question) = 0;

private:
    template <typename T, typename F> T ask(F&& f)
    {
        std::optional<T> answer;
        relay([&] { answer.emplace(f()); });
        return std::move(*answer);
    }

    Prompter& m_inner;
};
