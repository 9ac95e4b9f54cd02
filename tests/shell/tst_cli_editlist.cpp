// --edit and --names as a user or a script runs them: the program copied into
// a folder of its own with a Settings folder (its settings and history are
// there), no display, and for --edit a scripted editor that records what it
// was given and saves the lines each test wants.

#include "common/rawnames.h"
#include "common/scriptedprompter.h"
#include "common/tempfolder.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/historyundo.h"
#include "workflow/history/journal.h"

#include <QProcess>
#include <QtTest>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The editor: records its arguments, the mode and owner of the file and the
// mode of its folder, and the text it was given; saves the text of "wanted"
// as a new file renamed over the old one (as some editors save) and ends
// with the status in "status".
const char kEditor[] = R"sh(#!/bin/sh
PATH=/usr/bin:/bin
here=$(dirname "$0")
for file; do :; done
basename "$0" > "$here/ran"
printf '%s\n' "$@" > "$here/args"
stat -c '%a %u' "$file" > "$here/modes"
stat -c '%a' "$(dirname "$file")" >> "$here/modes"
cat "$file" > "$here/seen"
cp "$here/wanted" "$file.new" && mv "$file.new" "$file"
exit "$(cat "$here/status")"
)sh";

class Program {
public:
    Program()
    {
        QVERIFY(m_app.isValid() && m_tools.isValid());
        QVERIFY(QDir(m_app.path()).mkdir(u"Settings"_s));
        QVERIFY(QFile::copy(QStringLiteral(TORVANE_EXE), m_app.path() + u"/torvane"_s));
        QVERIFY(AddEditor(u"edit-names"_s));
        QVERIFY(SetEditorSaves("", 0));
    }
    // Another copy of the editor under name, beside the first.
    bool AddEditor(const QString& name) const
    {
        QFile editor(m_tools.path() + u'/' + name);
        return editor.open(QIODevice::WriteOnly) && editor.write(kEditor) == qint64(sizeof kEditor - 1)
            && editor.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool SetEditorSaves(const QByteArray& wanted, int status) const
    {
        return write(u"wanted"_s, wanted) && write(u"status"_s, QByteArray::number(status));
    }
    // What the editor recorded.
    QByteArray Recorded(const QString& what) const
    {
        QFile file(m_tools.path() + u'/' + what);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString Tools() const { return m_tools.path(); }
    // VISUAL as a user sets it: the editor with arguments of its own.
    QString Visual() const { return m_tools.path() + u"/edit-names --flag 'two words'"_s; }
    QString HistoryPath() const { return m_app.path() + u"/Settings/history.sqlite3"_s; }

    Run Start(const QStringList& arguments, const QHash<QString, QString>& environment = {},
        const QByteArray& input = QByteArray()) const
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VISUAL", "EDITOR"})
            env.remove(QString::fromLatin1(name));
        for (auto it = environment.cbegin(); it != environment.cend(); ++it)
            env.insert(it.key(), it.value());
        program.setProcessEnvironment(env);
        program.start(m_app.path() + u"/torvane"_s, arguments);
        Run run;
        if (!program.waitForStarted(60000))
            return run;
        program.write(input);
        program.closeWriteChannel();
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
            return run;
        run.exitCode = program.exitCode();
        run.out = program.readAllStandardOutput();
        run.err = program.readAllStandardError();
        return run;
    }

private:
    bool write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(m_tools.path() + u'/' + name);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }
    QTemporaryDir m_app;
    QTemporaryDir m_tools;
};

// Every entry of folder as "name=contents", by the names' own bytes, sorted.
QList<QByteArray> disk(const QString& folder)
{
    QList<QByteArray> out;
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return out;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        QByteArray contents(256, '\0');
        const int fd = ::open(QByteArray(path + '/' + name).constData(), O_RDONLY);
        const ssize_t got = fd < 0 ? 0 : ::read(fd, contents.data(), size_t(contents.size()));
        if (fd >= 0)
            ::close(fd);
        out.append(name + '=' + contents.left(got > 0 ? got : 0));
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end());
    return out;
}

const QList<QByteArray> kFiles {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"};

} // namespace

