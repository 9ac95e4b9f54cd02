// Random rename maps through the real Apply and Undo, checked against the
// disk: every file holds unique content, so where each content sits tells
// what happened to its file.
//
// The test command fixes the seed and the number of cases
// (TORVANE_PROPERTY_SEED, TORVANE_PROPERTY_CASES), so it gives the same
// verdict on the same code. To hunt, set TORVANE_PROPERTY_SECONDS: cases then
// run that long from a random seed, printed first so a failure can be
// replayed with TORVANE_PROPERTY_SEED and TORVANE_PROPERTY_CASES.

#include "common/workflowbench.h"

#include <QElapsedTimer>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <dirent.h>

namespace {

// Every entry of a folder, hidden ones included: raw name -> content.
QMap<QByteArray, QByteArray> ReadFolder(const QString& folder)
{
    QMap<QByteArray, QByteArray> out;
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return out;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        QFile f(QFile::decodeName(path + '/' + name));
        out.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArrayLiteral("<not a file>"));
    }
    ::closedir(dir);
    return out;
}

// One random case: files, the records of the plan in row order, and the
// names of files that the grid does not list (hidden) or the plan leaves out.
struct Case {
    QStringList listed; // sorted as the grid lists them
    QStringList hidden;
    QHash<QString, QString> target; // old name -> planned name, for the files in the plan
};

class Generator {
public:
    explicit Generator(quint64 seed)
        : m_rng(seed)
    {
    }

    Case Make()
    {
        Case c;
        const bool large = m_rng.bounded(20) == 0; // now and then a batch with cycles up to 1000 long
        const int fileCount = large ? 1000 + m_rng.bounded(200) : 1 + m_rng.bounded(40);
        QSet<QString> used;
        QStringList names;
        while (names.size() < fileCount) {
            const QString n = FreshName(used);
            names << n;
        }
        for (int h = m_rng.bounded(3); h > 0; --h) {
            QString n = QLatin1Char('.') + FreshName(used);
            c.hidden << n;
        }
        QStringList pool = names;
        std::shuffle(pool.begin(), pool.end(), m_rng);
        qsizetype at = 0;
        const auto take = [&](qsizetype k) {
            QStringList out = pool.mid(at, k);
            at += out.size();
            return out;
        };
        const auto someOutside = [&]() -> QString {
            // A name held by a file outside the plan: a hidden file, or a
            // listed file that no record renames (chosen from the end of the pool).
            if (!c.hidden.isEmpty() && m_rng.bounded(3) == 0)
                return c.hidden.at(m_rng.bounded(int(c.hidden.size())));
            return pool.last();
        };
        while (at < pool.size() - 1) {
            const qsizetype left = pool.size() - 1 - at; // the last name of the pool stays unplanned
            switch (m_rng.bounded(10)) {
            case 0:
            case 1: { // a cycle; in a large case, one through most of the files
                const qsizetype k = large ? std::min<qsizetype>(left, 2 + m_rng.bounded(1000))
                                          : std::min<qsizetype>(left, 2 + m_rng.bounded(6));
                const QStringList m = take(k);
                for (qsizetype i = 0; i < m.size(); ++i)
                    c.target.insert(m.at(i), m.at((i + 1) % m.size()));
                break;
            }
            case 2: { // a swap
                const QStringList m = take(std::min<qsizetype>(left, 2));
                c.target.insert(m.first(), m.last());
                c.target.insert(m.last(), m.first());
                break;
            }
            case 3:
            case 4: { // a chain onto a fresh name, or onto one that stays taken
                const QStringList m = take(std::min<qsizetype>(left, 1 + m_rng.bounded(large ? 300 : 6)));
                for (qsizetype i = 0; i + 1 < m.size(); ++i)
                    c.target.insert(m.at(i), m.at(i + 1));
                c.target.insert(m.last(), m_rng.bounded(4) == 0 ? someOutside() : FreshName(used));
                break;
            }
            case 5: { // many onto one: a fresh name or a member's own name
                const QStringList m = take(std::min<qsizetype>(left, 2 + m_rng.bounded(3)));
                const QString onto = m_rng.bounded(2) == 0 ? FreshName(used) : m.at(m_rng.bounded(int(m.size())));
                for (const QString& n : m)
                    c.target.insert(n, onto);
                break;
            }
            case 6: { // a name that cannot be a file name, or a hidden one
                static const QStringList bad {QString(), QStringLiteral("."), QStringLiteral(".."),
                    QStringLiteral("a/b"), QStringLiteral("../up"), QString(256, QLatin1Char('L')),
                    QStringLiteral(".now-hidden")};
                const QString n = take(1).first();
                QString to = bad.at(m_rng.bounded(int(bad.size())));
                if (to == QStringLiteral(".now-hidden"))
                    to = QLatin1Char('.') + FreshName(used);
                c.target.insert(n, to);
                break;
            }
            case 7: { // kept as it is
                const QString n = take(1).first();
                c.target.insert(n, n);
                break;
            }
            default: { // a plain rename onto a fresh name
                const QString n = take(1).first();
                c.target.insert(n, FreshName(used));
                break;
            }
            }
        }
        names.sort();
        c.listed = names;
        return c;
    }

private:
    QString FreshName(QSet<QString>& used)
    {
        static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789_-";
        for (;;) {
            QString n;
            const int length = 1 + m_rng.bounded(6);
            for (int i = 0; i < length; ++i)
                n += QLatin1Char(alphabet[m_rng.bounded(int(sizeof(alphabet) - 1))]);
            if (m_rng.bounded(2) == 0)
                n += QStringLiteral(".dat");
            if (!used.contains(n)) {
                used.insert(n);
                return n;
            }
        }
    }

