// The preview: the rule of the controls over the checked rows, the plan
// checked, the grid shown the new names.

#include "workflow/foldersession.h"

#include "base/freedmemory.h"

#include <QCoreApplication>

#include <algorithm>

#include "base/stagetimes.h"
#include "rules/names.h"
#include "rules/nametemplate.h"
#include "settings/globalsettings.h"
#include "workflow/filedates.h"
#include "workflow/filegridmodel.h"
#include "workflow/filevalues.h"
#include "workflow/progress.h"
#include "workflow/rulerun.h"
#include "workflow/sidecars.h"

namespace {

const QString kMessagePanel = StatusPanelKey(StatusPanel::Message);
const QString kConflictsPanel = StatusPanelKey(StatusPanel::Conflicts);

// The loop's progress as the reporter shows it; a stop (Esc, "Stop") is
// asked for between files.
class PreviewProgress : public LoopProgress {
public:
    PreviewProgress(ProgressReporter& progress, BatchStop* stop)
        : m_progress(progress)
        , m_stop(stop)
    {
    }
    bool Step(qint64 done) override
    {
        m_progress.Step(done);
        return !(m_stop && m_stop->Requested());
    }

private:
    ProgressReporter& m_progress;
    BatchStop* m_stop;
};

QString descriptionOf(const std::exception& e)
{
    if (const auto* w = dynamic_cast<const WorkflowError*>(&e))
        return w->Description();
    return QString::fromLocal8Bit(e.what());
}

// The plan counted for its summary: its records, those whose names change,
// and the files the rule could not name (a template's missing value, by the
// token that reads it; a list without a usable line).
PreviewCounts previewCounts(const FileStore& store, const CFiles& plan,
    const std::vector<std::pair<qint32, QString>>& faults, const RuleArgs& rule)
{
    PreviewCounts counts;
    counts.Planned = plan.Count();
    for (qint32 i = 1; i <= plan.Count(); ++i)
        counts.Changing += plan.RawNewFile(i) != store.RawName(plan.File(i));
    const auto* templateArgs = std::get_if<TemplateArgs>(&rule);
    if (!templateArgs) {
        counts.WithoutLine = qint64(faults.size());
        return counts;
    }
    QString error;
    const std::optional<NameTemplate> parsed = NameTemplate::Parse(templateArgs->Template, &error);
    const FileValueSet used = parsed ? parsed->FileValuesUsed() : ~FileValueSet(0);
    // Each value's missing text once, in the language of the moment.
    std::vector<std::pair<QString, QString>> missing;
    for (int v = 0; v < kFileValueCount; ++v)
        if (used & FileValueBit(FileValue(v)))
            missing.emplace_back(MissingValueText(FileValue(v)), FileValueTokenName(FileValue(v)));
    for (const auto& fault : faults) {
        ++counts.Lacking;
        const auto value
            = std::find_if(missing.cbegin(), missing.cend(), [&](const auto& m) { return m.first == fault.second; });
        if (value != missing.cend() && !counts.LackedValues.contains(value->second))
            counts.LackedValues.append(value->second);
    }
    return counts;
}

// A planned name that changes and has more than one dot, among the plan's
// first rows records (the sidecars that follow them keep their own
// extensions, whatever the split).
bool renamesSeveralDots(const FileStore& store, const CFiles& plan, qint32 rows)
{
    for (qint32 i = 1; i <= rows; ++i) {
        const QByteArrayView old = store.RawName(plan.File(i));
        if (old.count('.') > 1 && plan.RawNewFile(i) != old)
            return true;
    }
    return false;
}

} // namespace

QString SeveralDotsHint()
{
    return QCoreApplication::translate("Commands",
        "Names with several dots keep everything after the first dot as their extension (File > Preferences).");
}

