#include "workflow/conflicts.h"

#include <QCoreApplication>
#include <QSet>

#include "base/fileops.h"
#include "base/nameindex.h"
#include "base/stagetimes.h"
#include "rules/safenames.h"

#include <climits>
#include <cstring>

namespace {

// Why a new name (its bytes) is no plain file name, as a mark; None when it is one.
ConflictMark::Kind nameFault(QByteArrayView raw)
{
    if (raw.isEmpty() || raw == "." || raw == ".." || raw.contains('/') || raw.contains('\0'))
        return ConflictMark::Kind::InvalidName;
    return raw.size() > NAME_MAX ? ConflictMark::Kind::TooLong : ConflictMark::Kind::None;
}

// The same in words; "" when the name is fine.
QString nameFaultText(QByteArrayView raw)
{
    if (raw.isEmpty())
        return QCoreApplication::translate("Conflicts", "the new name is empty");
    if (raw == "." || raw == "..")
        return QCoreApplication::translate("Conflicts", "\"%1\" is not a file name").arg(QString::fromLatin1(raw));
    if (raw.contains('/'))
        return QCoreApplication::translate("Conflicts", "holds \"/\"");
    if (raw.contains('\0'))
        return QCoreApplication::translate("Conflicts", "holds a NUL character");
    if (raw.size() > NAME_MAX)
        return QCoreApplication::translate("Conflicts", "longer than %n bytes", nullptr, NAME_MAX);
    return QString();
}

// The bytes of name, case-folded as a folder that ignores case compares them.
QByteArray foldedName(QByteArrayView raw)
{
    bool ascii = true;
    for (const char c : raw)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return raw.toByteArray().toLower();
    return EncodeFileName(DecodeFileName(raw.toByteArray()).toCaseFolded());
}

} // namespace

FolderListing ListingOf(const QStringList& names, bool caseInsensitive)
{
    FolderListing listing;
    listing.CaseInsensitive = caseInsensitive;
    listing.ForEachEntry = [names](const std::function<void(const char*)>& visit) {
        for (const QString& name : names)
            visit(EncodeFileName(name).constData());
        return true;
    };
    return listing;
}

ConflictWords ConflictWordsOf(const FileStore& store, const CFiles& plan, const ConflictReport& report, qint32 position)
{
    const ConflictMark& mark = report.Marks[size_t(position - 1)];
    const FileId file = plan.File(position);
    switch (mark.MarkKind) {
    case ConflictMark::Kind::None: return {};
    case ConflictMark::Kind::InvalidName:
    case ConflictMark::Kind::TooLong: return {nameFaultText(plan.RawNewFile(position)), kNoFile, QString()};
    case ConflictMark::Kind::TargetExists:
        return {
            plan.NewFile(position) + QCoreApplication::translate("Conflicts", " already exists"), kNoFile, QString()};
    case ConflictMark::Kind::SameNewName:
        // A sidecar has no row: its file's row is named.
        if (report.Bound.IsSidecar(mark.Other))
            return {QCoreApplication::translate("Conflicts", "same new name as sidecar %1 of row ")
                        .arg(store.Name(plan.File(mark.Other))),
                plan.File(report.Bound.WithOf(mark.Other)), QString()};
        return {QCoreApplication::translate("Conflicts", "same new name as row "), plan.File(mark.Other), QString()};
    case ConflictMark::Kind::TargetStays: {
        const FileId stays = plan.File(mark.Other);
        if (report.Bound.IsSidecar(mark.Other))
            return {store.Name(stays) + QCoreApplication::translate("Conflicts", " keeps its name (sidecar of row "),
                plan.File(report.Bound.WithOf(mark.Other)),
                QCoreApplication::translate("Conflicts", ", which cannot be renamed)")};
        return {store.Name(stays) + QCoreApplication::translate("Conflicts", " keeps its name (row "), stays,
            QCoreApplication::translate("Conflicts", " cannot be renamed)")};
    }
    case ConflictMark::Kind::FollowerBlocked: {
        // The follower's own reason, after its name.
        const ConflictWords its = ConflictWordsOf(store, plan, report, mark.Other);
        const QString name = store.Name(plan.File(mark.Other));
        const QString lead = report.Bound.IsSidecar(mark.Other)
            ? QCoreApplication::translate("Conflicts", "sidecar %1: ").arg(name)
            : QCoreApplication::translate("Conflicts", "%1: ").arg(name);
        return {lead + its.Before, its.Names, its.After};
    }
    case ConflictMark::Kind::LeaderBlocked:
        return {QCoreApplication::translate("Conflicts", "moves with row "), plan.File(mark.Other),
            QCoreApplication::translate("Conflicts", ", which cannot be renamed")};
    case ConflictMark::Kind::Hidden:
        return {
            QCoreApplication::translate("Conflicts", "starts with \".\": the file becomes hidden and leaves the list"),
            kNoFile, QString()};
    case ConflictMark::Kind::MissingValue: return {report.Reasons.value(mark.Other), kNoFile, QString()};
    case ConflictMark::Kind::UnsafeRename: return {RenameErrorText(kNoSafeRename), kNoFile, QString()};
    case ConflictMark::Kind::SourceGone:
        return {
            QCoreApplication::translate("Conflicts", "%1 no longer exists").arg(store.Name(file)), kNoFile, QString()};
    case ConflictMark::Kind::NotAllowedHere: {
        const QString name = plan.NewFile(position);
        return {ForeignNameFaultText(ForeignNameFaultOf(FileSystemKind(mark.Other), name), name), kNoFile, QString()};
    }
    }
    return {};
}

