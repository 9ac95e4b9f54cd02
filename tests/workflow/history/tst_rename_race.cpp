// Another program puts a folder or another file in a listed file's place
// inside that file's rename step, between the batch's check of the name and
// the rename itself (a preloaded hook on renameat2, renameat and linkat; see
// raceshim.cpp). A folder is never renamed: the kernel refuses the batch's
// thread to move one. A file is renamed in the listed file's place, then
// found under the new name by the check after the batch, renamed back
// where its name is free, and its move fails with why; nothing is counted
// as renamed that was not. Where Landlock is forbidden (a sandbox), each file
// is looked at right before its rename as before, and the check after the
// batch also renames back a folder moved in that window.
#include "common/tempfolder.h"
#include "common/testplace.h"
#include "workflow/history/journal.h"

#include <QProcess>
#include <QtTest>

namespace {

struct Case {
    QStringList files; // each holding its own name
    QStringList plan; // "old>new"
    QString takenName; // the listed name another program takes
};

const Case kPlain {{u"a"_qs, u"m"_qs}, {u"a>a2"_qs, u"m>m2"_qs}, u"a"_qs};
const Case kChain {{u"c1"_qs, u"c2"_qs, u"c3"_qs}, {u"c1>c2"_qs, u"c2>c3"_qs, u"c3>c4"_qs}, u"c1"_qs};
// The exchange's first name is y (the planner takes the pair from the last move).
const Case kExchange {{u"x"_qs, u"y"_qs}, {u"x>y"_qs, u"y>x"_qs}, u"y"_qs};
// Parks r, then q>r (the step raced), p>q, and the parked file to p.
const Case kCycle {{u"p"_qs, u"q"_qs, u"r"_qs}, {u"p>q"_qs, u"q>r"_qs, u"r>p"_qs}, u"q"_qs};

const QString kFolderNow = u"failed: a folder now has this name"_qs;
const QString kPutBack = u"failed: another file took this name during the rename; it was renamed back to this name"_qs;
QString keptNewName(const QString& name)
{
    return u"failed: another file took this name during the rename; it keeps the new name "_qs + name
        + u", this name being taken"_qs;
}

// Every entry as "name=content", a folder as "name/" and its entries below.
QStringList disk(const QString& folder)
{
    QStringList out;
    const QDir dir(folder);
    for (const QFileInfo& entry :
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.isDir()) {
            out << entry.fileName() + u'/';
            for (const QString& inner : disk(entry.filePath() + u'/'))
                out << entry.fileName() + u'/' + inner;
            continue;
        }
        QFile f(entry.filePath());
        f.open(QIODevice::ReadOnly);
        out << entry.fileName() + u'=' + QString::fromUtf8(f.readAll());
    }
    return out;
}

} // namespace

class tst_RenameRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void takenInsideTheStep_data();
    void takenInsideTheStep();
};

