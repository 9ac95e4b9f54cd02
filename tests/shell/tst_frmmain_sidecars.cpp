// The window with sidecars and pairs turned on in Preferences: the grid
// lists its rows anew, a key press on one row of a pair checks both, and the
// preview, Apply and Undo move the sidecar with its file.
#include "frmmainfixture.h"

#include "shell/filegridview.h"

#include <QCheckBox>
#include <QDialog>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestFrmMainSidecars : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void turnedOnInPreferences_sidecarFollowsPairMovesAsOne();
};

void TestFrmMainSidecars::turnedOnInPreferences_sidecarFollowsPairMovesAsOne()
{
    MainWindowFixture f;
    f.settings.SidecarExtensions = u"xmp;pp3;dop;aae;thm"_s;
    f.Start({u"IMG_1.CR2"_s, u"IMG_1.JPG"_s, u"IMG_1.xmp"_s, u"IMG_2.CR2"_s});
    QCOMPARE(f.Names(), u"IMG_1.CR2,IMG_1.JPG,IMG_1.xmp,IMG_2.CR2"_s);

    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QCheckBox*>(u"chkRenameSidecars"_s)->click();
        dialog->findChild<QCheckBox*>(u"chkKeepPairsTogether"_s)->click();
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(u"cmdOK"_s), Qt::LeftButton);
        answered = true;
    });
    f.window->findChild<QAction*>(u"mnuPreferences"_s)->trigger();
    QVERIFY(answered);
    QVERIFY(f.settings.RenameSidecars && f.settings.KeepPairsTogether);
    QCOMPARE(f.Names(), u"IMG_1.CR2,IMG_1.JPG,IMG_2.CR2"_s);

    // Space on the JPG's row checks the CR2 beside it; IMG_2 stays as it was.
    auto* view = f.Find<FileGridView>("vsFiles");
    view->setFocus();
    view->setCurrentIndex(f.Grid().index(1, FileGridModel::ColFileName));
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(f.Checks(), u"110"_s); // 0: never set

    QVERIFY(f.window->SelectTab(u"PrefixSuffix"_s));
    QTest::keyClicks(f.Box("txtPrefix"), u"Trip_"_s);
    f.Click("cmdPreview");
    QCOMPARE(f.Grid().TextMatrix(1, FileGridModel::ColNewFileName), u"Trip_IMG_1.CR2"_s);
    QCOMPARE(f.Grid().TextMatrix(2, FileGridModel::ColNewFileName), u"Trip_IMG_1.JPG"_s);
    QCOMPARE(f.Grid().data(f.Grid().index(0, FileGridModel::ColFileName), Qt::ToolTipRole).toString(),
        u"+1 sidecar: IMG_1.xmp\nIMG_1.xmp also matches IMG_1.JPG: it goes with this file, the first in the list."_s);

    f.Click("cmdApply");
    QCOMPARE(f.folder.Names(),
        (QStringList {u"IMG_2.CR2"_s, u"Trip_IMG_1.CR2"_s, u"Trip_IMG_1.JPG"_s, u"Trip_IMG_1.xmp"_s}));
    f.Click("cmdUndo");
    QCOMPARE(f.folder.Names(), (QStringList {u"IMG_1.CR2"_s, u"IMG_1.JPG"_s, u"IMG_1.xmp"_s, u"IMG_2.CR2"_s}));
}

QTEST_MAIN(TestFrmMainSidecars)
#include "tst_frmmain_sidecars.moc"
