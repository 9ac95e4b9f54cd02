// Apply: the plan renamed on disk, one batch per folder through the one
// engine, after the questions it calls for; the sub-folder walk first.

#include "workflow/foldersession.h"

#include <QCoreApplication>

#include "base/batchplan.h"
#include "base/freedmemory.h"
#include "base/stagetimes.h"
#include "workflow/filegridmodel.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/folderbatch.h"
#include "workflow/historycommands.h"
#include "workflow/progress.h"
#include "workflow/sidecars.h"
#include "workflow/subfolderwalk.h"

namespace {

const QString kMessagePanel = StatusPanelKey(StatusPanel::Message);
const QString kConflictsPanel = StatusPanelKey(StatusPanel::Conflicts);

// Counts the steps of a batch for its progress, and passes a stop on.
class ProgressSteps : public StepObserver {
public:
    ProgressSteps(ProgressReporter& progress, BatchStop* stop)
        : m_progress(progress)
        , m_stop(stop)
    {
    }
    // Counts files that have their new name: an exchange moves two, a park
    // none until its file is unparked.
    void StepRun(qint32, const BatchStep& step, bool) override
    {
        switch (step.StepKind) {
        case BatchStep::Kind::Exchange: m_done += 2; break;
        case BatchStep::Kind::Park: break;
        default: ++m_done; break;
        }
        m_progress.Step(m_done);
    }
    void PutBack(QByteArrayView, QByteArrayView, bool) override { }
    bool StopRequested() override { return m_stop && m_stop->Requested(); }

private:
    ProgressReporter& m_progress;
    BatchStop* m_stop;
    qint64 m_done = 0;
};

// While it lives, the stop may be asked for (Esc, "Stop").
class StopWindow {
public:
    explicit StopWindow(BatchStop* stop)
        : m_stop(stop)
    {
        if (m_stop)
            m_stop->Started();
    }
    ~StopWindow()
    {
        if (m_stop)
            m_stop->Ended();
    }
    StopWindow(const StopWindow&) = delete;
    StopWindow& operator=(const StopWindow&) = delete;

private:
    BatchStop* m_stop;
};

RecordOutcome recordOutcome(MoveOutcome o)
{
    switch (o) {
    case MoveOutcome::Renamed: return RecordOutcome::Renamed;
    case MoveOutcome::Unchanged: return RecordOutcome::Unchanged;
    case MoveOutcome::Failed: return RecordOutcome::Failed;
    case MoveOutcome::NotTried: break;
    }
    return RecordOutcome::NotTried;
}

QString descriptionOf(const std::exception& e)
{
    if (const auto* w = dynamic_cast<const WorkflowError*>(&e))
        return w->Description();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

CommandReport FolderSession::runBatches(Prompter& ask, Batches& batches)
{
    CommandReport report;
    report.Kind = batches.Kind;
    const qint32 n = batches.Count;
    report.Files.resize(size_t(n));
    for (qint32 r = 0; r < n; ++r)
        report.Files[size_t(r)] = batches.File(r);
    report.Outcomes = std::move(batches.Known);
    report.Errors.assign(size_t(n), 0);
    SteadyProgressClock steady;
    ProgressClock* clock = m_clock ? m_clock : &steady;

    // One batch per folder, in the order of their first records; all of them
    // one entry of the history. The records to run, in their order: of one
    // folder they need no list of their own.
    const auto toRun = [&](qint32 k) {
        const qint32 r = batches.LastFirst ? n - 1 - k : k;
        return report.Outcomes[size_t(r)] == RecordOutcome::NotTried ? r : -1;
    };
    const bool oneFolder = m_store.FolderCount() <= 1;
    std::vector<std::vector<qint32>> byFolder(oneFolder ? 0 : size_t(m_store.FolderCount()));
    std::vector<qint32> folderOrder;
    qint32 oneFolderCount = 0;
    for (qint32 k = 0; k < n; ++k) {
        const qint32 r = toRun(k);
        if (r < 0)
            continue;
        const qint32 f = oneFolder ? 0 : batches.Folder(r);
        if (oneFolder) {
            if (oneFolderCount++ == 0)
                folderOrder.push_back(f);
            continue;
        }
        std::vector<qint32>& records = byFolder[size_t(f)];
        if (records.empty())
            folderOrder.push_back(f);
        records.push_back(r);
    }
    std::optional<BatchGroup> group;
    if (folderOrder.size() > 1)
        group.emplace(m_history);
    bool anyRan = false;
    for (const qint32 f : folderOrder) {
        const auto forEachRecord = [&](const auto& visit) {
            if (!oneFolder) {
                for (const qint32 r : byFolder[size_t(f)])
                    visit(r);
                return;
            }
            for (qint32 k = 0; k < n; ++k)
                if (const qint32 r = toRun(k); r >= 0)
                    visit(r);
        };
        const size_t recordCount = oneFolder ? size_t(oneFolderCount) : byFolder[size_t(f)].size();
        ListedFolder* folder = m_store.Folder(f);
        if (!folder || !folder->IsOpen())
            throw WorkflowError(SystemErrorText(ENOENT));
        FolderBatchRequest request;
        request.FolderFd = folder->Descriptor();
        request.FolderPath = m_store.FolderPath(f);
        request.Header.Kind = batches.Kind;
        request.Header.RuleTab = batches.Kind == BatchKind::Apply ? m_ruleTab : QString();
        request.Header.Undoes = batches.Undoes;
        request.Header.Skipped = skippedIn(batches, report.Outcomes, f);
        request.CheckBeforeEach = m_checkBeforeEach;
        // Where nothing in the folder changed since the listing, its inodes
        // are the ones a fresh read would find: with all of them known, the
        // batch reads nothing before its first rename.
        const bool listedInodes = batches.Kind == BatchKind::Apply && folder->UnchangedSinceListing();
        request.Moves.reserve(recordCount);
        forEachRecord([&](qint32 r) {
            quint64 inode = batches.Inode(r);
            if (inode == 0 && listedInodes)
                inode = m_store.Inode(report.Files[size_t(r)]);
            request.Moves.push_back(
                {MoveName::Borrowed(batches.From(r)), MoveName::Borrowed(batches.To(r)), r + 1, inode});
        });
        // Watched, every rename costs the kernel two events, more than the
        // rename's own check, and a large batch overflows the queue anyway:
        // the batch runs unwatched, and the next check reads the folder once.
        folder->StopWatching();
        QString error;
        std::optional<PreparedBatch> prepared
            = RunBeside(m_progress, *clock, batches.Caption, ask, [&](Prompter& asked) {
                  const StageTimer timer("read, plan and journal begin");
                  return PrepareFolderBatch(std::move(request), m_history, asked, &error);
              });
        if (!prepared) {
            if (!error.isEmpty())
                throw WorkflowError(error);
            // The user chose not to rename without history: nothing more.
            if (!anyRan) {
                report.Refused = Refusal::NoHistory;
                report.HistoryReason = m_history ? m_history->CannotWriteReason() : QString();
            }
            break;
        }
        anyRan = true;
        if (!report.HistoryId)
            report.HistoryId = prepared->HistoryId;
        ProgressReporter progress(m_progress, clock, batches.Caption, qint64(prepared->Plan.Moves.size()));
        ProgressSteps steps(progress, m_stop);
        FolderBatchReport ran;
        {
            const StopWindow running(m_stop);
            const StageTimer timer("renames and journal end");
            ran = RunPreparedBatch(std::move(*prepared), m_history, &steps);
        }
        for (size_t m = 0; m < ran.Plan.Moves.size(); ++m) {
            const auto at = size_t(ran.Plan.Moves[m].Record - 1);
            report.Outcomes[at] = recordOutcome(ran.Result.Outcomes[m]);
            report.Errors[at] = ran.Result.Errors[m];
            if (ran.Result.Outcomes[m] == MoveOutcome::Renamed && batches.Renamed)
                batches.Renamed(qint32(at), ran.Plan.Moves[m].Inode);
            if (ran.Result.Outcomes[m] == MoveOutcome::Failed)
                report.Reasons.insert(qint32(at), RenameErrorText(ran.Result.Errors[m], ran.Plan.Moves[m].To.Name()));
        }
        report.EndNotRecorded = report.EndNotRecorded || !ran.EndRecorded;
        if (ran.Result.Stopped) {
            report.Stopped = true;
            break;
        }
    }
    GiveBackFreedMemory();
    return report;
}

CommandReport FolderSession::Apply(Prompter& ask, WorkflowView& view, bool applyInSubFolder)
{
    CommandReport report;
    report.Kind = m_applyKind;
    // Nothing to rename here may still leave the sub-folders' files to rename.
    if (!m_plan || (!m_canApply && !(applyInSubFolder && m_rule))) {
        report.Refused = Refusal::NothingToDo;
        return report;
    }
    for (qint32 f = 0; f < m_store.FolderCount(); ++f) {
        const ListedFolder* folder = m_store.Folder(f);
        if (folder && folder->IsOpen() && !folder->StillNamedBy(m_store.FolderPath(f))) {
            report.Refused = Refusal::FolderChanged;
            report.Error = FolderChangedText(m_store.FolderPath(f));
            for (const ReportMessage& m : ReportMessages(report))
                ask.Message(m.Text, kAppTitle, m.Critical ? Prompter::Icon::Critical : Prompter::Icon::Information);
            return report;
        }
    }
    const CFiles& plan = *m_plan;
    const qint32 planned = plan.Count();
    // The records that the check after the preview marked are not renamed;
    // the user agrees to that first.
    qint32 blockedCount = 0;
    if (m_check)
        for (qint32 p = 1; p <= qint32(m_check->Marks.size()); ++p)
            blockedCount += m_check->Marks[size_t(p - 1)].Blocks() && !m_check->Bound.IsSidecar(p); // no row
    if (blockedCount > 0
        && ask.Ask(Prompter::Question::BlockedNames,
               QCoreApplication::translate("Commands",
                   "%n of the planned names cannot be applied (see the marked rows). Rename the other files?", nullptr,
                   blockedCount),
               QString(), Prompter::Icon::Information, Prompter::Buttons::YesNoDefaultNo)
            != Prompter::Answer::Yes) {
        report.Refused = Refusal::BlockedDeclined;
        return report;
    }
    // The preview found that a folder cannot rename without the risk of
    // replacing a file; a rename checked right before it is the user's call.
    m_checkBeforeEach = false;
    for (qint32 f = 0; f < m_store.FolderCount(); ++f) {
        const ListedFolder* folder = m_store.Folder(f);
        if (folder && folder->KnownSafety() == RenameSafety::Unsafe) {
            if (ask.Ask(Prompter::Question::UnsafeRename, UnsafeRenameQuestion(), QString(),
                    Prompter::Icon::Information, Prompter::Buttons::YesNoDefaultNo)
                != Prompter::Answer::Yes) {
                report.Refused = Refusal::UnsafeDeclined;
                return report;
            }
            m_checkBeforeEach = true;
            break;
        }
    }

    view.SetBusy(true);
    if (m_history)
        m_history->StartCommand();
    SubFolderCounts walked;
    bool walkRenamed = false;
    try {
        // The names stay shown, without the marks; the message is emptied.
        m_grid.ShowPlan(m_plan);
        view.ShowStatusMessage(QString(), kMessagePanel);
        view.ShowStatusMessage(QString(), kConflictsPanel);

        std::optional<BatchGroup> group;
        if (applyInSubFolder && m_rule && m_store.FolderFd(0) >= 0) {
            SteadyProgressClock steady;
            ProgressClock& clock = m_clock ? *m_clock : steady;
            // Nothing is renamed before the question: the walk only reads.
            const SubFolderWalk walk
                = RunBeside(m_progress, clock, QCoreApplication::translate("Commands", "Reading Folder..."), ask,
                    [&](Prompter&) { return WalkSubFolders(m_store.FolderFd(0), FolderPath(), limits(), *m_rule); });
            // With no sub-folder to walk there is nothing to ask; those it
            // could not open as listed are still said.
            for (const SubFolderWalk::Skipped& s : walk.SkippedFolders)
                if (walk.Folders.empty())
                    report.SubFolders.Skipped.push_back(s.Folder);
            if (!walk.Folders.empty()) {
                walked.Asked = true;
                // No is the default: a stray Enter must not start renames that
                // cannot be undone here. The history can, and says so.
                QString text = QCoreApplication::translate("Commands", "Files renamed in Sub Folders can't be undo.")
                    + kTwoBreaks + QCoreApplication::translate("Commands", "Are sure to rename files in Sub Folders?")
                    + QStringLiteral("\r\n")
                    + QCoreApplication::translate(
                        "Commands", "This renames files in %n sub folder(s).", nullptr, int(walk.Folders.size()));
                if (m_history)
                    text += QStringLiteral("\r\n")
                        + QCoreApplication::translate("Commands", "File > Rename History can undo them.");
                const qint64 total = walk.Renames();
                const QString details = SubFolderDetailsText(walk.Lines(kSubFolderDetailLines), total);
                if (ask.Ask(Prompter::Question::SubFolders, text, details, Prompter::Icon::Critical,
                        Prompter::Buttons::YesNoDefaultNo)
                    == Prompter::Answer::Yes) {
                    view.ShowStatusMessage(QCoreApplication::translate("Commands", "Renaming Files..."), kMessagePanel);
                    // Every folder's batch and this folder's are one entry of
                    // the history, undone together.
                    group.emplace(m_history);
                    walkRenamed = true;
                    // The panel names the folder the pass has got to.
                    ProgressReporter folders(m_progress, &clock,
                        QCoreApplication::translate("Commands", "Renaming Files in Sub Folders... folder"), 0);
                    const SubFolderRun run = RunSubFolderBatches(walk, m_history, ask, m_ruleTab, m_checkBeforeEach,
                        m_subFolderThreads > 0 ? m_subFolderThreads : SubFolderThreads(), &folders);
                    walked = run.Counts;
                    walked.Asked = walked.Walked = true;
                    report.SubFolders = walked;
                    report.OtherProblems = run.Problems;
                    report.EndNotRecorded = run.EndNotRecorded;
                    if (run.Cancelled) {
                        // Not without history: what was renamed stays, nothing more.
                        report.Refused = walked.Folders == 0 ? Refusal::NoHistory : Refusal::None;
                        report.HistoryReason = m_history ? m_history->CannotWriteReason() : QString();
                        view.SetBusy(false);
                        view.ShowStatusMessage(SummaryText(report), kMessagePanel);
                        if (walked.Folders > 0)
                            Invalidate(view);
                        return report;
                    }
                    if (walk.StoppedAt >= 0) {
                        // The rule failed in a folder: its names made so far
                        // were renamed, and the walk went no further.
                        report.FailureText = walk.Folders[size_t(walk.StoppedAt)].Plan.LastErrorText;
                        throw WorkflowError(QString());
                    }
                }
            }
        }

        view.ShowStatusMessage(QCoreApplication::translate("Commands", "Renaming Files..."), kMessagePanel);
        // The records run from the last to the first; a record the check
        // marked is not renamed, and one whose new name is its old one is no
        // rename: not attempted, not journaled, not counted.
        Batches batches;
        batches.Kind = m_applyKind;
        batches.Caption = QCoreApplication::translate("Commands", "Renaming Files...");
        batches.Count = planned;
        batches.LastFirst = true;
        batches.Folder = [&](qint32 r) { return m_store.FolderOf(plan.File(r + 1)); };
        batches.File = [&](qint32 r) { return plan.File(r + 1); };
        batches.From = [&](qint32 r) { return m_store.RawName(plan.File(r + 1)); };
        batches.To = [&](qint32 r) { return plan.RawNewFile(r + 1); };
        batches.Inode = [](qint32) { return quint64(0); };
        batches.Known.reserve(size_t(planned));
        qsizetype oldNameBytes = 0;
        for (qint32 p = 1; p <= planned; ++p) {
            const FileId file = plan.File(p);
            oldNameBytes += m_store.RawName(file).size();
            RecordOutcome known = RecordOutcome::NotTried;
            if (m_check && size_t(p) <= m_check->Marks.size() && m_check->Marks[size_t(p - 1)].Blocks())
                known = RecordOutcome::Blocked;
            else if (std::find(m_editedSincePreview.cbegin(), m_editedSincePreview.cend(), file)
                != m_editedSincePreview.cend())
                known = RecordOutcome::Blocked;
            else if (plan.RawNewFile(p) == m_store.RawName(file))
                known = RecordOutcome::Unchanged;
            batches.Known.push_back(known);
        }
        // A file left alone keeps its sidecars and its pair's files with it.
        if (m_check)
            HoldBackTogether(*m_check, batches.Known);
        // What was renamed is what Undo puts back, from the first record to
        // the last: the name it had, and the inode it was renamed under.
        // The store keeps the inode each file was renamed under.
        batches.Renamed = [&](qint32 r, quint64 inode) {
            if (inode != 0)
                m_store.SetInode(plan.File(r + 1), inode);
        };
        const SubFolderCounts sub = report.SubFolders;
        std::vector<ProblemLine> walkProblems = std::move(report.OtherProblems);
        const bool endNotRecorded = report.EndNotRecorded;
        report = runBatches(ask, batches);
        noteSkippedReasons(report);
        if (m_check)
            report.SidecarOf = SidecarRecordsOf(*m_check);
        report.SubFolders = sub;
        report.OtherProblems = std::move(walkProblems);
        report.EndNotRecorded = report.EndNotRecorded || endNotRecorded;
        if (report.Refused == Refusal::NoHistory) {
            // Answered No: nothing of this folder was renamed, and the panel
            // says no more than the sub-folders' count, if any.
            if (walkRenamed)
                report.Refused = Refusal::None;
            view.SetBusy(false);
            view.ShowStatusMessage(SummaryText(report), kMessagePanel);
            if (walkRenamed)
                Invalidate(view);
            return report;
        }
        RenamedFiles renamed;
        renamed.Reserve(qint32(report.Count(RecordOutcome::Renamed)), oldNameBytes);
        std::vector<qint32> undoAt(report.SidecarOf.size(), CommandReport::kSidecarAlone); // a sidecar's file there
        for (qint32 r = 0; r < planned; ++r)
            if (report.Outcomes[size_t(r)] == RecordOutcome::Renamed) {
                const FileId file = plan.File(r + 1);
                const qint32 of = report.IsSidecar(r) ? report.SidecarOf[size_t(r)] : CommandReport::kRow;
                if (size_t(r) < undoAt.size())
                    undoAt[size_t(r)] = renamed.Count();
                renamed.Add(m_store.FolderOf(file), file, m_store.Inode(file), m_store.RawName(file),
                    of >= 0 ? undoAt[size_t(of)] : of);
            }
        m_undo = std::move(renamed);
        showOutcomes(report, [&](qint32 r) { return plan.RawNewFile(r + 1); });
        ShowSidecarFailures(report, m_store, m_grid);
        forgetPlan();
        m_livePlanAfterApply = false;
        view.SetBusy(false);
        view.SetApplyEnabled(false);

        if (report.Stopped) {
            // Stopped between two steps: every file is under its old or its new
            // name. Undo puts back those renamed so far; Keep keeps them.
            const qint64 done = m_undo.Count();
            const qint64 tried = report.Count(RecordOutcome::Renamed) + report.Count(RecordOutcome::Failed)
                + report.Count(RecordOutcome::NotTried);
            const int choice = ask.ChooseAnswer(Prompter::Question::Stopped, StoppedQuestion(done, tried),
                Prompter::Icon::Information,
                {QCoreApplication::translate("Commands", "Undo"), QCoreApplication::translate("Commands", "Keep")}, 0);
            if (choice == 0 && done > 0) {
                view.SetBusy(true);
                RenamedFiles toUndo = std::move(m_undo);
                m_undo.Clear();
                CommandReport back = undoRenamed(ask, toUndo, report.HistoryId);
                view.SetBusy(false);
                if (!back.Ran())
                    m_undo = std::move(toUndo);
                if (back.Ran()) {
                    showOutcomes(back, [&](qint32 r) { return toUndo.Before(r); });
                    ShowSidecarFailures(back, m_store, m_grid);
                    view.ShowStatusMessage(SummaryText(back), kMessagePanel);
                    for (const ReportMessage& m : ReportMessages(back))
                        ask.Message(m.Text, kAppTitle, Prompter::Icon::Critical);
                    report.PutBack = std::make_shared<const CommandReport>(std::move(back));
                    return report;
                }
            }
        }
        view.ShowStatusMessage(SummaryText(report), kMessagePanel);
        view.SetUndoEnabled(true);
        for (const ReportMessage& m : ReportMessages(report))
            ask.Message(m.Text, kAppTitle, m.Critical ? Prompter::Icon::Critical : Prompter::Icon::Information);
        return report;
    } catch (const std::exception& e) {
        report.Error = descriptionOf(e);
        if (report.Outcomes.empty() && !walkRenamed)
            report.Refused = Refusal::Failed;
    }

    view.SetBusy(false);
    // A walk that stopped half-way leaves some sub-folders renamed: a second
    // Apply would rename them again, so it needs a new preview first.
    if (walkRenamed)
        Invalidate(view);
    for (const ReportMessage& m : ReportMessages(report))
        ask.Message(m.Text, kAppTitle, m.Critical ? Prompter::Icon::Critical : Prompter::Icon::Information);
    return report;
}

std::vector<std::pair<QString, QString>> FolderSession::SubFolderRenames(qint64 limit, qint64* total) const
{
    if (!m_rule || m_store.FolderFd(0) < 0) {
        if (total)
            *total = 0;
        return {};
    }
    const SubFolderWalk walk = WalkSubFolders(m_store.FolderFd(0), FolderPath(), limits(), *m_rule);
    if (total)
        *total = walk.Renames();
    return walk.Lines(limit);
}
