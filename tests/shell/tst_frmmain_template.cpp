// The "Template" tab through the real main window: its controls, the
// "Insert Token" menu, Reset, a preview from the files' own tags with the
// rows that lack one blocked, and a template that does not parse.

#include "common/audiofixture.h"
#include "common/jpegfixture.h"
#include "frmmainfixture.h"

#include "rules/names.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

QStringList newNames(const MainWindowFixture& f)
{
    QStringList out;
    for (int r = 1; r < f.Grid().Rows(); ++r)
        out << f.Grid().TextMatrix(r, FileGridModel::ColNewFileName);
    return out;
}

void typeTemplate(const MainWindowFixture& f, const QString& text)
{
    f.Box("txtTemplate")->clear();
    QTest::keyClicks(f.Box("txtTemplate"), text);
}

QAction* tokenAction(const MainWindowFixture& f, const QString& token)
{
    for (QAction* action : f.Find<QPushButton>("cmdInsertToken")->menu()->actions()) {
        if (action->data().toString() == token)
            return action;
    }
    return nullptr;
}

} // namespace

class TestFrmMainTemplate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void tabAndControls()
    {
        MainWindowFixture f;
        f.Start({u"a.jpg"_s});
        auto* tabs = f.Find<QTabWidget>("tabFN");
        QCOMPARE(tabs->tabText(6), u"Template"_s);
        QCOMPARE(tabs->widget(6)->objectName(), u"fmeTab6"_s);
        QVERIFY(f.window->SelectTab(u"Template"_s));
        QCOMPARE(f.Box("txtTemplate")->accessibleName(), u"Template"_s);
        QCOMPARE(f.Text("txtTemplate"), QString());
        auto* insert = f.Find<QPushButton>("cmdInsertToken");
        QCOMPARE(insert->text(), u"&Insert Token"_s);
        QStringList tokens;
        for (const QAction* action : insert->menu()->actions())
            tokens << action->data().toString();
        QCOMPARE(tokens,
            (QStringList {u"[Name]"_s, u"[Name:1,3]"_s, u"[Ext]"_s, u"[Folder]"_s, u"[N:1,1,3]"_s,
                u"[N:1,1,3,folder]"_s, u"[N:1,1,3,name]"_s, u"[Modified:YYYY-MM-DD]"_s, u"[Taken:YYYY-MM-DD]"_s,
                u"[Taken?Modified:YYYY-MM-DD]"_s, u"[Make]"_s, u"[Camera]"_s, u"[Width]"_s, u"[Height]"_s,
                u"[Artist]"_s, u"[Album]"_s, u"[Title]"_s, u"[Artist?Title]"_s, u"[Genre]"_s, u"[Year]"_s,
                u"[Track:2]"_s, u"[Disc]"_s}));
    }

    void insertTokenAtCursorAndReset()
    {
        MainWindowFixture f;
        f.Start({u"a.jpg"_s, u"b.jpg"_s});
        QVERIFY(f.window->SelectTab(u"Template"_s));
        typeTemplate(f, u"x - [Name]"_s);
        f.Box("txtTemplate")->setCursorPosition(1);
        QAction* counter = tokenAction(f, u"[N:1,1,3]"_s);
        QVERIFY(counter);
        counter->trigger();
        QCOMPARE(f.Text("txtTemplate"), u"x[N:1,1,3] - [Name]"_s);
        QCOMPARE(f.Box("txtTemplate")->cursorPosition(), 10);
        f.Click("cmdPreview");
        QCOMPARE(f.prompter.messages.size(), 0);
        QCOMPARE(newNames(f), (QStringList {u"x001 - a.jpg"_s, u"x002 - b.jpg"_s}));
        f.Click("cmdReset");
        QCOMPARE(f.Text("txtTemplate"), QString());
    }

    // Each token's line says what it makes, and what it makes for the first
    // checked row; the syntax line links to the help page.
    void tokenMenuShowsExamplesOfTheFirstCheckedRow()
    {
        MainWindowFixture f;
        QVERIFY(MakeTaggedAudio(f.folder, u"b.mp3"_s, AudioKind::Mp3Id3v2,
            AudioTags {u"AC&DC"_s, u"Live"_s, u"Intro"_s, u"Pop"_s, 2001, 1, {}}));
        f.Start({u"a.jpg"_s});
        QVERIFY(f.window->SelectTab(u"Template"_s));
        QMenu* menu = f.Find<QPushButton>("cmdInsertToken")->menu();
        const auto lineOf = [&](const QString& token) {
            QAction* action = tokenAction(f, token);
            return action ? action->text() : QString();
        };
        // The first row (a.jpg) is not checked: b.mp3 is the first checked.
        f.Grid().SetCheckState(1, 2);
        Q_EMIT menu->aboutToShow();
        QCOMPARE(lineOf(u"[Name]"_s), u"[Name] \u2014 the old name without its extension: b"_s);
        QCOMPARE(
            lineOf(u"[Ext]"_s), u"[Ext] \u2014 the old extension; with it the template makes the whole name: mp3"_s);
        QCOMPARE(lineOf(u"[N:1,1,3]"_s), u"[N:1,1,3] \u2014 a counter from 1 in steps of 1, 3 digits: 001"_s);
        QCOMPARE(lineOf(u"[Artist]"_s), u"[Artist] \u2014 the artist of a song: AC&&DC"_s);
        QCOMPARE(lineOf(u"[Artist?Title]"_s), u"[Artist?Title] \u2014 the artist, else the title: AC&&DC"_s);
        QCOMPARE(lineOf(u"[Taken:YYYY-MM-DD]"_s),
            u"[Taken:YYYY-MM-DD] \u2014 the date a photo was taken (no date taken in this file)"_s);
        QCOMPARE(lineOf(u"[Folder]"_s),
            u"[Folder] \u2014 the name of the file's folder: "_s + QDir(f.folder.Path()).dirName());
        // With no row checked the lines say only what each token makes.
        f.Grid().SetCheckState(2, 2);
        Q_EMIT menu->aboutToShow();
        QCOMPARE(lineOf(u"[Artist]"_s), u"[Artist] \u2014 the artist of a song"_s);

        auto* syntax = f.Find<QLabel>("lblTemplateSyntax");
        QVERIFY(syntax->isVisible());
        QVERIFY(syntax->text().contains(u"<a href=\"rule-template.html\">"_s));
        QSignalSpy help(f.window.get(), &frmMain::HelpPageRequested);
        Q_EMIT syntax->linkActivated(u"rule-template.html"_s);
        QCOMPARE(help.size(), 1);
        QCOMPARE(help.front().front().toString(), u"rule-template.html"_s);
    }

    void musicFromTags()
    {
        MainWindowFixture f;
        QVERIFY(MakeTaggedAudio(f.folder, u"a.mp3"_s, AudioKind::Mp3Id3v2,
            AudioTags {u"Kraftband"_s, u"Live"_s, u"Intro"_s, u"Pop"_s, 2001, 1, {}}));
        QVERIFY(MakeTaggedAudio(f.folder, u"b.flac"_s, AudioKind::Flac,
            AudioTags {u"Kraftband"_s, u"Live"_s, u"Ørsted/Outro"_s, u"Pop"_s, 2001, 12, {}}));
        QVERIFY(f.folder.AddFileWithText(u"c.mp3"_s, "no music in here"));
        f.Start({});
        QVERIFY(f.window->SelectTab(u"Template"_s));
        typeTemplate(f, u"[Track:2] - [Title]"_s);
        f.Click("cmdPreview");
        QCOMPARE(f.prompter.messages.size(), 0);
        QCOMPARE(newNames(f), (QStringList {u"01 - Intro.mp3"_s, u"12 - Ørsted_Outro.flac"_s, u"c.mp3"_s}));
        QCOMPARE(f.Grid().ConflictLevelOf(3), FileGridModel::ConflictLevel::Blocks);
        QCOMPARE(f.Grid().ConflictReason(3), u"no Track tag in this file"_s);
        QCOMPARE(f.window->PanelText(u"Conflicts"_s), u"1 conflict(s)"_s);

        // Apply renames the two others once the user agrees, and Undo puts them back.
        f.prompter.answers = {Prompter::Answer::Yes};
        f.Click("cmdApply");
        QCOMPARE(f.folder.Names(), (QStringList {u"01 - Intro.mp3"_s, u"12 - Ørsted_Outro.flac"_s, u"c.mp3"_s}));
        f.Click("cmdUndo");
        QCOMPARE(f.folder.Names(), (QStringList {u"a.mp3"_s, u"b.flac"_s, u"c.mp3"_s}));
    }

    void photosByDateTaken()
    {
        MainWindowFixture f;
        QVERIFY(MakeJpeg(f.folder, u"DSC_0001.JPG"_s, {u"Exif.Photo.DateTimeOriginal Ascii 2023:07:14 10:15:32"_s}));
        QVERIFY(MakeJpeg(f.folder, u"DSC_0002.JPG"_s));
        f.Start({});
        QVERIFY(f.window->SelectTab(u"Template"_s));
        typeTemplate(f, u"[Taken:YYYY-MM-DD]_[Name]"_s);
        f.Click("cmdPreview");
        QCOMPARE(newNames(f), (QStringList {u"2023-07-14_DSC_0001.JPG"_s, u"DSC_0002.JPG"_s}));
        QCOMPARE(f.Grid().ConflictReason(2), u"no date taken in this file"_s);
    }

    void lastDotAndIncludeExtension()
    {
        // As the preference leaves it after loading: every name splits at its last dot.
        struct LastDot {
            LastDot() { SetExtensionAtLastDot(true); }
            ~LastDot() { SetExtensionAtLastDot(false); }
        };
        MainWindowFixture f;
        {
            const LastDot lastDot;
            f.Start({u"Screenshot at 10.15.32.png"_s, u"src.tar.gz"_s});
            QCOMPARE(f.Grid().TextMatrix(1, FileGridModel::ColExtension), u"png"_s);
            QCOMPARE(f.Grid().TextMatrix(2, FileGridModel::ColExtension), u"tar.gz"_s);
            QVERIFY(f.window->SelectTab(u"Template"_s));
            typeTemplate(f, u"[Name]-[Ext]"_s);
            f.Click("cmdPreview");
            // With [Ext] the template makes the whole name.
            QCOMPARE(newNames(f), (QStringList {u"Screenshot at 10.15.32-png"_s, u"src-tar.gz"_s}));
        }

        // "Include Extension" searches the whole name.
        QVERIFY(f.window->SelectTab(u"ReplaceRemove"_s));
        QTest::keyClicks(f.Box("txtReplaceThis"), u".tar.gz"_s);
        QTest::keyClicks(f.Box("txtReplaceWith"), u".tgz"_s);
        f.Click("cmdPreview");
        QCOMPARE(newNames(f).at(1), u"src.tar.gz"_s);
        f.Find<QCheckBox>("chkIncludeExtension")->click();
        f.Click("cmdPreview");
        QCOMPARE(newNames(f).at(1), u"src.tgz"_s);
    }

    void badTemplateFailsThePreview()
    {
        MainWindowFixture f;
        f.Start({u"a.jpg"_s});
        QVERIFY(f.window->SelectTab(u"Template"_s));
        typeTemplate(f, u"[N]"_s);
        f.Click("cmdPreview");
        QVERIFY(f.Find<QWidget>("cmdApply")->isEnabled());
        typeTemplate(f, u"[Title] [Artst]"_s);
        f.prompter.messages.clear();
        f.Click("cmdPreview");
        QCOMPARE(
            f.prompter.LastText(), u"Unable to generate new file name.\r\n\r\nUnknown token [Artst] at position 9."_s);
        QVERIFY(!f.Find<QWidget>("cmdApply")->isEnabled());
        // An empty template is asked for, as the other rules ask for their text.
        f.Box("txtTemplate")->clear();
        f.prompter.messages.clear();
        f.Click("cmdPreview");
        QCOMPARE(f.prompter.LastText(), u"Template must be entered."_s);
    }
};

QTEST_MAIN(TestFrmMainTemplate)
#include "tst_frmmain_template.moc"