class TestCliEditList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void edit_data();
    void edit();
    void editEscapesNamesAndUndoesTheEscapes();
    void editNamesOnlyTheFilesGiven();
    void editWaitsForTheWindowAfterABatchCutOff();
    void editorComesFromTheEnvironment_data();
    void editorComesFromTheEnvironment();
    void namesFromAFileOrStandardInput();
    void namesOfAnotherCountRenameNothing_data();
    void namesOfAnotherCountRenameNothing();
};

// a.txt ... e.txt, each holding its own name, listed in that order.
void TestCliEditList::edit_data()
{
    QTest::addColumn<QByteArray>("saved"); // what the editor saves
    QTest::addColumn<int>("status"); // the editor's
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // EDITOR stands for $VISUAL
    QTest::addColumn<QList<QByteArray>>("after"); // name=contents
    const QList<QByteArray> untouched {"a.txt=a.txt", "b.txt=b.txt", "c.txt=c.txt", "d.txt=d.txt", "e.txt=e.txt"};

    QTest::newRow("rotation/a-cycle-of-three-and-a-swap")
        << QByteArray("b.txt\nc.txt\na.txt\ne.txt\nd.txt\n") << 0 << 0
        << QByteArray("5 file(s) renamed successfully.\n") << QByteArray()
        << QList<QByteArray> {"a.txt=c.txt", "b.txt=a.txt", "c.txt=b.txt", "d.txt=e.txt", "e.txt=d.txt"};
    QTest::newRow("rotation/one-cycle-of-all-with-crlf-line-ends")
        << QByteArray("e.txt\r\na.txt\r\nb.txt\r\nc.txt\r\nd.txt\r\n") << 0 << 0
        << QByteArray("5 file(s) renamed successfully.\n") << QByteArray()
        << QList<QByteArray> {"a.txt=b.txt", "b.txt=c.txt", "c.txt=d.txt", "d.txt=e.txt", "e.txt=a.txt"};
    QTest::newRow("unchanged") << QByteArray("a.txt\nb.txt\nc.txt\nd.txt\ne.txt\n") << 0 << 0
                               << QByteArray("Nothing to rename.\n") << QByteArray() << untouched;
    // The rule's own reason keeps that file's name; the others are renamed.
    QTest::newRow("emptied-line") << QByteArray("a.txt\n\nc.txt\nd.txt\nx.txt\n") << 0 << 1
                                  << QByteArray(
                                         "1 file(s) renamed successfully. 3 file(s) unchanged. 1 file(s) skipped.\n")
                                  << QByteArray()
                                  << QList<QByteArray> {
                                         "a.txt=a.txt", "b.txt=b.txt", "c.txt=c.txt", "d.txt=d.txt", "x.txt=e.txt"};
    QTest::newRow("deleted-line") << QByteArray("b.txt\nc.txt\nd.txt\ne.txt\n") << 0 << 2 << QByteArray()
                                  << QByteArray("torvane: 4 line(s) for 5 file(s); nothing was renamed\n") << untouched;
    QTest::newRow("added-line") << QByteArray("b.txt\na.txt\nc.txt\nd.txt\ne.txt\nf.txt\n") << 0 << 2 << QByteArray()
                                << QByteArray("torvane: 6 line(s) for 5 file(s); nothing was renamed\n") << untouched;
    QTest::newRow("duplicate-line")
        << QByteArray("a.txt\nc.txt\nc.txt\nd.txt\ne.txt\n") << 0 << 2 << QByteArray()
        << QByteArray("torvane: lines 2 and 3 of the edited list hold the same name; nothing was renamed\n")
        << untouched;
    QTest::newRow("escape-that-is-none")
        << QByteArray("b.txt\na\\q.txt\nc.txt\nd.txt\ne.txt\n") << 0 << 2 << QByteArray()
        << QByteArray("torvane: line 2 of the edited list cannot be unescaped; nothing was renamed\n") << untouched;
    QTest::newRow("editor-fails") << QByteArray("b.txt\nc.txt\na.txt\ne.txt\nd.txt\n") << 3 << 2 << QByteArray()
                                  << QByteArray(
                                         "torvane: the editor 'EDITOR' ended with status 3; nothing was renamed\n")
                                  << untouched;
}

