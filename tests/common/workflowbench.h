#pragma once

#include "common/disksnapshot.h"
#include "common/scriptedprompter.h"
#include "common/tempfolder.h"
#include "rules/generators.h"
#include "settings/globalsettings.h"
#include "workflow/commandreport.h"
#include "workflow/filegridmodel.h"
#include "workflow/foldersession.h"
#include "workflow/workflowview.h"

#include <QDir>
#include <QFile>
#include <QString>

// Keeps what the commands last showed: the "Message" panel and whether Apply
// and Undo are enabled.
class RecordingWorkflowView : public WorkflowView {
public:
    void ShowStatusMessage(const QString& sData, const QString& sPanelKey) override
    {
        if (sPanelKey == QStringLiteral("Message"))
            message = sData;
        else if (sPanelKey == QStringLiteral("Conflicts"))
            conflicts = sData;
    }
    void SetBusy(bool) override { }
    void SetApplyEnabled(bool enabled) override { applyEnabled = enabled; }
    void SetUndoEnabled(bool enabled) override { undoEnabled = enabled; }

    QString message;
    QString conflicts;
    bool applyEnabled = false;
    bool undoEnabled = false;
};

// The settings a missing settings file gives, as far as the commands read
// them: sequence values of the digits 0 to 9 and the letters a to z.
inline GlobalSettingsRecord WorkflowSettings()
{
    GlobalSettingsRecord s;
    s.MinNumVal = 0;
    s.MaxNumVal = 9;
    s.MinAlphVal = QStringLiteral("a");
    s.MaxAlphVal = QStringLiteral("z");
    return s;
}

// The session the window drives, on the folder "work/" inside a temporary
// root, so that the root's snapshot also sees files that leave the folder.
// Members added by a derived fixture (mount guards) end before the root is
// removed.
struct WorkflowBench {
    TempFolder root;
    QString work = root.Path() + QStringLiteral("work/");
    GlobalSettingsRecord settings = WorkflowSettings();
    FileGridModel grid;
    FolderSession session {grid, settings};
    ScriptedPrompter ask;
    RecordingWorkflowView view;

    WorkflowBench() { QDir().mkpath(work); }
    WorkflowBench(const WorkflowBench&) = delete;
    WorkflowBench& operator=(const WorkflowBench&) = delete;

    // Files in the folder, each holding its own name, so that the disk tells
    // which file went where.
    bool AddFiles(const QStringList& names) const
    {
        for (const QString& n : names) {
            QFile f(work + n);
            if (!f.open(QIODevice::WriteOnly) || f.write(n.toUtf8()) != n.toUtf8().size())
                return false;
        }
        return true;
    }
    // Lists the folder, as the window does when it is chosen, and checks
    // every row.
    bool LoadAndCheckAll()
    {
        if (!session.Open(work))
            return false;
        grid.SetAllCheckStates(FileGridModel::Checked);
        return true;
    }
    void Preview(const RuleArgs& args) { session.Preview(ask, view, args); }
    // The plan "old>new" per pair, made as a preview makes it: the folder
    // listed, the pairs' files checked and put at the top of the grid in the
    // pairs' order, and named by a list of their new names.
    void PlanRenames(const QStringList& pairs)
    {
        QVERIFY(session.Open(work));
        grid.SetAllCheckStates(FileGridModel::Unchecked);
        std::vector<int> order;
        QStringList names;
        for (const QString& pair : pairs) {
            const QString from = pair.section(QLatin1Char('>'), 0, 0);
            names << pair.section(QLatin1Char('>'), 1);
            int row = 1;
            while (row < grid.Rows() && grid.TextMatrix(row, FileGridModel::ColFileName) != from)
                ++row;
            QVERIFY2(row < grid.Rows(), qPrintable(from + QStringLiteral(" is not listed")));
            order.push_back(row);
        }
        for (int row = 1; row < grid.Rows(); ++row)
            if (std::find(order.cbegin(), order.cend(), row) == order.cend())
                order.push_back(row);
        grid.SetRowOrder(order);
        for (int row = 1; row <= int(pairs.size()); ++row)
            grid.SetCheckState(row, FileGridModel::Checked);
        Preview(ListArgs {names, true});
    }
    CommandReport Apply(bool subFolders = false) { return session.Apply(ask, view, subFolders); }
    CommandReport Undo() { return session.Undo(ask, view); }
    DiskSnapshot Snapshot() const { return DiskSnapshot::Take(root.Path()); }
    // The "File Name" or "New File Name" column from top to bottom.
    QStringList Column(int col) const
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, col);
        return out;
    }
};
