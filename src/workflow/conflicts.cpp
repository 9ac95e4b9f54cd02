#include "workflow/conflicts.h"

#include <QCoreApplication>
#include <QSet>

#include "base/fileops.h"
#include "base/nameindex.h"
#include "base/stagetimes.h"

#include <climits>

namespace {

// Mirrors IsPlainFileName, with the reason in words; "" when the name is fine.
QString nameFault(const QString& name, ConflictMark::Kind* kind)
{
    *kind = ConflictMark::Kind::InvalidName;
    if (name.isEmpty())
        return QCoreApplication::translate("Conflicts", "the new name is empty");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QCoreApplication::translate("Conflicts", "\"%1\" is not a file name").arg(name);
    if (name.contains(QLatin1Char('/')))
        return QCoreApplication::translate("Conflicts", "holds \"/\"");
    if (name.contains(QChar(0)))
        return QCoreApplication::translate("Conflicts", "holds a NUL character");
    if (!IsPlainFileName(name)) {
        *kind = ConflictMark::Kind::TooLong;
        return QCoreApplication::translate("Conflicts", "longer than %n bytes", nullptr, NAME_MAX);
    }
    *kind = ConflictMark::Kind::None;
    return QString();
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

ConflictWords ConflictWordsOf(const CFiles& plan, const ConflictReport& report, qint32 position)
{
    const ConflictMark& mark = report.Marks[size_t(position - 1)];
    const CFile& record = plan.Item(position);
    ConflictMark::Kind fault;
    switch (mark.MarkKind) {
    case ConflictMark::Kind::None: return {};
    case ConflictMark::Kind::InvalidName:
    case ConflictMark::Kind::TooLong: return {nameFault(record.NewFile, &fault), 0, QString()};
    case ConflictMark::Kind::TargetExists:
        return {record.NewFile + QCoreApplication::translate("Conflicts", " already exists"), 0, QString()};
    case ConflictMark::Kind::SameNewName:
        return {QCoreApplication::translate("Conflicts", "same new name as row "), plan.Item(mark.Other).RowLocation,
            QString()};
    case ConflictMark::Kind::TargetStays: {
        const CFile& stays = plan.Item(mark.Other);
        return {stays.OriginalFile + QCoreApplication::translate("Conflicts", " keeps its name (row "),
            stays.RowLocation, QCoreApplication::translate("Conflicts", " cannot be renamed)")};
    }
    case ConflictMark::Kind::Hidden:
        return {
            QCoreApplication::translate("Conflicts", "starts with \".\": the file becomes hidden and leaves the list"),
            0, QString()};
    case ConflictMark::Kind::MissingValue: return {report.Reasons.value(mark.Other), 0, QString()};
    case ConflictMark::Kind::UnsafeRename: return {RenameErrorText(kNoSafeRename), 0, QString()};
    case ConflictMark::Kind::SourceGone:
        return {QCoreApplication::translate("Conflicts", "%1 no longer exists").arg(record.OriginalFile), 0, QString()};
    }
    return {};
}

QString ConflictText(const CFiles& plan, const ConflictReport& report, qint32 position)
{
    const ConflictWords words = ConflictWordsOf(plan, report, position);
    return words.Row > 0 ? words.Before + QString::number(words.Row) + words.After : words.Before;
}

QString ConflictPanelText(qint32 count)
{
    return count > 0 ? QCoreApplication::translate("Conflicts", "%n conflict(s)", nullptr, count) : QString();
}

ConflictReport CheckConflicts(
    const CFiles& plan, const FolderListing& folder, const std::vector<std::pair<qint32, QString>>& faults)
{
    const StageTimer timer("conflict check");
    const qint32 n = plan.Count();
    const bool ci = folder.CaseInsensitive;
    ConflictReport report;
    report.Marks.resize(size_t(n));
    const auto record = [&plan](qint32 i) -> const CFile& { return plan.Item(i + 1); };

    // Keys: the names themselves, or folded copies where case does not count.
    std::vector<QString> foldedFrom;
    std::vector<QString> foldedTo;
    if (ci) {
        foldedFrom.reserve(size_t(n));
        foldedTo.reserve(size_t(n));
        for (qint32 i = 0; i < n; ++i) {
            foldedFrom.push_back(record(i).OriginalFile.toCaseFolded());
            foldedTo.push_back(record(i).NewFile.toCaseFolded());
        }
    }
    const auto fromKey
        = [&](qint32 i) -> const QString& { return ci ? foldedFrom[size_t(i)] : record(i).OriginalFile; };
    const auto toKey = [&](qint32 i) -> const QString& { return ci ? foldedTo[size_t(i)] : record(i).NewFile; };
    // A record whose new name is its old name is no rename: it keeps its
    // name as any file outside the batch does.
    const auto unchanged = [&](qint32 i) { return record(i).NewFile == record(i).OriginalFile; };
    // Invalid names first; then every record whose new name an earlier one
    // has too, found while the index of new names is built.
    for (qint32 i = 0; i < n; ++i) {
        ConflictMark::Kind fault = ConflictMark::Kind::None;
        if (!IsPlainFileName(record(i).NewFile))
            nameFault(record(i).NewFile, &fault);
        report.Marks[size_t(i)].MarkKind = fault;
    }
    for (const auto& [position, reason] : faults) {
        if (position < 1 || position > n)
            continue;
        ConflictMark& mark = report.Marks[size_t(position - 1)];
        mark.MarkKind = ConflictMark::Kind::MissingValue;
        mark.Other = qint32(report.Reasons.size());
        report.Reasons.append(reason);
    }
    NameIndex targets;
    // A record that keeps its name for want of a value stays as a blocked one.
    const auto keeps = [&](qint32 i) {
        return unchanged(i) && report.Marks[size_t(i)].MarkKind != ConflictMark::Kind::MissingValue;
    };
    std::vector<bool> later(size_t(n), false); // a record whose new name an earlier one has
    targets.Build(n, toKey, [&](qint32 i, qint32 first) {
        later[size_t(i)] = true;
        if (keeps(i) || keeps(first)) {
            // The name stays where it is: the record that wants it cannot have it.
            ConflictMark& wants = report.Marks[size_t(keeps(i) ? first : i)];
            if (wants.MarkKind == ConflictMark::Kind::None || wants.MarkKind == ConflictMark::Kind::SameNewName) {
                wants.MarkKind = ConflictMark::Kind::TargetExists;
                wants.Other = 0;
            }
            return;
        }
        ConflictMark& mark = report.Marks[size_t(i)];
        ConflictMark& firstMark = report.Marks[size_t(first)];
        if (mark.MarkKind != ConflictMark::Kind::None)
            return; // an invalid name (the first is one too): its own mark says enough
        if (firstMark.MarkKind == ConflictMark::Kind::MissingValue) {
            // The first keeps its name for want of a value: the name stays taken.
            mark.MarkKind = ConflictMark::Kind::TargetStays;
            mark.Other = first + 1;
            return;
        }
        // Both rows are marked; the first names the first row after it.
        if (firstMark.MarkKind != ConflictMark::Kind::SameNewName) {
            firstMark.MarkKind = ConflictMark::Kind::SameNewName;
            firstMark.Other = i + 1;
        }
        mark.MarkKind = ConflictMark::Kind::SameNewName;
        mark.Other = first + 1;
    });

    // Which targets an entry of the folder holds. Only the first record of
    // a name is looked up: any later one is marked already.
    std::vector<bool> taken(size_t(n), false);
    StageTimer indexTimer("check: lookups");
    if (n > 0 && folder.Holds) {
        // One lookup per record: its new name (the first record of a name
        // only) and its old one.
        QByteArray raw;
        const auto holds = [&](const QString& name) {
            raw.clear();
            AppendEncodedName(raw, name);
            return folder.Holds(raw);
        };
        QSet<QString> vanished;
        if (folder.Vanished)
            for (const QByteArray& raw : *folder.Vanished)
                vanished.insert(DecodeFileName(raw));
        const bool lookUpSources = !folder.Vanished || !vanished.isEmpty();
        for (qint32 i = 0; i < n; ++i) {
            ConflictMark& mark = report.Marks[size_t(i)];
            if (lookUpSources && !unchanged(i) && mark.MarkKind == ConflictMark::Kind::None
                && (folder.Vanished ? vanished.contains(record(i).OriginalFile) : !holds(record(i).OriginalFile)))
                mark.MarkKind = ConflictMark::Kind::SourceGone;
            if (!later[size_t(i)] && IsPlainFileName(record(i).NewFile))
                taken[size_t(i)] = holds(record(i).NewFile);
        }
    } else if (n > 0 && folder.ForEachEntry) {
        // Most names are plain ASCII: those are widened (and folded) in a
        // buffer of the check's own, so an entry costs no string of its own.
        char16_t wide[NAME_MAX + 1];
        folder.ForEachEntry([&](const char* raw) {
            qsizetype length = 0;
            bool ascii = true;
            for (; raw[length] != 0; ++length) {
                const auto c = static_cast<unsigned char>(raw[length]);
                if (c >= 0x80 || length >= NAME_MAX) {
                    ascii = false;
                    break;
                }
                wide[length] = ci && c >= 'A' && c <= 'Z' ? char16_t(c - 'A' + 'a') : char16_t(c);
            }
            qint32 t = -1;
            if (ascii) {
                t = targets.Find(QStringView(wide, length), toKey);
            } else {
                const QString name = DecodeFileName(QByteArray(raw));
                t = targets.Find(ci ? name.toCaseFolded() : name, toKey);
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
    const auto isSource = [&](const QString& key) {
        if (!sourcesBuilt) {
            sources.Build(n, fromKey);
            sourcesBuilt = true;
        }
        const qint32 s = sources.Find(key, fromKey);
        return s >= 0 && !keeps(s);
    };
    std::vector<qint32> blocked;
    for (qint32 i = 0; i < n; ++i) {
        ConflictMark& mark = report.Marks[size_t(i)];
        if (mark.MarkKind == ConflictMark::Kind::SourceGone)
            continue; // its old name is free: no one waits for it in vain
        if (mark.Blocks()) {
            blocked.push_back(i);
            continue;
        }
        const CFile& r = record(i);
        if (taken[size_t(i)] && r.NewFile != r.OriginalFile && !isSource(toKey(i))) {
            mark.MarkKind = ConflictMark::Kind::TargetExists;
            blocked.push_back(i);
        }
    }

    // A blocked record keeps its old name, so the record that wanted that
    // name cannot have it either, and so on down the chain.
    for (size_t k = 0; k < blocked.size(); ++k) {
        const qint32 b = blocked[k];
        const qint32 waiting = targets.Find(fromKey(b), toKey);
        if (waiting < 0 || waiting == b)
            continue;
        ConflictMark& mark = report.Marks[size_t(waiting)];
        if (mark.Blocks())
            continue;
        mark.MarkKind = ConflictMark::Kind::TargetStays;
        mark.Other = b + 1;
        blocked.push_back(waiting);
    }

    for (qint32 i = 0; i < n; ++i) {
        ConflictMark& mark = report.Marks[size_t(i)];
        if (keeps(i) && IsPlainFileName(record(i).NewFile)) {
            mark = ConflictMark();
        } else if (mark.Blocks()) {
            ++report.Count;
        } else if (folder.RenamesUnsafely && record(i).NewFile != record(i).OriginalFile) {
            mark.MarkKind = ConflictMark::Kind::UnsafeRename;
            ++report.Warnings;
        } else if (record(i).NewFile.startsWith(QLatin1Char('.'))) {
            mark.MarkKind = ConflictMark::Kind::Hidden;
            ++report.Warnings;
        }
    }
    return report;
}
