// The folder session as the window drives it, without the window: shared by
// the benchmarks that time whole commands.
#pragma once

#include "benchtools.h"

#include "settings/globalsettings.h"
#include "workflow/commandreport.h"
#include "workflow/filegridmodel.h"
#include "workflow/foldersession.h"
#include "workflow/workflowview.h"

#include <QString>

#include <string>

namespace bench {

// Keeps the last texts of the "Message" and "Conflicts" panels; the rest
// goes nowhere.
class NullView : public WorkflowView {
public:
    void ShowStatusMessage(const QString& text, const QString& key) override
    {
        if (key == QStringLiteral("Message"))
            last = text;
        else if (key == QStringLiteral("Conflicts"))
            conflicts = text;
    }
    void SetBusy(bool) override { }
    void SetApplyEnabled(bool) override { }
    void SetUndoEnabled(bool) override { }
    QString last;
    QString conflicts;
};

// The sequence limits of a fresh install (digits 0 to 9, letters a to z).
inline GlobalSettingsRecord FreshSettings()
{
    GlobalSettingsRecord s;
    s.MinNumVal = 0;
    s.MaxNumVal = 9;
    s.MinAlphVal = QStringLiteral("a");
    s.MaxAlphVal = QStringLiteral("z");
    return s;
}

// A grid over the session's store, the session and what it shows; every
// question is a fault unless the caller hands in another prompter.
struct Session {
    GlobalSettingsRecord settings = FreshSettings();
    FileGridModel grid;
    FolderSession session {grid, settings};
    NoQuestions ask;
    NullView view;

    // Lists the folder as the window does when it is chosen, and checks
    // every row.
    void Open(const QString& folder)
    {
        QString error;
        if (!session.Open(folder, &error))
            Fail("listing " + folder.toStdString() + ": " + error.toStdString());
        grid.SetAllCheckStates(FileGridModel::Checked);
    }
    // A preview that must leave a plan to apply, without a conflict.
    void Preview(const RuleArgs& args, const QString& ruleTab = QString())
    {
        session.Preview(ask, view, args, ruleTab);
        if (!session.CanApply() || !view.conflicts.isEmpty())
            Fail("preview: " + view.last.toStdString() + " " + view.conflicts.toStdString());
    }
    CommandReport Apply(bool subFolders = false) { return session.Apply(ask, view, subFolders); }
    CommandReport Undo() { return session.Undo(ask, view); }
};

// A command that must have renamed n files and failed none.
inline void CheckRenamed(const CommandReport& report, qint64 n, const std::string& what)
{
    if (!report.Ran() || report.Count(RecordOutcome::Renamed) != n || report.Count(RecordOutcome::Failed) != 0
        || report.Count(RecordOutcome::Blocked) != 0 || report.Count(RecordOutcome::NotTried) != 0)
        Fail(what + ": " + SummaryText(report).toStdString());
}

} // namespace bench