    QRandomGenerator64 m_rng;
};

quint64 EnvNumber(const char* name, quint64 fallback)
{
    bool ok = false;
    const quint64 v = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? v : fallback;
}

} // namespace

class TestBatchProperty : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void applyAndUndoKeepEveryContent();

private:
    // "" when the case held; otherwise what went wrong.
    static QString RunCase(const Case& c, int index);
};

QString TestBatchProperty::RunCase(const Case& c, int index)
{
    WorkflowBench b;
    QHash<QByteArray, QString> nameOf; // content -> the name it started under
    const auto write = [&](const QString& name) {
        const QByteArray content = QByteArrayLiteral("case ") + QByteArray::number(index) + " file " + name.toUtf8();
        QFile f(b.work + name);
        nameOf.insert(content, name);
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    };
    for (const QString& n : c.listed + c.hidden)
        if (!write(n))
            return QStringLiteral("cannot create ") + n;
    if (!b.LoadAndCheckAll() || b.grid.Rows() != c.listed.size() + 1)
        return QStringLiteral("the grid does not list the files");

    // The plan as a preview makes it: the planned files checked, named by a
    // list of their new names, top to bottom.
    QStringList lines;
    for (int row = 1; row < b.grid.Rows(); ++row) {
        const QString name = b.grid.TextMatrix(row, FileGridModel::ColFileName);
        const auto it = c.target.constFind(name);
        b.grid.SetCheckState(row, it == c.target.cend() ? FileGridModel::Unchecked : FileGridModel::Checked);
        if (it != c.target.cend())
            lines << it.value();
    }
    b.Preview(ListArgs {lines, true});
    qint32 conflicts = 0;
    QHash<QString, bool> blocked;
    for (int row = 1; row < b.grid.Rows(); ++row) {
        if (!b.grid.IsRowChecked(row))
            continue;
        const bool marked = b.grid.ConflictLevelOf(row) == FileGridModel::ConflictLevel::Blocks;
        blocked.insert(b.grid.TextMatrix(row, FileGridModel::ColFileName), marked);
        conflicts += marked;
    }
    // A plan whose every change is blocked (a line naming a folder keeps its
    // file's name) leaves nothing to apply, and nothing to ask.
    const bool applicable = b.view.applyEnabled;
    b.ask.answers = {Prompter::Answer::Yes};
    b.Apply();
    if (conflicts > 0 && applicable && b.ask.messages.size() != 1)
        return QStringLiteral("Apply did not ask about the conflicts");

    // After Apply: every content under its planned name, or under its old
    // name when its row was marked; nothing missing, doubled or left behind.
    const QMap<QByteArray, QByteArray> applied = ReadFolder(b.work);
    QHash<QString, QByteArray> expected; // name -> content
    for (auto it = nameOf.cbegin(); it != nameOf.cend(); ++it) {
        const QString& old = it.value();
        const auto planned = c.target.constFind(old);
        const bool moves = planned != c.target.cend() && !blocked.value(old);
        expected.insert(moves ? planned.value() : old, it.key());
    }
    if (expected.size() != nameOf.size())
        return QStringLiteral("two unmarked records end under one name");
    if (applied.size() != expected.size())
        return QStringLiteral("after Apply the folder holds %1 entries, not %2")
            .arg(applied.size())
            .arg(expected.size());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (applied.value(EncodeFileName(it.key())) != it.value())
            return QStringLiteral("after Apply \"%1\" does not hold \"%2\"")
                .arg(it.key(), QString::fromUtf8(it.value()));
    // Each row shows the name its file has now, and says whether it moved; a
    // plan that renames nothing is not applied and keeps showing its names.
    const bool nothing = !applicable;
    for (int row = 1; row < b.grid.Rows(); ++row) {
        const QString& old = c.listed.at(row - 1);
        const auto planned = c.target.constFind(old);
        if (planned == c.target.cend())
            continue;
        const bool moves = !blocked.value(old) && !nothing;
        const QString status = b.grid.TextMatrix(row, FileGridModel::ColNewFileName);
        const QString shown = b.grid.TextMatrix(row, FileGridModel::ColFileName);
        if (nothing) {
            if (shown != old)
                return QStringLiteral("row %1 (%2) shows \"%3\" after an Apply with nothing to do")
                    .arg(row)
                    .arg(old, shown);
            continue;
        }
        // A new name equal to the old one is no rename.
        const QString wanted = planned.value() == old ? QStringLiteral("Unchanged")
            : moves                                   ? QStringLiteral("Rename File (OK)")
                                                      : QStringLiteral("Rename File (Error)");
        if (status != wanted || shown != (moves ? planned.value() : old))
            return QStringLiteral("row %1 (%2) shows \"%3\", \"%4\"").arg(row).arg(old, shown, status);
    }

    b.Undo();
    const QMap<QByteArray, QByteArray> undone = ReadFolder(b.work);
    if (undone.size() != nameOf.size())
        return QStringLiteral("after Undo the folder holds %1 entries, not %2").arg(undone.size()).arg(nameOf.size());
    for (auto it = nameOf.cbegin(); it != nameOf.cend(); ++it)
        if (undone.value(EncodeFileName(it.value())) != it.key())
            return QStringLiteral("after Undo \"%1\" does not hold its own content").arg(it.value());
    return QString();
}

