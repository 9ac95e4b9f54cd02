#pragma once

#include "base/prompter.h"

#include <QList>
#include <QString>

#include <optional>

// Answers the program's questions from a script and records every message.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };

    Answer Message(const QString& text, const QString& title, Icon icon, Buttons buttons) override
    {
        messages.append({text, title, icon, buttons});
        if (buttons != Buttons::Ok)
            return answers.isEmpty() ? Answer::No : answers.takeFirst();
        return Answer::Ok;
    }
    Answer MessageWithDetails(
        const QString& text, const QString& detailText, const QString& title, Icon icon, Buttons buttons) override
    {
        details = detailText;
        return Message(text, title, icon, buttons);
    }
    Answer Ask(Question id, const QString& text, const QString& detailText, Icon icon, Buttons buttons) override
    {
        questions.append(id);
        return Prompter::Ask(id, text, detailText, icon, buttons);
    }
    int ChooseAnswer(
        Question id, const QString& text, Icon icon, const QStringList& buttons, int defaultButton) override
    {
        questions.append(id);
        return Prompter::ChooseAnswer(id, text, icon, buttons, defaultButton);
    }
    int Choose(
        const QString& text, const QString& title, Icon icon, const QStringList& buttons, int defaultButton) override
    {
        messages.append({text, title, icon, Buttons::Ok});
        choices.append(buttons);
        return choiceAnswers.isEmpty() ? defaultButton : choiceAnswers.takeFirst();
    }
    std::optional<QString> OpenFile(const QString& filter) override
    {
        fileFilters.append(filter);
        return fileToOpen;
    }
    QStringList OpenFiles(const QString& dialogName, const QString& title, const QString&) override
    {
        asked.append({dialogName, QString(), title});
        return filesToOpen;
    }
    std::optional<qint32> PickColor() override
    {
        ++colorPicks;
        return colorToPick;
    }

    std::optional<QString> AskText(const QString& dialogName, const QString& prompt, const QString& title) override
    {
        asked.append({dialogName, prompt, title});
        return textAnswers.isEmpty() ? std::nullopt : textAnswers.takeFirst();
    }
    std::optional<QString> ChooseItem(
        const QString& dialogName, const QString& prompt, const QString& title, const QStringList& items) override
    {
        asked.append({dialogName, prompt, title});
        offered = items;
        return textAnswers.isEmpty() ? std::nullopt : textAnswers.takeFirst();
    }

    QString LastText() const { return messages.isEmpty() ? QString() : messages.last().text; }

    QList<Shown> messages;
    QList<Question> questions; // the ids of the questions asked, in order
    QString details; // of the last question asked with details
    QList<Answer> answers; // for Yes/No questions, in order; No when empty
    QList<QStringList> choices; // the buttons of each Choose
    QList<int> choiceAnswers; // for Choose, in order; the default when empty
    std::optional<QString> fileToOpen;
    QStringList filesToOpen; // for OpenFiles
    QStringList fileFilters;
    std::optional<qint32> colorToPick;
    int colorPicks = 0;
    QList<QStringList> asked; // dialog name, prompt, title of each text or list question
    QList<std::optional<QString>> textAnswers; // for text and list questions, in order; cancel when empty
    QStringList offered; // the items of the last list question
};