void TestCliEditList::edit()
{
    QFETCH(QByteArray, saved);
    QFETCH(int, status);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(QList<QByteArray>, after);
    TempFolder folder;
    for (const QByteArray& name : kFiles)
        QVERIFY(AddRawFile(folder.Path(), name));
    const QList<QByteArray> before = disk(folder.Path());
    Program program;
    QVERIFY(program.SetEditorSaves(saved, status));

    const Run run = program.Start({u"--edit"_s, folder.Path()}, {{u"VISUAL"_s, program.Visual()}});
    QCOMPARE(run.err, QByteArray(err).replace("EDITOR", program.Visual().toUtf8()));
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(disk(folder.Path()), after);

    // The editor got the names, one a line, in a file of the user's own, as
    // one argument after its own; the file and its folder are gone.
    QCOMPARE(program.Recorded(u"seen"_s), QByteArray("a.txt\nb.txt\nc.txt\nd.txt\ne.txt\n"));
    const QList<QByteArray> arguments = program.Recorded(u"args"_s).split('\n');
    QCOMPARE(arguments.size(), qsizetype(4));
    QCOMPARE(arguments.mid(0, 2), (QList<QByteArray> {"--flag", "two words"}));
    QCOMPARE(program.Recorded(u"modes"_s), "600 " + QByteArray::number(::getuid()) + "\n700\n");
    const QString list = QFile::decodeName(arguments.at(2));
    QVERIFY2(list.startsWith(QDir::tempPath() + u"/torvane-edit-"_s), qPrintable(list));
    QVERIFY(!QFileInfo::exists(list));
    QVERIFY(!QFileInfo::exists(QFileInfo(list).path()));

    // A change made is one batch of the history, which puts it back.
    Journal journal;
    QVERIFY(journal.Open(program.HistoryPath()));
    const std::vector<BatchSummary> batches = journal.Batches();
    if (after == before || exitCode == 2) {
        QVERIFY(batches.empty());
        return;
    }
    QCOMPARE(batches.size(), size_t(1));
    QCOMPARE(batches[0].Header.Kind, BatchKind::EditList);
    QCOMPARE(BatchKindText(batches[0].Header.Kind), u"Edit list"_s);
    QCOMPARE(batches[0].Header.Origin, u"Command line"_s);
    BatchJournal history(journal);
    ScriptedPrompter ask;
    const UndoReport undone = UndoHistoryBatch(history, ask, batches[0].Id);
    QVERIFY2(undone.Ran, qPrintable(undone.Refusal));
    QCOMPARE(disk(folder.Path()), before);
}

// A name with a line break and one with a byte that is not UTF-8 are one
// line each, escaped as the command line prints them; the escapes the user
// writes become the bytes of the new names.
void TestCliEditList::editEscapesNamesAndUndoesTheEscapes()
{
    TempFolder folder;
    for (const QByteArray& name : {QByteArray("bad\xfe.txt"), QByteArray("line\nbreak.txt"), QByteArray("plain.txt")})
        QVERIFY(AddRawFile(folder.Path(), name));
    Program program;
    QVERIFY(program.SetEditorSaves("bad\\xfd.txt\ntwo\\nlines\\t\\\\.txt\nplain.txt\n", 0));
    const Run run = program.Start({u"--edit"_s, folder.Path()}, {{u"VISUAL"_s, program.Visual()}});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray("2 file(s) renamed successfully. 1 file(s) unchanged.\n"));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(program.Recorded(u"seen"_s), QByteArray("bad\\xfe.txt\nline\\nbreak.txt\nplain.txt\n"));
    QCOMPARE(disk(folder.Path()),
        (QList<QByteArray> {"bad\xfd.txt=bad\xfe.txt", "plain.txt=plain.txt", "two\nlines\t\\.txt=line\nbreak.txt"}));

    // Edited back, the names are what they were: the escapes go both ways.
    QVERIFY(program.SetEditorSaves("bad\\xfe.txt\nplain.txt\nline\\nbreak.txt\n", 0));
    const Run back = program.Start({u"--edit"_s, folder.Path()}, {{u"VISUAL"_s, program.Visual()}});
    QCOMPARE(back.out, QByteArray("2 file(s) renamed successfully. 1 file(s) unchanged.\n"));
    QCOMPARE(program.Recorded(u"seen"_s), QByteArray("bad\\xfd.txt\nplain.txt\ntwo\\nlines\\t\\\\.txt\n"));
    QCOMPARE(disk(folder.Path()),
        (QList<QByteArray> {"bad\xfe.txt=bad\xfe.txt", "line\nbreak.txt=line\nbreak.txt", "plain.txt=plain.txt"}));
}

