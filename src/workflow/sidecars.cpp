#include "workflow/sidecars.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

#include "rules/names.h"
#include "settings/globalsettings.h"

#include <utility>

namespace {

// A name in one folder of the store: where a file and what it goes with meet.
using FolderName = std::pair<qint32, QString>;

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

class SidecarNames {
public:
    explicit SidecarNames(const QStringList& extensions)
        : m_extensions(extensions.cbegin(), extensions.cend())
    {
    }
    // The name without its sidecar extension ("IMG_1" of "IMG_1.XMP"); ""
    // when it has no sidecar extension.
    QString StemOf(const QString& name) const
    {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot <= 0 || !m_extensions.contains(name.mid(dot + 1).toCaseFolded()))
            return QString();
        return name.left(dot);
    }
    bool IsSidecarName(const QString& name) const { return !StemOf(name).isEmpty(); }

private:
    QSet<QString> m_extensions;
};

// A file a sidecar can go with: no folder, and no sidecar itself.
bool canHaveSidecars(const FileStore& store, FileId id, const SidecarNames& names)
{
    return store.Kind(id) != FileKind::Folder && !names.IsSidecarName(store.Name(id));
}

QString sidecarCountText(qsizetype count)
{
    // "+1 sidecar", "+2 sidecars": the English singular is its own text.
    return count == 1 ? QCoreApplication::translate("Sidecars", "+1 sidecar")
                      : QCoreApplication::translate("Sidecars", "+%n sidecars", nullptr, int(count));
}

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
    std::vector<bool> hidden(n, false);
    if (options.RenameSidecars) {
        const SidecarNames names(options.SidecarExtensions);
        // Every name a sidecar may be made of: each possible file's whole
        // name and its base name.
        QSet<FolderName> owners;
        for (FileId id = 0; id < n; ++id) {
            if (!canHaveSidecars(store, id, names))
                continue;
            const QString name = store.Name(id);
            owners.insert({store.FolderOf(id), name});
            owners.insert({store.FolderOf(id), baseOf(name)});
        }
        for (FileId id = 0; id < n; ++id) {
            if (store.Kind(id) == FileKind::Folder)
                continue;
            const QString stem = names.StemOf(store.Name(id));
            if (!stem.isEmpty() && owners.contains({store.FolderOf(id), stem})) {
                hidden[id] = true;
                arranged.Hidden.push_back(id);
            }
        }
    }
    if (options.KeepPairsTogether) {
        // A group is two files or more of one base name in one folder.
        QHash<FolderName, qint32> members;
        const auto keyOf = [&](FileId id) { return FolderName {store.FolderOf(id), baseOf(store.Name(id))}; };
        for (FileId id = 0; id < n; ++id)
            if (!hidden[id] && store.Kind(id) != FileKind::Folder)
                ++members[keyOf(id)];
        QHash<FolderName, qint32> groupOf;
        arranged.CheckGroup.assign(n, -1);
        for (FileId id = 0; id < n; ++id) {
            if (hidden[id] || store.Kind(id) == FileKind::Folder)
                continue;
            const FolderName key = keyOf(id);
            if (members.value(key) < 2)
                continue;
            const auto group = groupOf.constFind(key);
            arranged.CheckGroup[id] = group != groupOf.cend() ? *group : *groupOf.insert(key, qint32(groupOf.size()));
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
    if (m_pairs) {
        // The first checked file of a base name leads its group.
        QHash<FolderName, FileId> leaders;
        for (const FileId f : checked) {
            if (store.Kind(f) == FileKind::Folder) {
                m_named.push_back(f);
                continue;
            }
            const FolderName key {store.FolderOf(f), baseOf(store.Name(f))};
            if (const auto leader = leaders.constFind(key); leader != leaders.cend()) {
                m_leaderOf.insert(f, *leader);
            } else {
                leaders.insert(key, f);
                m_named.push_back(f);
            }
        }
    }
    if (!options.RenameSidecars)
        return;
    // The rows a sidecar may go with, by the names it may be made of, in the
    // grid's order: the first row is the one it goes with.
    const SidecarNames names(options.SidecarExtensions);
    QHash<FolderName, FileId> first;
    QHash<FolderName, std::vector<FileId>> later;
    const auto add = [&](const FolderName& key, FileId f) {
        if (const auto found = first.constFind(key); found == first.cend())
            first.insert(key, f);
        else
            later[key].push_back(f);
    };
    for (int row = 1; row < grid.Rows(); ++row) {
        const FileId f = grid.FileAt(row);
        if (!canHaveSidecars(store, f, names))
            continue;
        const QString name = store.Name(f);
        add({store.FolderOf(f), name}, f);
        if (const QString base = baseOf(name); base != name)
            add({store.FolderOf(f), base}, f);
    }
    if (first.isEmpty())
        return;
    for (FileId id = 0; id < FileId(store.Count()); ++id) {
        if (grid.RowOf(id) > 0 || store.Kind(id) == FileKind::Folder)
            continue;
        const QString stem = names.StemOf(store.Name(id));
        if (stem.isEmpty())
            continue;
        const FolderName key {store.FolderOf(id), stem};
        const auto of = first.constFind(key);
        if (of == first.cend())
            continue;
        Sidecar sidecar;
        sidecar.File = id;
        sidecar.Of = *of;
        sidecar.WholeName = store.Name(*of) == stem;
        sidecar.AlsoMatches = later.value(key);
        m_sidecarsOf[sidecar.Of].push_back(qint32(m_sidecars.size()));
        m_sidecars.push_back(std::move(sidecar));
    }
}

void TogetherPlan::Complete(PlanMade& made)
{
    if (m_leaderOf.isEmpty() && m_sidecarsOf.isEmpty())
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
        leaderPosition.insert(f, plan.Count());
    }
    for (auto& [position, reason] : made.Faults)
        if (position >= 1 && position <= ruled.Count())
            position = positionOfRuled[size_t(position)];
    // Then the sidecars, each after its file's records, named after it.
    const qint32 rows = plan.Count();
    for (qint32 p = 1; p <= rows; ++p) {
        const auto of = m_sidecarsOf.constFind(plan.File(p));
        if (of == m_sidecarsOf.cend())
            continue;
        const QString ownerOld = m_store.Name(plan.File(p));
        const QString ownerNew = plan.NewFile(p);
        for (const qint32 s : *of) {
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
    for (auto follower = m_leaderOf.cbegin(); follower != m_leaderOf.cend(); ++follower)
        note(follower.key(),
            QCoreApplication::translate(
                "Sidecars", "Takes its new base name from %1, the first of its name in the list.")
                .arg(m_store.Name(follower.value())));
    for (auto of = m_sidecarsOf.cbegin(); of != m_sidecarsOf.cend(); ++of) {
        QStringList names;
        for (const qint32 s : of.value())
            names << m_store.Name(m_sidecars[size_t(s)].File);
        note(of.key(), sidecarCountText(names.size()) + QStringLiteral(": ") + names.join(QStringLiteral(", ")));
        // A sidecar that would go with another row too goes with this one,
        // the first: both rows say so.
        for (const qint32 s : of.value()) {
            const Sidecar& sidecar = m_sidecars[size_t(s)];
            if (sidecar.AlsoMatches.empty())
                continue;
            const QString name = m_store.Name(sidecar.File);
            QStringList others;
            for (const FileId other : sidecar.AlsoMatches) {
                others << m_store.Name(other);
                note(other,
                    QCoreApplication::translate("Sidecars", "%1 goes with %2, the first of its files in the list.")
                        .arg(name, m_store.Name(of.key())));
            }
            note(of.key(),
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
