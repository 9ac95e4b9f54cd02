// The command line over what the user picked, run as a script runs it (no
// display): `torvane --rule-set NAME [--apply] FILE...` over files of two
// folders prints each by its path below the folder they share and renames
// each folder's files as a batch of its own, one command of the history;
// `--folders` renames the folder's sub-folders as rows of their own.

#include "common/tempfolder.h"
#include "workflow/history/historymodel.h"
#include "workflow/history/journal.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    int exitCode = -1;
    QStringList out;
    QString err;
};

// The program copied beside a Settings folder of its own with one rule set,
// "P": the prefix "p_".
class Program {
public:
    Program()
    {
        QDir(m_app.path()).mkdir(u"Settings"_s);
        QFile::copy(QStringLiteral(TORVANE_EXE), m_app.path() + u"/torvane"_s);
        QFile sets(m_app.path() + u"/Settings/RuleSets.ini"_s);
        if (sets.open(QIODevice::WriteOnly))
            sets.write("[P]\nTab=PrefixSuffix\nSaved=2026-12-25T09:00:00.000Z\ntxtPrefix=\"p_\"\n");
    }
    Run Start(const QStringList& arguments, const QString& folder)
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
        env.insert(u"LANGUAGE"_s, QString());
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(folder);
        program.start(m_app.path() + u"/torvane"_s, arguments);
        Run run;
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
            return run;
        run.exitCode = program.exitCode();
        run.out = QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        run.err = QString::fromUtf8(program.readAllStandardError());
        return run;
    }
    // The history beside the portable copy's settings.
    QString HistoryPath() const { return m_app.path() + u"/Settings/history.sqlite3"_s; }

private:
    QTemporaryDir m_app;
};

// Every entry below folder ("sub/" for a folder), sorted.
QStringList tree(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out << path.mid(folder.size()) + (QFileInfo(path).isDir() ? u"/"_s : QString());
    }
    out.sort();
    return out;
}

const QStringList kTree
    = {u"one/a.txt"_s, u"one/b.txt"_s, u"two/deep/c.txt"_s, u"three/d.txt"_s, u"three/sub/e.txt"_s, u"three/sub2/"_s};

} // namespace

class TestCliItems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void preview_data();
    void preview();
    void apply_data();
    void apply();
};

void TestCliItems::preview_data()
{
    QTest::addColumn<QStringList>("arguments"); // paths relative to the fixture
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("files-of-two-folders") << QStringList {u"one/a.txt"_s,
        u"two/deep/c.txt"_s} << QStringList {u"one/a.txt\tone/p_a.txt"_s, u"two/deep/c.txt\ttwo/deep/p_c.txt"_s};
    // Files of one folder: only they, by their names.
    QTest::newRow("files-of-one-folder") << QStringList {u"one/b.txt"_s} << QStringList {u"b.txt\tp_b.txt"_s};
    QTest::newRow("a-folder-and-a-file") << QStringList {u"three"_s, u"one/b.txt"_s}
                                         << QStringList {u"three/d.txt\tthree/p_d.txt"_s, u"one/b.txt\tone/p_b.txt"_s};
    QTest::newRow("folders/sub-folders-as-rows") << QStringList {
        u"--folders"_s, u"three"_s} << QStringList {u"d.txt\tp_d.txt"_s, u"sub\tp_sub"_s, u"sub2\tp_sub2"_s};
    QTest::newRow("folders/a-folder-among-files-is-a-row") << QStringList {u"--folders"_s, u"three/sub"_s,
        u"one/a.txt"_s} << QStringList {u"three/sub\tthree/p_sub"_s, u"one/a.txt\tone/p_a.txt"_s};
}

void TestCliItems::preview()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    TempFolder root;
    for (const QString& path : kTree)
        QVERIFY(path.endsWith(u'/') ? root.AddFolder(path)
                                    : root.AddFolder(QFileInfo(path).path()) && root.AddFileWithText(path, "x"));
    Program program;
    const Run run = program.Start(QStringList {u"--rule-set"_s, u"P"_s} + arguments, root.Path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, lines);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(tree(root.Path()),
        (QStringList {u"one/"_s, u"one/a.txt"_s, u"one/b.txt"_s, u"three/"_s, u"three/d.txt"_s, u"three/sub/"_s,
            u"three/sub/e.txt"_s, u"three/sub2/"_s, u"two/"_s, u"two/deep/"_s, u"two/deep/c.txt"_s}));
}

void TestCliItems::apply_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("batches"); // of the one command in the history
    QTest::newRow("files-of-two-folders")
        << QStringList {u"one/a.txt"_s, u"two/deep/c.txt"_s}
        << QStringList {u"one/"_s, u"one/b.txt"_s, u"one/p_a.txt"_s, u"three/"_s, u"three/d.txt"_s, u"three/sub/"_s,
               u"three/sub/e.txt"_s, u"three/sub2/"_s, u"two/"_s, u"two/deep/"_s, u"two/deep/p_c.txt"_s}
        << 2;
    // The folder's files first, then its sub-folders, the files inside
    // them kept.
    QTest::newRow("folders") << QStringList {u"--folders"_s, u"three"_s}
                             << QStringList {u"one/"_s, u"one/a.txt"_s, u"one/b.txt"_s, u"three/"_s, u"three/p_d.txt"_s,
                                    u"three/p_sub/"_s, u"three/p_sub/e.txt"_s, u"three/p_sub2/"_s, u"two/"_s,
                                    u"two/deep/"_s, u"two/deep/c.txt"_s}
                             << 2;
}

void TestCliItems::apply()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, after);
    QFETCH(int, batches);
    TempFolder root;
    for (const QString& path : kTree)
        QVERIFY(path.endsWith(u'/') ? root.AddFolder(path)
                                    : root.AddFolder(QFileInfo(path).path()) && root.AddFileWithText(path, "x"));
    Program program;
    const Run run = program.Start(QStringList {u"--rule-set"_s, u"P"_s, u"--apply"_s} + arguments, root.Path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(tree(root.Path()), after);
    Journal journal;
    QVERIFY(journal.Open(program.HistoryPath()));
    const std::vector<BatchSummary> entries = GroupCommands(journal.Batches());
    QCOMPARE(int(entries.size()), 1);
    QCOMPARE(int(entries.front().Members.size()), batches);
    QCOMPARE(entries.front().Header.Origin, kOriginCommandLine);
}

QTEST_GUILESS_MAIN(TestCliItems)
#include "tst_cli_items.moc"