// FILE...: only those files are in the list, in the listing order.
void TestCliEditList::editNamesOnlyTheFilesGiven()
{
    TempFolder folder;
    for (const QByteArray& name : kFiles)
        QVERIFY(AddRawFile(folder.Path(), name));
    Program program;
    QVERIFY(program.SetEditorSaves("d.txt\nb.txt\n", 0));
    const Run run = program.Start(
        {u"--edit"_s, folder.PathOf(u"d.txt"_s), folder.PathOf(u"b.txt"_s)}, {{u"VISUAL"_s, program.Visual()}});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray("2 file(s) renamed successfully.\n"));
    QCOMPARE(program.Recorded(u"seen"_s), QByteArray("b.txt\nd.txt\n"));
    QCOMPARE(disk(folder.Path()),
        (QList<QByteArray> {"a.txt=a.txt", "b.txt=d.txt", "c.txt=c.txt", "d.txt=b.txt", "e.txt=e.txt"}));
}

// A batch cut off in an earlier run is the window's to undo or keep: --edit
// says so before the editor opens, and renames nothing.
void TestCliEditList::editWaitsForTheWindowAfterABatchCutOff()
{
    TempFolder folder;
    for (const QByteArray& name : {QByteArray("a.txt"), QByteArray("b.txt")})
        QVERIFY(AddRawFile(folder.Path(), name));
    Program program;
    {
        ScriptedPrompter prompter;
        Journal earlier;
        QVERIFY(earlier.Open(program.HistoryPath()));
        BatchJournal run(earlier);
        run.StartCommand();
        QCOMPARE(run.Begin(prompter, BatchKind::Apply, u"PrefixSuffix"_s, folder.Path(),
                     {JournalStep {u"b.txt"_s, u"xb.txt"_s, {}}, JournalStep {u"a.txt"_s, u"xa.txt"_s, {}}}),
            BatchJournal::Go::WithHistory);
        QVERIFY(QFile::rename(folder.PathOf(u"b.txt"_s), folder.PathOf(u"xb.txt"_s)));
    }
    QVERIFY(program.SetEditorSaves("b.txt\nx.txt\n", 0));
    const Run run = program.Start({u"--edit"_s, folder.Path()}, {{u"VISUAL"_s, program.Visual()}});
    QCOMPARE(run.err,
        u"torvane: The last rename in %1 stopped after 1 of 2 files. Start the program to undo or keep it.\n"_s
            .arg(folder.Path())
            .toUtf8());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(program.Recorded(u"ran"_s), QByteArray());
    QCOMPARE(disk(folder.Path()), (QList<QByteArray> {"a.txt=a.txt", "xb.txt=b.txt"}));
}

void TestCliEditList::editorComesFromTheEnvironment_data()
{
    QTest::addColumn<QString>("visual"); // "-": unset
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QStringList>("onPath"); // the editors the PATH has
    QTest::addColumn<QByteArray>("ran");
    const QStringList both {u"editor"_s, u"vi"_s};
    QTest::newRow("visual-first") << u"visual-one"_s << u"editor-one"_s << both << QByteArray("visual-one\n");
    QTest::newRow("empty-visual-is-unset") << u""_s << u"editor-one"_s << both << QByteArray("editor-one\n");
    QTest::newRow("blank-editor-is-unset") << u"-"_s << u"  "_s << both << QByteArray("editor\n");
    QTest::newRow("editor-of-the-system") << u"-"_s << u"-"_s << both << QByteArray("editor\n");
    QTest::newRow("vi-last") << u"-"_s << u"-"_s << QStringList {u"vi"_s} << QByteArray("vi\n");
    QTest::newRow("quoted-words") << u"'visual one' \"--a b\" c\\ d"_s << u"-"_s << both << QByteArray("visual one\n");
}