ConflictReport CheckPlan(const FileStore& store, const CFiles& plan,
    const std::vector<std::pair<qint32, QString>>& faults, const BoundRecords* bound)
{
    // The planned files are in their folders: any of a folder's tells how it
    // compares names. Found in one pass for all folders (a tree has many).
    std::vector<FileId> probeOf(size_t(store.FolderCount()), kNoFile);
    for (qint32 p = plan.Count(); p >= 1; --p)
        probeOf[size_t(store.FolderOf(plan.File(p)))] = plan.File(p);
    return CheckConflicts(
        store, plan,
        [&](qint32 f) {
            FolderListing listing;
            const ListedFolder* folder = store.Folder(f);
            if (!folder || !folder->IsOpen() || plan.Count() == 0)
                return listing;
            const FileId probe = probeOf[size_t(f)];
            listing.CaseInsensitive = probe != kNoFile && folder->IgnoresCase(store.Name(probe));
            listing.RenamesUnsafely = folder->Safety() == RenameSafety::Unsafe;
            listing.Kind = folder->Kind();
            if (listing.CaseInsensitive) {
                // Names compared without case: every entry is folded as it streams by.
                listing.ForEachEntry
                    = [folder](const std::function<void(const char*)>& visit) { return folder->ForEachEntry(visit); };
                return listing;
            }
            // The listing's names and what the watch saw change since; where
            // the watch lost track (a batch of thousands of renames overflows
            // its queue) the folder is read afresh and watched again.
            StageTimer namesTimer("check: names known or read");
            const bool known = folder->KnowsNames() || folder->ReadNames();
            namesTimer.Stop();
            if (known) {
                listing.Holds = [folder](QByteArrayView raw) { return folder->Holds(raw); };
                listing.Vanished = folder->VanishedNames();
            } else {
                listing.ForEachEntry
                    = [folder](const std::function<void(const char*)>& visit) { return folder->ForEachEntry(visit); };
            }
            return listing;
        },
        faults, bound);
}

void FolderSession::Preview(Prompter& ask, WorkflowView& view, RuleControls& controls, bool live)
{
    if (live)
        view.SetApplyEnabled(false);
    if (const QString message = ValidateRuleInput(controls); !message.isEmpty()) {
        // A regular expression that does not compile plans nothing: the
        // preview of before is no longer what the rule says.
        if (HasInvalidExpression(controls))
            Invalidate(view, true);
        ask.Message(message, kAppTitle, Prompter::Icon::Information);
        return;
    }
    std::optional<RuleArgs> args;
    try {
        args = RuleArgsOf(controls);
    } catch (const WorkflowError& e) {
        // The preview had begun: its caption stays, as after any failed run.
        forgetPlan();
        m_grid.ClearNewNames();
        view.ShowStatusMessage(QCoreApplication::translate("Commands", "Generating Preview..."), kMessagePanel);
        view.ShowStatusMessage(QString(), kConflictsPanel);
        view.SetApplyEnabled(false);
        ask.Message(
            QCoreApplication::translate("Commands", "Unable to generate new file name.") + kTwoBreaks + e.Description(),
            kAppTitle, Prompter::Icon::Critical);
        return;
    }
    Preview(ask, view, *args, RuleTabKeyText(controls.Tab), live);
}

