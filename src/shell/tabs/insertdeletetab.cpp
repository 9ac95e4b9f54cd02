#include "shell/tabs/insertdeletetab.h"

#include "rules/textconv.h"
#include "shell/tabs/keyrules.h"
#include "shell/widgets/keyfilteredlineedit.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace {
// A frame of two caption-box rows.
QGridLayout* newFrameGrid(QGroupBox* frame)
{
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(4);
    grid->setColumnStretch(1, 1);
    return grid;
}
} // namespace

InsertDeleteTab::InsertDeleteTab(QWidget* parent)
    : RuleTab(parent)
{
    auto* layout = new QGridLayout(this);
    const auto [optInsert, optDelete]
        = newOptionPair("optInsert", QCoreApplication::translate("InsertDeleteTab", "&Insert"), "optDelete",
            QCoreApplication::translate("InsertDeleteTab", "Dele&te"), this);

    auto* fmeInsert = named<QGroupBox>("fmeInsert", this);
    QGridLayout* insertLayout = newFrameGrid(fmeInsert);
    KeyFilteredLineEdit* insText = addLabelledBox(insertLayout, 0, 0, "txtInsText", "lblInsText",
        QCoreApplication::translate("InsertDeleteTab", "*In&sert "), {}, 2)
                                       .Box;
    KeyFilteredLineEdit* insCharPos = addLabelledBox(insertLayout, 1, 0, "txtInsCharPos", "lblInsCharPos",
        QCoreApplication::translate("InsertDeleteTab", "At &Character Position"),
        UpDownSpec {
            "udInsCharPos", QCoreApplication::translate("InsertDeleteTab", "At Character Position up-down"), 1, 1, 256})
                                          .Box;

    auto* fmeDelete = named<QGroupBox>("fmeDelete", this);
    QGridLayout* deleteLayout = newFrameGrid(fmeDelete);
    KeyFilteredLineEdit* delFromChar = addLabelledBox(deleteLayout, 0, 0, "txtDelFromChar", "lblDelFromChar",
        QCoreApplication::translate("InsertDeleteTab", "Fr&om Character Position"),
        UpDownSpec {"udDelFromChar", QCoreApplication::translate("InsertDeleteTab", "From Character Position up-down"),
            1, 1, 256})
                                           .Box;
    KeyFilteredLineEdit* delNoOfChars = addLabelledBox(deleteLayout, 1, 0, "txtDelNoOfChars", "lblDelNoOfChars",
        QCoreApplication::translate("InsertDeleteTab", "&Number of Characters"),
        UpDownSpec {"udDelNoOfChars", QCoreApplication::translate("InsertDeleteTab", "Number of Characters up-down"),
            25, 1, 256})
                                            .Box;
    // The box starts empty although the up-down counts from 25.
    delNoOfChars->SetProgramText(QString());

    layout->addWidget(optInsert, 0, 0);
    layout->addWidget(optDelete, 0, 1);
    layout->addWidget(fmeInsert, 1, 0);
    layout->addWidget(fmeDelete, 1, 1);
    layout->setRowStretch(2, 1);

    using namespace MainKeyRules;
    auto upTo256 = [](QChar typed, const QString& current) { return DigitUpTo(typed, current, 256); };
    insCharPos->SetKeyRule(upTo256);
    delFromChar->SetKeyRule(upTo256);
    delNoOfChars->SetKeyRule(Digit);
    insText->SetKeyRule(FileNameChar);

    onChosen(optInsert, this, [=] {
        if (insCharPos->text().isEmpty())
            setBoxText(insCharPos, QStringLiteral("1"));
        fmeInsert->setEnabled(true);
        fmeDelete->setEnabled(false);
    });
    onChosen(optDelete, this, [=] {
        if (TrimSpaces(delFromChar->text()).isEmpty())
            setBoxText(delFromChar, QStringLiteral("1"));
        fmeInsert->setEnabled(false);
        fmeDelete->setEnabled(true);
    });

    SetBindings({
        {optInsert, true},
        {insText, QString()},
        {insCharPos, QStringLiteral("1")},
        {delFromChar, QStringLiteral("1")},
        {delNoOfChars, QString()},
    });
}
