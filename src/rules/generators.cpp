#include "rules/generators.h"

#include <QCoreApplication>

#include "base/fileops.h"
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

// One dispatch for both loops: the arguments choose the step, the step runs in the loop.
bool RunPreviewGenerator(PlanMade& made, const FileStore& store, const std::vector<FileId>& files,
    const SequenceLimits& limits, const RuleArgs& args, LoopProgress* progress)
{
    return RunPreviewLoop(made, store, files, MakeRuleStep(args, limits), progress, limits.SafeNames);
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
    return RunFolderLoop(plan, store, files, MakeRuleStep(args, limits), limits.SafeNames);
}