QString ConflictText(const FileStore& store, const CFiles& plan, const ConflictReport& report, qint32 position,
    const std::function<int(FileId)>& rowOf)
{
    const ConflictWords words = ConflictWordsOf(store, plan, report, position);
    return words.Names != kNoFile ? words.Before + QString::number(rowOf(words.Names)) + words.After : words.Before;
}

QString ConflictPanelText(qint32 count)
{
    return count > 0 ? QCoreApplication::translate("Conflicts", "%n conflict(s)", nullptr, count) : QString();
}

namespace {

// The records bound to others, as the check of one folder walks them: each
// record's index within its folder's positions, and the records that move
// with each one (by position - 1, as offsets into Followers).
struct BoundIndex {
    std::vector<qint32> LocalOf;
    std::vector<qint32> FirstFollower; // Count() + 1 entries
    std::vector<qint32> Followers; // positions
};

// Marks every record bound to record i, which is blocked, as blocked for
// its sake, and so on through theirs; each newly blocked one is added to
// blocked (it keeps its name).
void spreadBlock(qint32 i, const std::vector<qint32>& positions, const BoundIndex& index, ConflictReport& report,
    std::vector<qint32>& blocked)
{
    std::vector<qint32> work {i};
    while (!work.empty()) {
        const qint32 k = work.back();
        work.pop_back();
        const qint32 p = positions[size_t(k)];
        const auto block = [&](qint32 other, ConflictMark::Kind why) {
            const qint32 local = index.LocalOf[size_t(other - 1)];
            ConflictMark& mark = report.Marks[size_t(other - 1)];
            if (mark.Blocks())
                return;
            mark.MarkKind = why;
            mark.Other = p;
            work.push_back(local);
            blocked.push_back(local);
        };
        if (const qint32 leader = report.Bound.WithOf(p); leader > 0)
            block(leader, ConflictMark::Kind::FollowerBlocked);
        for (qint32 f = index.FirstFollower[size_t(p - 1)]; f < index.FirstFollower[size_t(p)]; ++f)
            block(index.Followers[size_t(f)], ConflictMark::Kind::LeaderBlocked);
    }
}

// The check of the records at positions (1-based) of one folder, into their
// marks in report.
void checkFolder(const FileStore& store, const CFiles& plan, const std::vector<qint32>& positions,
    const FolderListing& folder, const BoundIndex* bound, ConflictReport& report)
{
    const auto n = qint32(positions.size());
    const bool ci = folder.CaseInsensitive || FoldsCase(folder.Kind);
    // A name this file system cannot hold: its reason says why (a name too
    // long here says so in characters).
    if (HoldsWindowsNamesOnly(folder.Kind)) {
        for (const qint32 p : positions) {
            ConflictMark& mark = report.Marks[size_t(p - 1)];
            if ((mark.MarkKind == ConflictMark::Kind::None || mark.MarkKind == ConflictMark::Kind::TooLong)
                && ForeignNameFaultOf(folder.Kind, plan.NewFile(p)) != ForeignNameFault::None) {
                mark.MarkKind = ConflictMark::Kind::NotAllowedHere;
                mark.Other = qint32(folder.Kind);
            }
        }
    }
    const auto markOf = [&](qint32 i) -> ConflictMark& { return report.Marks[size_t(positions[size_t(i)] - 1)]; };
    const auto oldName = [&](qint32 i) { return store.RawName(plan.File(positions[size_t(i)])); };
    const auto newName = [&](qint32 i) { return plan.RawNewFile(positions[size_t(i)]); };

    // Keys: the names' bytes themselves, or folded copies where case does
    // not count.
    std::vector<QByteArray> foldedFrom;
    std::vector<QByteArray> foldedTo;
    if (ci) {
        foldedFrom.reserve(size_t(n));
        foldedTo.reserve(size_t(n));
        for (qint32 i = 0; i < n; ++i) {
            foldedFrom.push_back(foldedName(oldName(i)));
            foldedTo.push_back(foldedName(newName(i)));
        }
    }
    const auto fromKey = [&](qint32 i) { return ci ? QByteArrayView(foldedFrom[size_t(i)]) : oldName(i); };
    const auto toKey = [&](qint32 i) { return ci ? QByteArrayView(foldedTo[size_t(i)]) : newName(i); };
    // A record whose new name is its old name is no rename: it keeps its
    // name as any file outside the batch does.
    const auto unchanged = [&](qint32 i) { return newName(i) == oldName(i); };
    // Invalid names first (they are marked already); then every record whose
    // new name an earlier one has too, found while the index of new names is
    // built.
    NameIndex targets;
    // A record that keeps its name for want of a value stays as a blocked one.
    const auto keeps = [&](qint32 i) { return unchanged(i) && markOf(i).MarkKind != ConflictMark::Kind::MissingValue; };
    std::vector<bool> later(size_t(n), false); // a record whose new name an earlier one has
    targets.Build(n, toKey, [&](qint32 i, qint32 first) {
        later[size_t(i)] = true;
        if (keeps(i) || keeps(first)) {
            // The name stays where it is: the record that wants it cannot have it.
            ConflictMark& wants = markOf(keeps(i) ? first : i);
            if (wants.MarkKind == ConflictMark::Kind::None || wants.MarkKind == ConflictMark::Kind::SameNewName) {
                wants.MarkKind = ConflictMark::Kind::TargetExists;
                wants.Other = 0;
            }
            return;
        }
        ConflictMark& mark = markOf(i);
        ConflictMark& firstMark = markOf(first);
        if (mark.MarkKind != ConflictMark::Kind::None)
            return; // an invalid name (the first is one too): its own mark says enough
        if (firstMark.MarkKind == ConflictMark::Kind::MissingValue) {
            // The first keeps its name for want of a value: the name stays taken.
            mark.MarkKind = ConflictMark::Kind::TargetStays;
            mark.Other = positions[size_t(first)];
            return;
        }
        // Both rows are marked; the first names the first row after it.
        if (firstMark.MarkKind != ConflictMark::Kind::SameNewName) {
            firstMark.MarkKind = ConflictMark::Kind::SameNewName;
            firstMark.Other = positions[size_t(i)];
        }
        mark.MarkKind = ConflictMark::Kind::SameNewName;
        mark.Other = positions[size_t(first)];
    });

    // Which targets an entry of the folder holds. Only the first record of
    // a name is looked up: any later one is marked already.
    std::vector<bool> taken(size_t(n), false);
    StageTimer indexTimer("check: lookups");
    if (n > 0 && folder.Holds) {
        // One lookup per record: its new name (the first record of a name
        // only) and its old one.
        QSet<QByteArray> vanished;
        if (folder.Vanished)
            for (const QByteArray& raw : *folder.Vanished)
                vanished.insert(raw);
        const bool lookUpSources = !folder.Vanished || !vanished.isEmpty();
        for (qint32 i = 0; i < n; ++i) {
            ConflictMark& mark = markOf(i);
            if (lookUpSources && !unchanged(i) && mark.MarkKind == ConflictMark::Kind::None
                && (folder.Vanished ? vanished.contains(oldName(i).toByteArray()) : !folder.Holds(oldName(i))))
                mark.MarkKind = ConflictMark::Kind::SourceGone;
            if (!later[size_t(i)] && nameFault(newName(i)) == ConflictMark::Kind::None)
                taken[size_t(i)] = folder.Holds(newName(i));
        }
    } else if (n > 0 && folder.ForEachEntry) {
        // Most names are plain ASCII: those are folded in a buffer of the
        // check's own, so an entry costs no string of its own.
        char folded[NAME_MAX + 1];
        folder.ForEachEntry([&](const char* raw) {
            qsizetype length = 0;
            bool ascii = true;
            for (; raw[length] != 0; ++length) {
                const auto c = static_cast<unsigned char>(raw[length]);
                if (c >= 0x80 || length >= NAME_MAX) {
                    ascii = false;
                    break;
                }
                folded[length] = ci && c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
            }
            qint32 t = -1;
            if (ascii) {
                t = targets.Find(QByteArrayView(folded, length), toKey);
            } else {
                const QByteArrayView name(raw, qsizetype(std::strlen(raw)));
                t = ci ? targets.Find(QByteArrayView(foldedName(name)), toKey) : targets.Find(name, toKey);
            }
            if (t >= 0)
                taken[size_t(t)] = true;
        });
    }

    indexTimer.Stop();
    // The index of old names is needed only when some name is taken or a
    // record is blocked: a batch without conflicts never builds it.
    NameIndex sources;
    bool sourcesBuilt = false;
    // Files are renamed before folders: a file's new name that a folder of
    // the batch holds is still taken when the file's turn comes.
    const auto isFolderRow = [&](qint32 i) { return store.Kind(plan.File(positions[size_t(i)])) == FileKind::Folder; };
    const auto isSource = [&](qint32 i) {
        if (!sourcesBuilt) {
            sources.Build(n, fromKey);
            sourcesBuilt = true;
        }
        const qint32 s = sources.Find(toKey(i), fromKey);
        return s >= 0 && !keeps(s) && (isFolderRow(i) || !isFolderRow(s));
    };
    std::vector<qint32> blocked;
    std::vector<qint32> gone;
    for (qint32 i = 0; i < n; ++i) {
        ConflictMark& mark = markOf(i);
        if (mark.MarkKind == ConflictMark::Kind::SourceGone) {
            gone.push_back(i); // its old name is free: no one waits for it in vain
            continue;
        }
        if (mark.Blocks()) {
            blocked.push_back(i);
            continue;
        }
        if (taken[size_t(i)] && !unchanged(i) && !isSource(i)) {
            mark.MarkKind = ConflictMark::Kind::TargetExists;
            blocked.push_back(i);
        }
    }
    // Records that move as one stay as one: a blocked one keeps the others
    // where they are.
    if (bound) {
        for (const qint32 i : gone)
            spreadBlock(i, positions, *bound, report, blocked);
        for (size_t k = 0, first = blocked.size(); k < first; ++k)
            spreadBlock(blocked[k], positions, *bound, report, blocked);
    }

    // A blocked record keeps its old name, so the record that wanted that
    // name cannot have it either, and so on down the chain.
    for (size_t k = 0; k < blocked.size(); ++k) {
        const qint32 b = blocked[k];
        const qint32 waiting = targets.Find(fromKey(b), toKey);
        if (waiting < 0 || waiting == b)
            continue;
        ConflictMark& mark = markOf(waiting);
        if (mark.Blocks())
            continue;
        mark.MarkKind = ConflictMark::Kind::TargetStays;
        mark.Other = positions[size_t(b)];
        blocked.push_back(waiting);
        if (bound)
            spreadBlock(waiting, positions, *bound, report, blocked);
    }

    // A sidecar is counted in its file's row.
    const auto isRow = [&](qint32 i) { return !report.Bound.IsSidecar(positions[size_t(i)]); };
    for (qint32 i = 0; i < n; ++i) {
        ConflictMark& mark = markOf(i);
        if (keeps(i) && nameFault(newName(i)) == ConflictMark::Kind::None) {
            mark = ConflictMark();
        } else if (mark.Blocks()) {
            report.Count += isRow(i);
        } else if (folder.RenamesUnsafely && !unchanged(i)) {
            mark.MarkKind = ConflictMark::Kind::UnsafeRename;
            report.Warnings += isRow(i);
        } else if (newName(i).startsWith('.')) {
            mark.MarkKind = ConflictMark::Kind::Hidden;
            report.Warnings += isRow(i);
        }
    }
}

} // namespace