void tst_RenameRace::takenInsideTheStep_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("landlockForbidden");
    QTest::addColumn<QString>("arrangement");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("plan");
    QTest::addColumn<QString>("takenName");
    QTest::addColumn<QString>("put"); // what takes it: "folder" or "file"
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<int>("renamed"); // as counted and journaled
    QTest::addColumn<QStringList>("after");

    const auto add
        = [](const QByteArray& name, const QString& place, bool forbidden, const QString& arrangement, const Case& c,
              const QString& put, const QStringList& outcomes, int renamed, const QStringList& after) {
              QTest::newRow(name.constData()) << place << forbidden << arrangement << c.files << c.plan << c.takenName
                                              << put << outcomes << renamed << after;
          };
    struct Place {
        const char* name;
        QString kind;
        QString arrangement;
    };
    for (const Place& p : {Place {"tmpfs", u"shm"_qs, u"landlock+fresh-reads"_qs},
             Place {"ext4", u"local"_qs, u"landlock+fresh-reads"_qs}, Place {"bindfs", u"bindfs"_qs, u"landlock"_qs}}) {
        const auto row
            = [&](const char* what) { return (QLatin1String(p.name) + u'/' + QLatin1String(what)).toUtf8(); };
        add(row("plain/a folder is never renamed"), p.kind, false, p.arrangement, kPlain, u"folder"_qs,
            {u"a>a2 "_qs + kFolderNow, u"m>m2 renamed"_qs}, 1,
            {u"a/"_qs, u"a/inside=kept"_qs, u"a.aside=a"_qs, u"m2=m"_qs});
        add(row("plain/a file is renamed back"), p.kind, false, p.arrangement, kPlain, u"file"_qs,
            {u"a>a2 "_qs + kPutBack, u"m>m2 renamed"_qs}, 1, {u"a=stranger"_qs, u"a.aside=a"_qs, u"m2=m"_qs});
        add(row("chain/a folder is never renamed"), p.kind, false, p.arrangement, kChain, u"folder"_qs,
            {u"c1>c2 "_qs + kFolderNow, u"c2>c3 renamed"_qs, u"c3>c4 renamed"_qs}, 2,
            {u"c1/"_qs, u"c1/inside=kept"_qs, u"c1.aside=c1"_qs, u"c3=c2"_qs, u"c4=c3"_qs});
        add(row("chain/a file is renamed back"), p.kind, false, p.arrangement, kChain, u"file"_qs,
            {u"c1>c2 "_qs + kPutBack, u"c2>c3 renamed"_qs, u"c3>c4 renamed"_qs}, 2,
            {u"c1=stranger"_qs, u"c1.aside=c1"_qs, u"c3=c2"_qs, u"c4=c3"_qs});
        add(row("exchange/a folder is never renamed"), p.kind, false, p.arrangement, kExchange, u"folder"_qs,
            {u"x>y "_qs + kFolderNow, u"y>x "_qs + kFolderNow}, 0,
            {u"x=x"_qs, u"y/"_qs, u"y/inside=kept"_qs, u"y.aside=y"_qs});
        if (p.kind != u"bindfs"_qs)
            add(row("exchange/a file keeps the new name its own being taken"), p.kind, false, p.arrangement, kExchange,
                u"file"_qs, {u"x>y renamed"_qs, u"y>x "_qs + keptNewName(u"x"_qs)}, 1,
                {u"x=stranger"_qs, u"y=x"_qs, u"y.aside=y"_qs});
        else // no exchange: the parked file is looked at before it is unparked, and the pair turned back
            add(row("exchange/a file is found parked and the pair turned back"), p.kind, false, p.arrangement,
                kExchange, u"file"_qs,
                {u"x>y failed: another file now has this name"_qs, u"y>x failed: another file now has this name"_qs}, 0,
                {u"x=x"_qs, u"y=stranger"_qs, u"y.aside=y"_qs});
        add(row("cycle/a folder is never renamed"), p.kind, false, p.arrangement, kCycle, u"folder"_qs,
            {u"p>q "_qs + kFolderNow, u"q>r "_qs + kFolderNow, u"r>p "_qs + kFolderNow}, 0,
            {u"p=p"_qs, u"q/"_qs, u"q/inside=kept"_qs, u"q.aside=q"_qs, u"r=r"_qs});
        add(row("cycle/a file keeps the new name its own being taken"), p.kind, false, p.arrangement, kCycle,
            u"file"_qs, {u"p>q renamed"_qs, u"q>r "_qs + keptNewName(u"r"_qs), u"r>p renamed"_qs}, 2,
            {u"p=r"_qs, u"q=p"_qs, u"q.aside=q"_qs, u"r=stranger"_qs});
    }
    // Without Landlock the window between the look and the rename is open;
    // the check after the batch closes what went through it.
    add("no-landlock/plain/a folder renamed in the window is renamed back", u"local"_qs, true, u"status-calls"_qs,
        kPlain, u"folder"_qs,
        {u"a>a2 failed: a folder took this name during the rename; it was renamed back to this name"_qs,
            u"m>m2 renamed"_qs},
        1, {u"a/"_qs, u"a/inside=kept"_qs, u"a.aside=a"_qs, u"m2=m"_qs});
    add("no-landlock/cycle/a folder renamed in the window keeps the new name its own being taken", u"local"_qs, true,
        u"status-calls"_qs, kCycle, u"folder"_qs,
        {u"p>q renamed"_qs,
            u"q>r failed: a folder took this name during the rename; it keeps the new name r, this name being taken"_qs,
            u"r>p renamed"_qs},
        2, {u"p=r"_qs, u"q=p"_qs, u"q.aside=q"_qs, u"r/"_qs, u"r/inside=kept"_qs});
    add("no-landlock/chain/a file is renamed back", u"local"_qs, true, u"status-calls"_qs, kChain, u"file"_qs,
        {u"c1>c2 "_qs + kPutBack, u"c2>c3 renamed"_qs, u"c3>c4 renamed"_qs}, 2,
        {u"c1=stranger"_qs, u"c1.aside=c1"_qs, u"c3=c2"_qs, u"c4=c3"_qs});
}

void tst_RenameRace::takenInsideTheStep()
{
    QFETCH(QString, place);
    QFETCH(bool, landlockForbidden);
    QFETCH(QString, arrangement);
    QFETCH(QStringList, files);
    QFETCH(QStringList, plan);
    QFETCH(QString, takenName);
    QFETCH(QString, put);
    QFETCH(QStringList, outcomes);
    QFETCH(int, renamed);
    QFETCH(QStringList, after);

    TestPlace where;
    if (const QString reason = where.Prepare(place); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    const QString folder = where.Fresh();
    for (const QString& name : files) {
        QFile f(folder + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(name.toUtf8()), name.toUtf8().size());
    }
    TempFolder state;
    TempFolder planFolder;
    QByteArray lines;
    for (const QString& move : plan)
        lines += move.toUtf8().replace('>', '\t') + '\n';
    QVERIFY(planFolder.AddFileWithText(u"plan"_qs, lines));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"LD_PRELOAD"_qs, QStringLiteral(RACE_SHIM));
    env.insert(u"XDG_STATE_HOME"_qs, state.Path());
    env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    env.insert(u"TORVANE_RACE_NAME"_qs, takenName);
    env.insert(u"TORVANE_RACE_PUT"_qs, put);
    if (place == u"bindfs"_qs)
        env.insert(u"TORVANE_RACE_SKIP_EXCHANGE"_qs, u"1"_qs); // no exchange there: the park is the step
    if (landlockForbidden)
        env.insert(u"TORVANE_RACE_NO_LANDLOCK"_qs, u"1"_qs);
    env.remove(u"TORVANE_BATCH_ARRANGEMENT"_qs);
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(RACE_CHILD), {folder, planFolder.PathOf(u"plan"_qs)});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
    QStringList printed = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(!printed.isEmpty());
    QCOMPARE(printed.takeFirst(), arrangement);
    QCOMPARE(printed, outcomes);
    QCOMPARE(disk(folder), after);

    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    Journal journal;
    QVERIFY(journal.Open(Journal::DefaultPath()));
    const std::vector<BatchSummary> batches = journal.Batches();
    QCOMPARE(batches.size(), size_t(1));
    QCOMPARE(batches.front().Ending, u"Finished"_qs);
    QCOMPARE(batches.front().Renamed, qint64(renamed));
    QCOMPARE(batches.front().Failed, qint64(plan.size() - renamed));
}

QTEST_GUILESS_MAIN(tst_RenameRace)
#include "tst_rename_race.moc"
