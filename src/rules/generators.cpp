#include "rules/generators.h"

#include "rules/names.h"
#include "rules/records/fileops.h"
#include "rules/rulesteps.h"

namespace {

const QString& previewFailure()
{
    static const QString text = QStringLiteral("Unable to generate new file name.");
    return text;
}

const QString& folderFailure()
{
    static const QString text = QStringLiteral("Unable to rename sub folder files.");
    return text;
}

bool failRun(RenameSession& session, const QString& message, const QString& description)
{
    session.LastErrorText = message + QStringLiteral("\r\n\r\n") + description;
    return false;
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
        session.Plan.Add(CFile {file.Name, newName, r});
        if (!step.Advance(&error))
            return failRun(session, previewFailure(), error);
    }
    return true;
}

// The folder loop with a log: every name is worked out first, up to the
// first failure, so that the log hears of the whole batch before its first
// rename. The same files are renamed, in the same order, as without a log.
template <class Step>
bool loggedFolderLoop(RenameSession& session, const ListingSource& files, Step& step, FolderRenamer& folder)
{
    QString error;
    bool stopped = false;
    std::vector<std::pair<QString, QString>> renames;
    const int count = files.ListCount();
    renames.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QString name = files.List(i);
        const FileNameParts file = splitName(name, GetExtension(name));
        QString newName;
        if (!step.NewName(file, &newName, &error)) {
            stopped = true;
            break;
        }
        renames.emplace_back(name, newName);
        if (!step.Advance(&error)) {
            stopped = true;
            break;
        }
    }
    if (!renames.empty()) {
        if (!session.Log->BeginFolderBatch(files.Path(), renames))
            return false;
        std::vector<bool> renamed;
        renamed.reserve(renames.size());
        for (const auto& [from, to] : renames) {
            renamed.push_back(folder.Rename(from, to));
            ++(renamed.back() ? session.RenamedCount : session.FailedCount);
        }
        session.Log->EndFolderBatch(renamed);
    }
    return stopped ? failRun(session, folderFailure(), error) : true;
}

template <class Step> bool folderLoop(RenameSession& session, const ListingSource& files, Step& step)
{
    if (step.Refuses())
        return false;
    QString error;
    if (!step.Prepare(&error))
        return failRun(session, folderFailure(), error);
    session.LastErrorText.clear();
    FolderRenamer folder
        = files.FolderFd() >= 0 ? FolderRenamer(files.FolderFd()) : FolderRenamer(files.Path() + QLatin1Char('/'));
    const int count = files.ListCount();
    if (session.Log)
        return loggedFolderLoop(session, files, step, folder);
    for (int i = 0; i < count; ++i) {
        const QString name = files.List(i);
        const FileNameParts file = splitName(name, GetExtension(name));
        QString newName;
        if (!step.NewName(file, &newName, &error))
            return failRun(session, folderFailure(), error);
        // A generated name holding "/" would move the file elsewhere; it fails like any refused rename.
        if (folder.Rename(name, newName))
            ++session.RenamedCount;
        else
            ++session.FailedCount;
        if (!step.Advance(&error))
            return failRun(session, folderFailure(), error);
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
