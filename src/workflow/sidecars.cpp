#include "workflow/sidecars.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

#include "base/fileops.h"
#include "rules/names.h"
#include "settings/globalsettings.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The name without the extension as the program splits it ("IMG_1" of
// "IMG_1.CR2"); the whole name when it has none.
QString baseOf(const QString& name)
{
    const qsizetype dot = ExtensionDot(name);
    return dot < 0 ? name : name.left(dot);
}

// The extension with its ".", as the program splits it; "" for none.
QString dottedExtensionOf(const QString& name)
{
    const qsizetype dot = ExtensionDot(name);
    return dot < 0 ? QString() : name.mid(dot);
}

// The new base name of a file that was oldName and is to be newName: newName
// without the extension oldName had (in any case: a rule may change its
// case), else without its own.
QString newBaseOf(const QString& oldName, const QString& newName)
{
    const QString extension = dottedExtensionOf(oldName);
    if (!extension.isEmpty() && newName.size() > extension.size() && newName.endsWith(extension, Qt::CaseInsensitive))
        return newName.chopped(extension.size());
    return baseOf(newName);
}

// A name in one folder as the folder holds it: where a file and what goes
// with it meet. The bytes are mostly the store's own, not copied.
using RawKey = std::pair<qint32, QByteArray>;

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The names of a store's files as keys: each whole name, its base name and,
// for a name with a sidecar extension, the rest before it. Most names are
// read as bytes, without being decoded; the keys point into the store,
// which must not change while they are used.
class RawNames {
public:
    RawNames(const FileStore& store, const QStringList& sidecarExtensions)
        : m_store(store)
    {
        for (const QString& extension : sidecarExtensions) {
            if (isAscii(QStringView(extension).toUtf8()))
                m_ascii.push_back(extension.toLatin1());
            else
                m_other.insert(extension);
        }
    }

    RawKey Whole(FileId id) const { return {m_store.FolderOf(id), view(m_store.RawName(id))}; }
    // The name without the extension the listing split off (the store's
    // Extension); a name that does not end in it is decoded and split anew.
    RawKey Base(FileId id)
    {
        const QByteArrayView raw = m_store.RawName(id);
        const QString& extension = m_store.Extension(id);
        auto dotted = m_dotted.constFind(&extension);
        if (dotted == m_dotted.cend())
            dotted = m_dotted.insert(&extension, QByteArray(1, '.') + EncodeFileName(extension));
        if (raw.size() > dotted->size() && raw.endsWith(*dotted))
            return {m_store.FolderOf(id), view(raw.first(raw.size() - dotted->size()))};
        const QString name = m_store.Name(id);
        const qsizetype dot = ExtensionDot(name);
        return {m_store.FolderOf(id), dot < 0 ? view(raw) : QByteArray(EncodeFileName(name.left(dot)))};
    }
    // The name without its sidecar extension ("IMG_1" of "IMG_1.XMP"); none
    // when it has no sidecar extension (or nothing before it).
    std::optional<RawKey> Stem(FileId id) const
    {
        const QByteArrayView raw = m_store.RawName(id);
        const qsizetype dot = raw.lastIndexOf('.');
        if (dot <= 0)
            return std::nullopt;
        const QByteArrayView tail = raw.sliced(dot + 1);
        bool sidecar = false;
        if (isAscii(tail)) {
            for (const QByteArray& extension : m_ascii)
                sidecar = sidecar || tail.compare(extension, Qt::CaseInsensitive) == 0;
        } else if (!m_other.isEmpty()) {
            sidecar = m_other.contains(DecodeFileName(tail.toByteArray()).toCaseFolded());
        }
        if (!sidecar)
            return std::nullopt;
        return RawKey {m_store.FolderOf(id), view(raw.first(dot))};
    }
    // A file a sidecar can go with: no folder, and no sidecar itself.
    bool CanHaveSidecars(FileId id) const { return m_store.Kind(id) != FileKind::Folder && !Stem(id); }

private:
    static QByteArray view(QByteArrayView bytes) { return QByteArray::fromRawData(bytes.data(), bytes.size()); }

    const FileStore& m_store;
    std::vector<QByteArray> m_ascii; // the sidecar extensions of ASCII letters
    QSet<QString> m_other; // the others, case-folded
    QHash<const QString*, QByteArray> m_dotted; // each extension text of the store, as bytes after a "."
};

// "+1 sidecar", "+2 sidecars": the English singular is its own text. Each
// count's text is made once.
class SidecarCountTexts {
public:
    const QString& Of(qsizetype count)
    {
        auto text = m_texts.constFind(count);
        if (text == m_texts.cend())
            text = m_texts.insert(count,
                count == 1 ? QCoreApplication::translate("Sidecars", "+1 sidecar")
                           : QCoreApplication::translate("Sidecars", "+%n sidecars", nullptr, int(count)));
        return *text;
    }

private:
    QHash<qsizetype, QString> m_texts;
};

} // namespace