void TestCliEditList::editorComesFromTheEnvironment()
{
    QFETCH(QString, visual);
    QFETCH(QString, editor);
    QFETCH(QStringList, onPath);
    QFETCH(QByteArray, ran);
    TempFolder folder;
    QVERIFY(AddRawFile(folder.Path(), "a.txt"));
    Program program;
    for (const QString& name : QStringList {u"visual one"_s, u"visual-one"_s, u"editor-one"_s} + onPath)
        QVERIFY(program.AddEditor(name));
    QVERIFY(program.SetEditorSaves("a.txt\n", 0));
    QHash<QString, QString> environment {{u"PATH"_s, program.Tools()}};
    if (visual != u"-")
        environment.insert(u"VISUAL"_s, visual);
    if (editor != u"-")
        environment.insert(u"EDITOR"_s, editor);
    const Run run = program.Start({u"--edit"_s, folder.Path()}, environment);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray("Nothing to rename.\n"));
    QCOMPARE(program.Recorded(u"ran"_s), ran);
}

void TestCliEditList::namesFromAFileOrStandardInput()
{
    TempFolder folder;
    for (const QByteArray& name : {QByteArray("a.txt"), QByteArray("b.jpg"), QByteArray("c")})
        QVERIFY(AddRawFile(folder.Path(), name));
    TempFolder lists;
    QVERIFY(lists.AddFileWithText(u"names.txt"_s, "Intro\nCover\nNotes\n"));
    Program program;

    // Previewed as --rule-set prints it: each line is a new base name.
    const Run preview = program.Start({u"--names"_s, lists.PathOf(u"names.txt"_s), folder.Path()});
    QCOMPARE(preview.err, QByteArray());
    QCOMPARE(preview.out, QByteArray("a.txt\tIntro.txt\nb.jpg\tCover.jpg\nc\tNotes\n"));
    QCOMPARE(preview.exitCode, 0);
    QCOMPARE(disk(folder.Path()), (QList<QByteArray> {"a.txt=a.txt", "b.jpg=b.jpg", "c=c"}));

    // Applied from standard input, into the history.
    const Run applied = program.Start({u"--names"_s, u"-"_s, u"--apply"_s, folder.Path()}, {}, "Intro\nCover\nNotes\n");
    QCOMPARE(applied.err, QByteArray());
    QCOMPARE(applied.out, QByteArray("3 file(s) renamed successfully.\n"));
    QCOMPARE(applied.exitCode, 0);
    QCOMPARE(disk(folder.Path()), (QList<QByteArray> {"Cover.jpg=b.jpg", "Intro.txt=a.txt", "Notes=c"}));
    Journal journal;
    QVERIFY(journal.Open(program.HistoryPath()));
    QCOMPARE(journal.Batches().size(), size_t(1));
    QCOMPARE(journal.Batches().front().Header.Kind, BatchKind::Apply);
    QCOMPARE(journal.Batches().front().Header.RuleTab, u"List"_s);
}

void TestCliEditList::namesOfAnotherCountRenameNothing_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("apply");
    QTest::addColumn<QByteArray>("err");
    const QByteArray shortList("torvane: 2 line(s) for 3 file(s); nothing was renamed\n");
    const QByteArray longList("torvane: 4 line(s) for 3 file(s); nothing was renamed\n");
    QTest::newRow("short/preview") << QByteArray("x\ny\n") << false << shortList;
    QTest::newRow("short/apply") << QByteArray("x\ny\n") << true << shortList;
    QTest::newRow("long/apply") << QByteArray("w\nx\ny\nz\n") << true << longList;
    QTest::newRow("empty/apply") << QByteArray() << true
                                 << QByteArray("torvane: 0 line(s) for 3 file(s); nothing was renamed\n");
}

void TestCliEditList::namesOfAnotherCountRenameNothing()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, apply);
    QFETCH(QByteArray, err);
    TempFolder folder;
    for (const QByteArray& name : {QByteArray("a.txt"), QByteArray("b.txt"), QByteArray("c.txt")})
        QVERIFY(AddRawFile(folder.Path(), name));
    const QList<QByteArray> before = disk(folder.Path());
    Program program;
    QStringList arguments {u"--names"_s, u"-"_s};
    if (apply)
        arguments << u"--apply"_s;
    const Run run = program.Start(arguments << folder.Path(), {}, list);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(disk(folder.Path()), before);
}

QTEST_MAIN(TestCliEditList)
#include "tst_cli_editlist.moc"
