#include "rules/generators.h"

#include <QCoreApplication>

#include "base/fileops.h"
#include "rules/duplicatenames.h"
#include "rules/names.h"
#include "rules/rulesteps.h"
#include "rules/safenames.h"

#include <algorithm>
#include <climits>

namespace {

const QString& previewFailure()
{
    // Made at each use, in the language of the moment.
    static QString text;
    text = QCoreApplication::translate("Rules", "Unable to generate new file name.");
    return text;
}

const QString& folderFailure()
{
    static QString text;
    text = QCoreApplication::translate("Rules", "Unable to rename sub folder files.");
    return text;
}

bool failRun(QString& lastErrorText, const QString& message, const QString& description)
{
    lastErrorText = message + QStringLiteral("\r\n\r\n") + description;
    return false;
}

// A new name that cannot be a file name (more than NAME_MAX bytes) fails its
// row when it is checked. One of up to kKeptNameUnits code units is kept
// whole, so the grid shows what the rule made; a longer one keeps only its
// start, so that a huge rule text costs the memory of one name, not of one
// per file.
constexpr qsizetype kKeptNameUnits = 4 * (NAME_MAX + 1);

void cutOverlongName(QString& name)
{
    if (name.size() <= kKeptNameUnits)
        return;
    name.truncate(name.at(kKeptNameUnits - 1).isHighSurrogate() ? kKeptNameUnits + 1 : kKeptNameUnits);
    name.squeeze();
}

// Splits a name at its first "."; a name without one is all base name.
// extension is what the caller shows as the name's extension; it is taken
// only when the name has a ".".
FileNameParts splitName(const QString& name, const QString& extension)
{
    const std::optional<QString> base = BaseName(name);
    if (!base)
        return FileNameParts {name, name, QString(), false};
    return FileNameParts {name, *base, extension, true};
}

// A file's parts as the rules see them. A folder's whole name is its base
// name: no rule adds or changes an extension of a folder.
FileNameParts partsOf(const FileStore& store, FileId id, const QString& name)
{
    FileNameParts file = store.Kind(id) == FileKind::Folder ? FileNameParts {name, name, QString(), false}
                                                            : splitName(name, GetExtension(name));
    file.Folder = store.FolderOf(id);
    return file;
}

// Why the step could not make the last name (a template's missing value), or "".
template <class Step> QString faultOf(const Step& step)
{
    if constexpr (requires { step.Fault(); })
        return step.Fault();
    return QString();
}

// How often a long loop says how far it got (and may be stopped).
constexpr qint64 kProgressEvery = 256;

template <class Step>
bool previewLoop(PlanMade& made, const FileStore& store, const std::vector<FileId>& files, Step& step,
    LoopProgress* progress, bool safeNames)
{
    made = PlanMade();
    if (step.Refuses())
        return false;
    QString error;
    if (!step.Prepare(&error))
        return failRun(made.LastErrorText, previewFailure(), error);
    made.Plan.Reserve(qsizetype(files.size()), qsizetype(files.size()) * 24);
    for (size_t i = 0; i < files.size(); ++i) {
        if (progress && i % kProgressEvery == 0 && !progress->Step(qint64(i)))
            throw LoopStopped();
        const FileId id = files[i];
        const QString name = store.Name(id);
        const FileNameParts file = partsOf(store, id, name);
        QString newName;
        if (!step.NewName(file, &newName, &error))
            return failRun(made.LastErrorText, previewFailure(), error);
        cutOverlongName(newName);
        if (safeNames)
            newName = MakeSafeName(newName);
        if (!made.Plan.Add(id, newName))
            return failRun(made.LastErrorText, previewFailure(), QCoreApplication::translate("Rules", "Out of memory"));
        if (const QString fault = faultOf(step); !fault.isEmpty())
            made.Faults.emplace_back(made.Plan.Count(), fault);
        if (!step.Advance(&error))
            return failRun(made.LastErrorText, previewFailure(), error);
    }
    return true;
}

// Every name of the folder is worked out, up to the first failure; the
// names made are the batch, and the failure is reported after it.
template <class Step>
bool folderLoop(FolderPlan& plan, const FileStore& store, const std::vector<FileId>& files, Step& step, bool safeNames)
{
    plan = FolderPlan();
    if (step.Refuses())
        return false;
    QString error;
    if (!step.Prepare(&error))
        return failRun(plan.LastErrorText, folderFailure(), error);
    for (const FileId id : files) {
        const QString name = store.Name(id);
        const FileNameParts file = partsOf(store, id, name);
        QString newName;
        if (!step.NewName(file, &newName, &error)) {
            failRun(plan.LastErrorText, folderFailure(), error);
            break;
        }
        cutOverlongName(newName);
        if (safeNames)
            newName = MakeSafeName(newName);
        if (!faultOf(step).isEmpty())
            ++plan.Faults; // the file lacks a value its name needs: it keeps its name
        else if (newName != name)
            plan.Moves.push_back(FolderPlan::Move {id, std::move(newName)});
        if (!step.Advance(&error)) {
            failRun(plan.LastErrorText, folderFailure(), error);
            break;
        }
    }
    return true;
}

template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

RuleStep MakeRuleStep(const RuleArgs& args, const SequenceLimits& limits)
{
    return std::visit(Overloaded {
                          [&](const NumericArgs& a) -> RuleStep { return NumericStep(a, limits); },
                          [&](const AlphabeticArgs& a) -> RuleStep { return AlphabeticStep(a, limits); },
                          [](const InsertArgs& a) -> RuleStep { return InsertStep(a); },
                          [](const DeleteArgs& a) -> RuleStep { return DeleteStep(a); },
                          [](const PrefixSuffixArgs& a) -> RuleStep { return PrefixSuffixStep(a); },
                          [](const ReplaceRemoveArgs& a) -> RuleStep { return ReplaceRemoveStep(a); },
                          [](const DateArgs& a) -> RuleStep { return DateStep(a); },
                          [](const GeneralArgs& a) -> RuleStep { return GeneralStep(a); },
                          [](const TemplateArgs& a) -> RuleStep { return TemplateStep(a); },
                          [](const ListArgs& a) -> RuleStep { return ListStep(a); },
                      },
        args);
}

bool RunPreviewLoop(PlanMade& made, const FileStore& store, const std::vector<FileId>& files, RuleStep step,
    LoopProgress* progress, bool safeNames)
{
    return std::visit([&](auto& s) { return previewLoop(made, store, files, s, progress, safeNames); }, step);
}

bool RunFolderLoop(
    FolderPlan& plan, const FileStore& store, const std::vector<FileId>& files, RuleStep step, bool safeNames)
{
    return std::visit([&](auto& s) { return folderLoop(plan, store, files, s, safeNames); }, step);
}

namespace {

// The plan's equal names numbered in its order; a file the rule could not
// name keeps its name.
void numberPlan(PlanMade& made, const FileStore& store)
{
    const qint32 count = made.Plan.Count();
    const auto n = static_cast<size_t>(count);
    std::vector<FileId> files(n);
    std::vector<QString> names(n);
    std::vector<bool> keeps(n, false);
    for (qint32 p = 1; p <= count; ++p) {
        files[size_t(p - 1)] = made.Plan.File(p);
        names[size_t(p - 1)] = made.Plan.NewFile(p);
    }
    for (const auto& fault : made.Faults)
        keeps[size_t(fault.first - 1)] = true;
    made.Numbered = NumberDuplicateNames(store, files, names, keeps);
    if (made.Numbered == 0)
        return;
    CFiles plan;
    plan.Reserve(count, qsizetype(count) * 24);
    for (qint32 p = 0; p < count; ++p)
        plan.Add(files[size_t(p)], names[size_t(p)]);
    made.Plan = std::move(plan);
}

// The folder's moves numbered in their order; a name that comes out as the
// file's own is no move.
void numberMoves(FolderPlan& plan, const FileStore& store)
{
    std::vector<FileId> files;
    std::vector<QString> names;
    files.reserve(plan.Moves.size());
    names.reserve(plan.Moves.size());
    for (const FolderPlan::Move& m : plan.Moves) {
        files.push_back(m.File);
        names.push_back(m.NewName);
    }
    if (NumberDuplicateNames(store, files, names) == 0)
        return;
    std::vector<FolderPlan::Move> moves;
    moves.reserve(files.size());
    for (size_t i = 0; i < files.size(); ++i)
        if (names[i] != store.Name(files[i]))
            moves.push_back(FolderPlan::Move {files[i], std::move(names[i])});
    plan.Moves = std::move(moves);
}

} // namespace

// One dispatch for both loops: the arguments choose the step, the step runs in the loop.
bool RunPreviewGenerator(PlanMade& made, const FileStore& store, const std::vector<FileId>& files,
    const SequenceLimits& limits, const RuleArgs& args, LoopProgress* progress)
{
    if (!RunPreviewLoop(made, store, files, MakeRuleStep(args, limits), progress, limits.SafeNames))
        return false;
    if (limits.NumberDuplicates)
        numberPlan(made, store);
    return true;
}

bool RunFolderGenerator(FolderPlan& plan, const FileStore& store, const std::vector<FileId>& files,
    const SequenceLimits& limits, const RuleArgs& args)
{
    // The lines name the checked rows of the grid; a sub-folder's files have none.
    if (std::holds_alternative<ListArgs>(args)) {
        plan = FolderPlan();
        return failRun(plan.LastErrorText, folderFailure(),
            QCoreApplication::translate("Rules",
                "The List rule names the checked files of this folder only: it renames no files in sub folders."));
    }
    if (!RunFolderLoop(plan, store, files, MakeRuleStep(args, limits), limits.SafeNames))
        return false;
    if (limits.NumberDuplicates)
        numberMoves(plan, store);
    return true;
}

bool NamesFollowOrder(const RuleArgs& args)
{
    return std::visit(Overloaded {
                          [](const NumericArgs&) { return true; },
                          [](const AlphabeticArgs&) { return true; },
                          [](const DateArgs& a) { return a.Source == DateSource::RunningDate; },
                          [](const TemplateArgs& a) {
                              QString error;
                              const std::optional<NameTemplate> parsed = NameTemplate::Parse(a.Template, &error);
                              return parsed && parsed->UsesCounter();
                          },
                          [](const ListArgs&) { return true; },
                          [](const auto&) { return false; },
                      },
        args);
}
