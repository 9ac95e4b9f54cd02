#include "rules/duplicatenames.h"

#include "base/fileops.h"
#include "rules/graphemes.h"
#include "rules/names.h"

#include <QHash>
#include <QSet>

#include <climits>
#include <optional>

namespace {

qsizetype encodedSize(const QString& name)
{
    return EncodeFileName(name).size();
}

bool canBeFileName(const QString& name)
{
    return IsPlainFileName(name) && encodedSize(name) <= NAME_MAX;
}

// What is known of one folder while its names are numbered.
struct NamesOfFolder {
    bool Ready = false;
    bool FoldsCase = false;
    const ListedFolder* Listed = nullptr; // its names known (KnowsNames)
    QSet<QString> Given; // names handed out so far, folded where the folder folds case
    QSet<QString> Kept; // names files keep, folded; only where the folder folds case
    QHash<QString, qint64> Next; // per wanted name, the number to try next
};

} // namespace

QString NumberedName(const QString& name, qint64 number)
{
    const qsizetype dot = ExtensionDot(name);
    const QString base = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    const QString suffix = QStringLiteral(" (%1)").arg(number);
    QString numbered = base + suffix + extension;
    if (encodedSize(numbered) <= NAME_MAX)
        return numbered;
    const qsizetype room = NAME_MAX - encodedSize(suffix + extension);
    if (room < 0)
        return QString();
    // Whole characters off the end of the base name: a letter keeps its
    // marks, a UTF-8 sequence is never cut.
    const Graphemes chars(base);
    qsizetype keep = chars.Count();
    qsizetype bytes = encodedSize(base);
    while (keep > 0 && bytes > room) {
        --keep;
        bytes -= encodedSize(chars.At(keep).toString());
    }
    return chars.Left(keep) + suffix + extension;
}

qint64 NumberDuplicateNames(const FileStore& store, const std::vector<FileId>& files, std::vector<QString>& names,
    const std::vector<bool>& keeps)
{
    // Which files move away from their names: only their names are free.
    std::vector<bool> renamed(size_t(store.Count()), false);
    std::vector<bool> keeping(files.size(), false);
    for (size_t i = 0; i < files.size(); ++i) {
        const FileId file = files[i];
        keeping[i] = (i < keeps.size() && keeps[i]) || !canBeFileName(names[i])
            || EncodeFileName(names[i]) == store.RawName(file);
        if (!keeping[i])
            renamed[file] = true;
    }
    std::vector<NamesOfFolder> folders(size_t(std::max(store.FolderCount(), 1)));
    const auto folderOf = [&](qint32 f) -> NamesOfFolder& {
        NamesOfFolder& names = folders[size_t(f)];
        if (names.Ready)
            return names;
        names.Ready = true;
        const ListedFolder* listed = store.Folder(f);
        if (!listed || !listed->IsOpen())
            return names;
        if (listed->KnowsNames())
            names.Listed = listed;
        FileId probe = kNoFile;
        for (const FileId file : files)
            if (store.FolderOf(file) == f) {
                probe = file;
                break;
            }
        names.FoldsCase = probe != kNoFile && listed->IgnoresCase(store.Name(probe));
        if (names.FoldsCase)
            for (FileId id = 0; id < FileId(store.Count()); ++id)
                if (store.FolderOf(id) == f && !renamed[id])
                    names.Kept.insert(store.Name(id).toCaseFolded());
        return names;
    };
    // Whether a name is held in folder f by a file that keeps it, or was given.
    const auto taken = [&](qint32 f, NamesOfFolder& folder, const QString& name, const QString& key) {
        if (folder.Given.contains(key))
            return true;
        if (folder.FoldsCase)
            return folder.Kept.contains(key);
        const QByteArray raw = EncodeFileName(name);
        if (const std::optional<FileId> holder = store.Find(f, raw))
            return !renamed[*holder];
        // A name the store did not list (hidden, or not matching the filter).
        return folder.Listed && folder.Listed->Holds(raw);
    };

    qint64 numbered = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        if (keeping[i])
            continue;
        const qint32 f = store.FolderOf(files[i]);
        NamesOfFolder& folder = folderOf(f);
        const auto keyOf = [&](const QString& name) { return folder.FoldsCase ? name.toCaseFolded() : name; };
        QString& name = names[i];
        const QString wanted = keyOf(name);
        if (taken(f, folder, name, wanted)) {
            qint64& next = folder.Next[wanted];
            if (next < 2)
                next = 2;
            for (;; ++next) {
                const QString candidate = NumberedName(name, next);
                if (candidate.isEmpty())
                    break; // no number fits: the name stays, and the check marks it
                if (!taken(f, folder, candidate, keyOf(candidate))) {
                    name = candidate;
                    ++numbered;
                    ++next;
                    break;
                }
            }
        }
        folder.Given.insert(keyOf(name));
    }
    return numbered;
}
