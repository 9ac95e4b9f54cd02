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

bool failRun(RenameSession& session, const QString& message, const QString& description)
{
    session.LastErrorText = message + QStringLiteral("\r\n\r\n") + description;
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

// True when the step could not make the last name (a template's missing value).
template <class Step> bool hasFault(const Step& step)
{
    if constexpr (requires { step.Fault(); })
        return !step.Fault().isEmpty();
    return false;
}

template <class Step> bool previewLoop(RenameSession& session, const RowSource& rows, Step& step)
{
    if (step.Refuses())
        return false;
    QString error;
    if (!step.Prepare(&error))
        return failRun(session, previewFailure(), error);
    session.LastErrorText.clear();
    session.ResetRenamedFiles();
    const int rowCount = rows.Rows();
    for (int r = 1; r < rowCount; ++r) {
        if (!rows.IsRowChecked(r))
            continue;
        const FileNameParts file = splitName(rows.FileNameCell(r), rows.ExtensionCell(r));
        QString newName;
        if (!step.NewName(file, &newName, &error))
            return failRun(session, previewFailure(), error);
        cutOverlongName(newName);
        if (session.SafeNames)
            newName = MakeSafeName(newName);
        session.Plan.Add(CFile {file.Name, newName, r});
        if constexpr (requires { step.Fault(); }) {
            if (!step.Fault().isEmpty())
                session.PlanFaults.emplace_back(session.Plan.Count(), step.Fault());
        }
        if (!step.Advance(&error))
            return failRun(session, previewFailure(), error);
    }
    return true;
}

// The renames of one folder as one batch, through the one planner and
// runner: chains and swaps within the folder work as they do in Apply.
std::optional<BatchResult> runFolderBatch(
    RenameSession& session, const ListingSource& files, std::vector<BatchMove> moves)
{
    // The planner runs unchained moves from the last to the first: handed
    // over in reverse, the files are renamed in the listing's order.
    std::reverse(moves.begin(), moves.end());
    if (session.Runner)
        return session.Runner->RunFolderBatch(files.FolderFd(), files.Path(), std::move(moves));
    FolderRenamer folder
        = files.FolderFd() >= 0 ? FolderRenamer(files.FolderFd()) : FolderRenamer(files.Path() + QLatin1Char('/'));
    FolderFacts facts;
    facts.CaseInsensitive = folder.CaseInsensitive();
    return RunBatch(folder, PlanBatch(std::move(moves), facts));
}

// Every name of the folder is worked out first, up to the first failure, and
// the names made are renamed as one batch before that failure is reported.
template <class Step> bool folderLoop(RenameSession& session, const ListingSource& files, Step& step)
{
    if (step.Refuses())
        return false;
    QString error;
    if (!step.Prepare(&error))
        return failRun(session, folderFailure(), error);
    session.LastErrorText.clear();
    bool stopped = false;
    const int count = files.ListCount();
    std::vector<QString> names;
    names.reserve(size_t(count) * 2);
    std::vector<quint64> inodes;
    inodes.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QString name = files.List(i);
        const FileNameParts file = splitName(name, GetExtension(name));
        QString newName;
        if (!step.NewName(file, &newName, &error)) {
            stopped = true;
            break;
        }
        cutOverlongName(newName);
        if (session.SafeNames)
            newName = MakeSafeName(newName);
        if (hasFault(step)) {
            ++session.FailedCount; // the file lacks a value its name needs: it keeps its name
        } else {
            names.push_back(name);
            names.push_back(newName);
            inodes.push_back(files.ListedInode(i));
        }
        if (!step.Advance(&error)) {
            stopped = true;
            break;
        }
    }
    if (!names.empty()) {
        std::vector<BatchMove> moves;
        moves.reserve(names.size() / 2);
        for (size_t k = 0; k < names.size(); k += 2)
            moves.push_back(
                {MoveName::Borrowed(names[k]), MoveName::Borrowed(names[k + 1]), qint32(k / 2 + 1), 0, inodes[k / 2]});
        const std::optional<BatchResult> result = runFolderBatch(session, files, std::move(moves));
        if (!result)
            return false;
        session.CountBatch(*result);
    }
    return stopped ? failRun(session, folderFailure(), error) : true;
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
                      },
        args);
}