TogetherOptions TogetherOptionsOf(const GlobalSettingsRecord& settings)
{
    TogetherOptions options;
    options.RenameSidecars = settings.RenameSidecars;
    options.SidecarExtensions = SidecarExtensionsOf(settings.SidecarExtensions);
    options.KeepPairsTogether = settings.KeepPairsTogether;
    // Without an extension to look for there is no sidecar.
    options.RenameSidecars = options.RenameSidecars && !options.SidecarExtensions.isEmpty();
    return options;
}

QStringList SidecarExtensionsOf(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    QStringList extensions;
    for (QString extension : text.split(separators, Qt::SkipEmptyParts)) {
        while (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        extension = extension.toCaseFolded();
        if (!extension.isEmpty() && !extension.contains(QLatin1Char('.')) && !extensions.contains(extension))
            extensions.append(extension);
    }
    return extensions;
}

FileGridModel::RowArrangement ArrangeRows(const FileStore& store, const TogetherOptions& options)
{
    FileGridModel::RowArrangement arranged;
    if (!options.Any())
        return arranged;
    const auto n = FileId(store.Count());
    RawNames names(store, options.SidecarExtensions);
    std::vector<bool> hidden(n, false);
    if (options.RenameSidecars) {
        // What the sidecars may go with; then each file that may have them
        // marks the names it is known by: its whole name and its base name.
        QHash<RawKey, bool> stems;
        for (FileId id = 0; id < n; ++id)
            if (store.Kind(id) != FileKind::Folder)
                if (const std::optional<RawKey> stem = names.Stem(id))
                    stems.insert(*stem, false);
        if (!stems.isEmpty()) {
            const auto mark = [&stems](const RawKey& key) {
                if (const auto found = stems.find(key); found != stems.end())
                    *found = true;
            };
            for (FileId id = 0; id < n; ++id) {
                if (!names.CanHaveSidecars(id))
                    continue;
                mark(names.Whole(id));
                mark(names.Base(id));
            }
            for (FileId id = 0; id < n; ++id) {
                if (store.Kind(id) == FileKind::Folder)
                    continue;
                if (const std::optional<RawKey> stem = names.Stem(id); stem && stems.value(*stem)) {
                    hidden[id] = true;
                    arranged.Hidden.push_back(id);
                }
            }
        }
    }
    if (options.KeepPairsTogether) {
        // A group is two files or more of one base name in one folder: the
        // first of them is seen again, and the group gets its number then.
        struct Seen {
            FileId First = kNoFile;
            qint32 Group = -1;
        };
        QHash<RawKey, Seen> seen;
        arranged.CheckGroup.assign(n, -1);
        qint32 groups = 0;
        for (FileId id = 0; id < n; ++id) {
            if (hidden[id] || store.Kind(id) == FileKind::Folder)
                continue;
            Seen& base = seen[names.Base(id)];
            if (base.First == kNoFile) {
                base.First = id;
                continue;
            }
            if (base.Group < 0)
                arranged.CheckGroup[base.First] = base.Group = groups++;
            arranged.CheckGroup[id] = base.Group;
        }
    }
    return arranged;
}

TogetherPlan::TogetherPlan(const FileStore& store, const FileGridModel& grid, const std::vector<FileId>& checked,
    const TogetherOptions& options)
    : m_store(store)
    , m_checked(checked)
    , m_pairs(options.KeepPairsTogether)
{
    if (!options.Any())
        return;
    RawNames names(store, options.SidecarExtensions);
    if (m_pairs) {
        // The first checked file of a base name leads its group.
        QHash<RawKey, FileId> leaders;
        for (const FileId f : checked) {
            if (store.Kind(f) == FileKind::Folder) {
                m_named.push_back(f);
                continue;
            }
            const RawKey base = names.Base(f);
            if (const auto leader = leaders.constFind(base); leader != leaders.cend()) {
                m_leaderOf.insert(f, *leader);
            } else {
                leaders.insert(base, f);
                m_named.push_back(f);
            }
        }
    }
    if (!options.RenameSidecars)
        return;
    // The sidecars the grid does not show, by the name before their
    // extension; then the rows in the grid's order, each taking those that
    // go by its whole name or its base name and no earlier row took.
    QHash<RawKey, qint32> firstOfStem; // into m_sidecars, chained by Next in the store's order
    for (FileId id = FileId(store.Count()); id-- > 0;) {
        if (grid.RowOf(id) > 0 || store.Kind(id) == FileKind::Folder)
            continue;
        const std::optional<RawKey> stem = names.Stem(id);
        if (!stem)
            continue;
        Sidecar sidecar;
        sidecar.File = id;
        const auto first = firstOfStem.find(*stem);
        if (first == firstOfStem.end()) {
            firstOfStem.insert(*stem, qint32(m_sidecars.size()));
        } else {
            sidecar.Next = *first;
            *first = qint32(m_sidecars.size());
        }
        m_sidecars.push_back(std::move(sidecar));
    }
    if (m_sidecars.empty())
        return;
    m_firstSidecar.assign(size_t(store.Count()), -1);
    std::vector<qint32> lastSidecar(size_t(store.Count()), -1);
    const auto take = [&](const RawKey& key, FileId row, bool wholeName) {
        const auto found = firstOfStem.constFind(key);
        if (found == firstOfStem.cend())
            return;
        for (qint32 s = *found; s >= 0; s = m_sidecars[size_t(s)].Next) {
            Sidecar& sidecar = m_sidecars[size_t(s)];
            if (sidecar.Of != kNoFile) {
                sidecar.AlsoMatches.push_back(row);
                continue;
            }
            sidecar.Of = row;
            sidecar.WholeName = wholeName;
            // The row's own list keeps the sidecars in the store's order.
            if (lastSidecar[row] < 0)
                m_firstSidecar[row] = s;
            else
                m_sidecars[size_t(lastSidecar[row])].NextOfRow = s;
            lastSidecar[row] = s;
        }
    };
    for (int row = 1; row < grid.Rows(); ++row) {
        const FileId f = grid.FileAt(row);
        if (!names.CanHaveSidecars(f))
            continue;
        const RawKey whole = names.Whole(f);
        const RawKey base = names.Base(f);
        take(whole, f, true);
        if (base != whole)
            take(base, f, false);
    }
}

void TogetherPlan::Complete(PlanMade& made)
{
    if (m_leaderOf.isEmpty() && m_firstSidecar.empty())
        return;
    const CFiles& ruled = made.Plan;
    CFiles plan;
    std::vector<qint32> with;
    with.reserve(m_checked.size());
    // Each checked row in its order: the rule's name, or its group's.
    std::vector<qint32> positionOfRuled(size_t(ruled.Count()) + 1, 0);
    QHash<FileId, qint32> leaderPosition;
    qint32 q = 0;
    for (const FileId f : m_checked) {
        if (const FileId leader = m_leaderOf.value(f, kNoFile); leader != kNoFile) {
            const qint32 lp = leaderPosition.value(leader);
            const QString newName
                = newBaseOf(m_store.Name(leader), plan.NewFile(lp)) + dottedExtensionOf(m_store.Name(f));
            plan.Add(f, newName);
            with.push_back(lp);
            continue;
        }
        if (++q > ruled.Count())
            return; // the rule named fewer files than it was given: the plan stays the rule's
        plan.Add(f, ruled.NewFile(q));
        with.push_back(0);
        positionOfRuled[size_t(q)] = plan.Count();
        if (!m_leaderOf.isEmpty())
            leaderPosition.insert(f, plan.Count());
    }
    for (auto& [position, reason] : made.Faults)
        if (position >= 1 && position <= ruled.Count())
            position = positionOfRuled[size_t(position)];
    // Then the sidecars, each after its file's records, named after it.
    const qint32 rows = plan.Count();
    for (qint32 p = 1; p <= rows && !m_firstSidecar.empty(); ++p) {
        qint32 s = m_firstSidecar[plan.File(p)];
        if (s < 0)
            continue;
        const QString ownerOld = m_store.Name(plan.File(p));
        const QString ownerNew = plan.NewFile(p);
        for (; s >= 0; s = m_sidecars[size_t(s)].NextOfRow) {
            const Sidecar& sidecar = m_sidecars[size_t(s)];
            const QString name = m_store.Name(sidecar.File);
            const QString newName = sidecar.WholeName
                ? ownerNew + name.mid(ownerOld.size())
                : newBaseOf(ownerOld, ownerNew) + name.mid(baseOf(ownerOld).size());
            if (newName == name)
                continue;
            plan.Add(sidecar.File, newName);
            with.push_back(p);
            ++m_sidecarRecords;
        }
    }
    made.Plan = std::move(plan);
    if (std::all_of(with.cbegin(), with.cend(), [](qint32 w) { return w == 0; }))
        return;
    m_bound.Sidecar.assign(with.size(), false);
    std::fill(m_bound.Sidecar.begin() + rows, m_bound.Sidecar.end(), true);
    m_bound.With = std::move(with);
}

void TogetherPlan::AddNotes(QHash<FileId, QString>& notes) const
{
    const auto note = [&notes](FileId f, const QString& line) {
        QString& text = notes[f];
        text = text.isEmpty() ? line : text + QLatin1Char('\n') + line;
    };
    if (!m_leaderOf.isEmpty()) {
        const QString takes = QCoreApplication::translate(
            "Sidecars", "Takes its new base name from %1, the first of its name in the list.");
        for (auto follower = m_leaderOf.cbegin(); follower != m_leaderOf.cend(); ++follower)
            note(follower.key(), takes.arg(m_store.Name(follower.value())));
    }
    SidecarCountTexts counts;
    for (FileId row = 0; row < FileId(m_firstSidecar.size()); ++row) {
        if (m_firstSidecar[row] < 0)
            continue;
        // Named in the listing's order.
        std::vector<FileId> files;
        for (qint32 s = m_firstSidecar[row]; s >= 0; s = m_sidecars[size_t(s)].NextOfRow)
            files.push_back(m_sidecars[size_t(s)].File);
        std::sort(files.begin(), files.end());
        QStringList names;
        for (const FileId f : files)
            names << m_store.Name(f);
        note(row, counts.Of(names.size()) + QStringLiteral(": ") + names.join(QStringLiteral(", ")));
        // A sidecar that would go with another row too goes with this one,
        // the first: both rows say so.
        for (qint32 s = m_firstSidecar[row]; s >= 0; s = m_sidecars[size_t(s)].NextOfRow) {
            const Sidecar& sidecar = m_sidecars[size_t(s)];
            if (sidecar.AlsoMatches.empty())
                continue;
            const QString name = m_store.Name(sidecar.File);
            QStringList others;
            for (const FileId other : sidecar.AlsoMatches) {
                others << m_store.Name(other);
                note(other,
                    QCoreApplication::translate("Sidecars", "%1 goes with %2, the first of its files in the list.")
                        .arg(name, m_store.Name(row)));
            }
            note(row,
                QCoreApplication::translate(
                    "Sidecars", "%1 also matches %2: it goes with this file, the first in the list.")
                    .arg(name, others.join(QStringLiteral(", "))));
        }
    }
}

QString SidecarPreviewText(qint64 sidecars)
{
    if (sidecars <= 0)
        return QString();
    return QLatin1Char(' ')
        + QCoreApplication::translate("Sidecars", "%n sidecar file(s) move with their files.", nullptr, int(sidecars));
}

void HoldBackTogether(const ConflictReport& check, std::vector<RecordOutcome>& known)
{
    const BoundRecords& bound = check.Bound;
    if (bound.Empty() || bound.With.size() != known.size())
        return;
    // A few passes reach a whole group: sidecar, its file, the group's first.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t r = 0; r < known.size(); ++r) {
            const qint32 w = bound.With[r];
            if (w <= 0)
                continue;
            RecordOutcome& mine = known[r];
            RecordOutcome& theirs = known[size_t(w - 1)];
            if (mine == RecordOutcome::Blocked && theirs == RecordOutcome::NotTried) {
                theirs = RecordOutcome::Blocked;
                changed = true;
            } else if (theirs == RecordOutcome::Blocked && mine == RecordOutcome::NotTried) {
                mine = RecordOutcome::Blocked;
                changed = true;
            }
        }
    }
}