void FolderSession::Preview(Prompter& ask, WorkflowView& view, const RuleArgs& args, const QString& ruleTab, bool live)
{
    SteadyProgressClock steady;
    ProgressClock* clock = m_clock ? m_clock : &steady;
    QString description;
    QString lastError;
    view.SetBusy(true);
    try {
        forgetPlan();
        view.ShowStatusMessage(QString(), kConflictsPanel);
        m_grid.ClearNewNames();
        const QString caption = QCoreApplication::translate("Commands", "Generating Preview...");
        view.ShowStatusMessage(caption, kMessagePanel);

        m_ruleTab = ruleTab.isEmpty() ? RuleTabKeyText(RuleTabOf(args)) : ruleTab;
        // A rule that reads the files' own dates or values reads them in
        // each file's folder, through its descriptor.
        RuleArgs rule = args;
        const std::shared_ptr<const StoreFileDates> dates = AttachFileDates(rule, m_store);
        AttachFileValues(rule, m_store);

        PlanMade made;
        bool generated = false;
        StageTimes::LapStart();
        const std::vector<FileId> files = m_grid.CheckedFiles();
        // The rule names a pair's first file only; its other files and the
        // sidecars follow (workflow/sidecars.h).
        TogetherPlan together(m_store, m_grid, files, TogetherOptionsOf(m_settings));
        // A list of more names than files does not fit them: nothing is planned.
        if (const QString mismatch = ListMismatch(rule, qsizetype(together.Named().size())); !mismatch.isEmpty()) {
            lastError = mismatch;
            throw WorkflowError(QString());
        }
        {
            ProgressReporter progress(m_progress, clock, caption, qint64(files.size()));
            // A long preview (a costly expression over many files) can be
            // stopped with Esc or "Stop", as a batch can.
            PreviewProgress steps(progress, m_stop);
            if (m_stop)
                m_stop->Started();
            try {
                generated = RunPreviewGenerator(made, m_store, together.Named(), limits(), rule, &steps);
            } catch (const LoopStopped&) {
                if (m_stop)
                    m_stop->Ended();
                // Nothing half-made is left to apply.
                view.SetBusy(false);
                Invalidate(view, true);
                view.ShowStatusMessage(QCoreApplication::translate("Commands", "Preview stopped."), kMessagePanel);
                return;
            }
            if (m_stop)
                m_stop->Ended();
        }
        StageTimes::Lap("generate");
        // Where a file's own date could not be had, its row says so.
        QHash<FileId, QString> notes;
        if (dates)
            for (const FileId f : files)
                if (const QString note = dates->Note(m_store.FolderOf(f), m_store.Name(f)); !note.isEmpty())
                    notes.insert(f, note);
        if (generated)
            together.Complete(made);
        together.AddNotes(notes);
        m_grid.SetFileNotes(std::move(notes));
        if (!generated) {
            lastError = made.LastErrorText;
            throw WorkflowError(QString());
        }
        auto plan = std::make_shared<const CFiles>(std::move(made.Plan));
        auto check = std::make_shared<const ConflictReport>(
            RunBeside(m_progress, *clock, QCoreApplication::translate("Commands", "Checking New Names..."), ask,
                [&](Prompter&) { return CheckPlan(m_store, *plan, made.Faults, together.Bound()); }));
        m_plan = plan;
        m_check = check;
        m_rule = args;
        m_grid.ShowPlan(plan, check);
        GiveBackFreedMemory();
        StageTimes::Lap("check and grid");
        view.ShowStatusMessage(ConflictPanelText(check->Count), kConflictsPanel);
        // A preview in which no name changes leaves nothing to apply; the
        // files the rule could not name say why.
        const PreviewCounts counts = previewCounts(m_store, *plan, made.Faults, args);
        m_planFollowsOrder = NamesFollowOrder(args) || made.Numbered > 0;
        QString said = PreviewSummaryText(counts);
        if (counts.Planned == 0 || counts.Changing > 0)
            said += SidecarPreviewText(together.Sidecars());
        if (const qint64 appeared = NewFilesSinceListing(); appeared > 0)
            said += QLatin1Char(' ')
                + QCoreApplication::translate(
                    "Commands", "%n new file(s) appeared (F5 shows them).", nullptr, int(appeared));
        // Where names with several dots are renamed while the extension
        // starts at the first one, the way to the other split is told, once.
        if (!m_severalDotsHintShown && !ExtensionAtLastDot()
            && renamesSeveralDots(m_store, *plan, plan->Count() - qint32(together.Sidecars()))) {
            m_severalDotsHintShown = true;
            said += QLatin1Char(' ') + SeveralDotsHint();
        }
        view.ShowStatusMessage(said, kMessagePanel);
        view.SetBusy(false);
        // A pressed Preview starts afresh; a preview while typing keeps the
        // way back to before the last Apply.
        if (live) {
            m_livePlanAfterApply = m_undo.Count() > 0;
        } else {
            m_undo.Clear();
            m_livePlanAfterApply = false;
            view.SetUndoEnabled(false);
        }
        m_canApply = counts.Changing > 0;
        view.SetApplyEnabled(m_canApply);
        return;
    } catch (const std::exception& e) {
        description = descriptionOf(e);
    }

    // Whatever the failed run planned was never shown: nothing is left to apply.
    view.SetBusy(false);
    forgetPlan();
    m_grid.ShowPlan(nullptr);
    view.ShowStatusMessage(QString(), kConflictsPanel);
    view.SetApplyEnabled(false);
    if (!lastError.isEmpty())
        ask.Message(lastError, kAppTitle, Prompter::Icon::Critical);
    else
        ask.Message(
            QCoreApplication::translate("Commands", "Unable to generate new file name.") + kTwoBreaks + description,
            kAppTitle, Prompter::Icon::Critical);
}

void FolderSession::RowOrderChanged(Prompter& ask, WorkflowView& view)
{
    if (!PlanFollowsRowOrder() || !m_rule)
        return;
    // A sort that leaves the planned files in their order changes nothing.
    qint32 last = 0;
    bool inOrder = true;
    for (int row = 1; row < m_grid.Rows() && inOrder; ++row) {
        const qint32 p = m_plan->PositionOf(m_grid.FileAt(row));
        if (p == 0)
            continue;
        inOrder = p > last;
        last = p;
    }
    if (inOrder)
        return;
    if (m_settings.PreviewWhileTyping) {
        // The rule of the preview, over the checked rows in their new order.
        const RuleArgs rule = *m_rule;
        const QString ruleTab = m_ruleTab;
        Preview(ask, view, rule, ruleTab, true);
        return;
    }
    Invalidate(view, true);
    view.ShowStatusMessage(QCoreApplication::translate(
                               "Commands", "The rows were reordered: Preview again to number them in their new order."),
        kMessagePanel);
}