bool RunPreviewLoop(RenameSession& session, const RowSource& rows, RuleStep step)
{
    return std::visit([&](auto& s) { return previewLoop(session, rows, s); }, step);
}

bool RunFolderLoop(RenameSession& session, const ListingSource& files, RuleStep step)
{
    return std::visit([&](auto& s) { return folderLoop(session, files, s); }, step);
}

bool PreviewNumeric(
    RenameSession& session, const RowSource& rows, const SequenceLimits& limits, const NumericArgs& args)
{
    return RunPreviewLoop(session, rows, NumericStep(args, limits));
}

bool PreviewAlphabetic(
    RenameSession& session, const RowSource& rows, const SequenceLimits& limits, const AlphabeticArgs& args)
{
    return RunPreviewLoop(session, rows, AlphabeticStep(args, limits));
}

bool PreviewInsert(RenameSession& session, const RowSource& rows, const InsertArgs& args)
{
    return RunPreviewLoop(session, rows, InsertStep(args));
}

bool PreviewDelete(RenameSession& session, const RowSource& rows, const DeleteArgs& args)
{
    return RunPreviewLoop(session, rows, DeleteStep(args));
}

bool PreviewPrefixSuffix(RenameSession& session, const RowSource& rows, const PrefixSuffixArgs& args)
{
    return RunPreviewLoop(session, rows, PrefixSuffixStep(args));
}

bool PreviewReplaceRemove(RenameSession& session, const RowSource& rows, const ReplaceRemoveArgs& args)
{
    return RunPreviewLoop(session, rows, ReplaceRemoveStep(args));
}

bool PreviewDate(RenameSession& session, const RowSource& rows, const DateArgs& args)
{
    return RunPreviewLoop(session, rows, DateStep(args));
}

bool PreviewGeneral(RenameSession& session, const RowSource& rows, const GeneralArgs& args)
{
    return RunPreviewLoop(session, rows, GeneralStep(args));
}

bool PreviewTemplate(RenameSession& session, const RowSource& rows, const TemplateArgs& args)
{
    return RunPreviewLoop(session, rows, TemplateStep(args));
}

bool RenameNumericInFolder(
    RenameSession& session, const ListingSource& files, const SequenceLimits& limits, const NumericArgs& args)
{
    return RunFolderLoop(session, files, NumericStep(args, limits));
}

bool RenameAlphabeticInFolder(
    RenameSession& session, const ListingSource& files, const SequenceLimits& limits, const AlphabeticArgs& args)
{
    return RunFolderLoop(session, files, AlphabeticStep(args, limits));
}

bool RenameInsertInFolder(RenameSession& session, const ListingSource& files, const InsertArgs& args)
{
    return RunFolderLoop(session, files, InsertStep(args));
}

bool RenameDeleteInFolder(RenameSession& session, const ListingSource& files, const DeleteArgs& args)
{
    return RunFolderLoop(session, files, DeleteStep(args));
}

bool RenamePrefixSuffixInFolder(RenameSession& session, const ListingSource& files, const PrefixSuffixArgs& args)
{
    return RunFolderLoop(session, files, PrefixSuffixStep(args));
}

bool RenameByReplaceRemoveInFolder(RenameSession& session, const ListingSource& files, const ReplaceRemoveArgs& args)
{
    return RunFolderLoop(session, files, ReplaceRemoveStep(args));
}

bool RenameDateInFolder(RenameSession& session, const ListingSource& files, const DateArgs& args)
{
    return RunFolderLoop(session, files, DateStep(args));
}

bool RenameGeneralInFolder(RenameSession& session, const ListingSource& files, const GeneralArgs& args)
{
    return RunFolderLoop(session, files, GeneralStep(args));
}

bool RenameTemplateInFolder(RenameSession& session, const ListingSource& files, const TemplateArgs& args)
{
    return RunFolderLoop(session, files, TemplateStep(args));
}

// One dispatch for both loops: the arguments choose the step, the step runs in the loop.
bool RunPreviewGenerator(
    RenameSession& session, const RowSource& rows, const SequenceLimits& limits, const RuleArgs& args)
{
    return RunPreviewLoop(session, rows, MakeRuleStep(args, limits));
}

bool RunFolderGenerator(
    RenameSession& session, const ListingSource& files, const SequenceLimits& limits, const RuleArgs& args)
{
    return RunFolderLoop(session, files, MakeRuleStep(args, limits));
}