ConflictReport CheckConflicts(const FileStore& store, const CFiles& plan,
    const std::function<FolderListing(qint32 folder)>& listingOf, const std::vector<std::pair<qint32, QString>>& faults,
    const BoundRecords* bound)
{
    const StageTimer timer("conflict check");
    const qint32 n = plan.Count();
    ConflictReport report;
    report.Marks.resize(size_t(n));
    if (bound && !bound->Empty() && bound->With.size() == size_t(n)) {
        report.Bound = *bound;
        report.Bound.Sidecar.resize(size_t(n), false);
    }
    for (qint32 p = 1; p <= n; ++p)
        report.Marks[size_t(p - 1)].MarkKind = nameFault(plan.RawNewFile(p));
    for (const auto& [position, reason] : faults) {
        if (position < 1 || position > n)
            continue;
        ConflictMark& mark = report.Marks[size_t(position - 1)];
        mark.MarkKind = ConflictMark::Kind::MissingValue;
        mark.Other = qint32(report.Reasons.size());
        report.Reasons.append(reason);
    }
    // Names compare within their folder only: each folder is checked alone.
    std::vector<std::vector<qint32>> byFolder(size_t(std::max(store.FolderCount(), 1)));
    if (byFolder.size() == 1) {
        byFolder[0].resize(size_t(n));
        for (qint32 p = 1; p <= n; ++p)
            byFolder[0][size_t(p - 1)] = p;
    } else {
        for (qint32 p = 1; p <= n; ++p)
            byFolder[size_t(store.FolderOf(plan.File(p)))].push_back(p);
    }
    // Who moves with whom, as the walk through one folder's records needs it.
    std::optional<BoundIndex> index;
    if (!report.Bound.Empty()) {
        index.emplace();
        index->LocalOf.assign(size_t(n), 0);
        for (const std::vector<qint32>& positions : byFolder)
            for (size_t i = 0; i < positions.size(); ++i)
                index->LocalOf[size_t(positions[i] - 1)] = qint32(i);
        index->FirstFollower.assign(size_t(n) + 1, 0);
        for (qint32 p = 1; p <= n; ++p)
            if (const qint32 leader = report.Bound.WithOf(p); leader > 0 && leader <= n)
                ++index->FirstFollower[size_t(leader)];
        for (qint32 p = 1; p <= n; ++p)
            index->FirstFollower[size_t(p)] += index->FirstFollower[size_t(p - 1)];
        index->Followers.resize(size_t(index->FirstFollower[size_t(n)]));
        std::vector<qint32> next(index->FirstFollower.cbegin(), index->FirstFollower.cend() - 1);
        for (qint32 p = 1; p <= n; ++p)
            if (const qint32 leader = report.Bound.WithOf(p); leader > 0 && leader <= n)
                index->Followers[size_t(next[size_t(leader - 1)]++)] = p;
    }
    for (size_t f = 0; f < byFolder.size(); ++f)
        if (!byFolder[f].empty())
            checkFolder(store, plan, byFolder[f], listingOf(qint32(f)), index ? &*index : nullptr, report);
    return report;
}

ConflictReport CheckConflicts(const FileStore& store, const CFiles& plan, const FolderListing& folder,
    const std::vector<std::pair<qint32, QString>>& faults, const BoundRecords* bound)
{
    return CheckConflicts(
        store, plan, [&folder](qint32) { return folder; }, faults, bound);
}