std::vector<qint32> SidecarRecordsOf(const ConflictReport& check)
{
    const BoundRecords& bound = check.Bound;
    std::vector<qint32> of;
    if (bound.Empty() || std::find(bound.Sidecar.cbegin(), bound.Sidecar.cend(), true) == bound.Sidecar.cend())
        return of;
    of.assign(bound.With.size(), CommandReport::kRow);
    for (size_t r = 0; r < of.size(); ++r)
        if (bound.Sidecar[r])
            of[r] = bound.With[r] - 1;
    return of;
}

void ShowSidecarFailures(const CommandReport& report, const FileStore& store, FileGridModel& grid)
{
    if (report.SidecarOf.empty())
        return;
    const bool undo = report.Kind == BatchKind::Undo;
    FileGridModel::BatchUpdate batch(grid);
    for (qint32 r = 0; r < qint32(report.Outcomes.size()); ++r) {
        if (report.Outcomes[size_t(r)] != RecordOutcome::Failed || !report.IsSidecar(r))
            continue;
        const qint32 of = report.SidecarOf[size_t(r)];
        const FileId sidecar = report.Files[size_t(r)];
        if (of < 0 || sidecar == kNoFile || !store.Has(sidecar))
            continue;
        const FileId file = report.Files[size_t(of)];
        const int row = grid.RowOf(file);
        if (row <= 0)
            continue;
        const QString why = QCoreApplication::translate("Sidecars", "sidecar %1: %2")
                                .arg(store.Name(sidecar), report.Reasons.value(r));
        const QString before = grid.OutcomeReason(row);
        grid.SetNewNameCell(file,
            undo ? FileGridModel::NewNameCell::UndoError : FileGridModel::NewNameCell::RenameError,
            before.isEmpty() ? why : before + QLatin1Char('\n') + why);
    }
}