void TestBatchProperty::applyAndUndoKeepEveryContent()
{
    const quint64 hunt = EnvNumber("TORVANE_PROPERTY_SECONDS", 0);
    const quint64 seed = hunt > 0 && qEnvironmentVariableIsEmpty("TORVANE_PROPERTY_SEED")
        ? QRandomGenerator::system()->generate64()
        : EnvNumber("TORVANE_PROPERTY_SEED", 1);
    const quint64 cases = EnvNumber("TORVANE_PROPERTY_CASES", 100);
    qInfo("seed %llu, %s", static_cast<unsigned long long>(seed),
        hunt > 0 ? qPrintable(QStringLiteral("for %1 s").arg(hunt))
                 : qPrintable(QStringLiteral("%1 cases").arg(cases)));

    Generator gen(seed);
    QElapsedTimer clock;
    clock.start();
    int index = 0;
    while (hunt > 0 ? quint64(clock.elapsed()) < hunt * 1000 : quint64(index) < cases) {
        const Case c = gen.Make();
        const QString fault = RunCase(c, index);
        if (!fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, case %2 (%3 files, %4 planned): %5")
                                 .arg(seed)
                                 .arg(index)
                                 .arg(c.listed.size())
                                 .arg(c.target.size())
                                 .arg(fault)));
        ++index;
    }
    qInfo("%d cases held", index);
}

QTEST_GUILESS_MAIN(TestBatchProperty)
#include "tst_batch_property.moc"
