// Every control of the main window that a person can operate has a name a
// screen reader can say: its own text or the accessible name from its label.

#include "frmmainfixture.h"
#include "shell/widgets/updown.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

class TestMainWindowAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyOperableControlHasAName();
    void namesFollowChangedLabels_data();
    void namesFollowChangedLabels();
};

void TestMainWindowAccessibility::everyOperableControlHasAName()
{
    MainWindowFixture f;
    f.Start({}, false);

    QStringList unnamed;
    int checked = 0;
    const QList<QWidget*> widgets = f.window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue; // parts that Qt builds inside its own controls
        const bool operable = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
            || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w)
            || qobject_cast<UpDown*>(w);
        if (!operable)
            continue;
        ++checked;
        QString name = w->accessibleName();
        if (name.isEmpty())
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                name = button->text().remove(QLatin1Char('&'));
        if (name.trimmed().isEmpty())
            unnamed << w->objectName();
        // The text box of an editable list is what takes the focus and what
        // a screen reader speaks while the user types.
        if (auto* combo = qobject_cast<QComboBox*>(w);
            combo && combo->lineEdit() && combo->lineEdit()->accessibleName().trimmed().isEmpty())
            unnamed << w->objectName() + QStringLiteral(" (its text box)");
    }
    QVERIFY2(checked > 50, "the window's controls were not found");
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void TestMainWindowAccessibility::namesFollowChangedLabels_data()
{
    QTest::addColumn<QByteArray>("tab");
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QByteArray>("upDown");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("upDownName");
    // clang-format off
    QTest::newRow("alphanumeric/decrement") << QByteArray("AlphaNumeric") << QByteArray("optDecrement") << QByteArray("txtIncrement") << QByteArray("udIncrement") << "Decrement By" << "Decrement up-down";
    QTest::newRow("alphanumeric/increment-again") << QByteArray("AlphaNumeric") << QByteArray("optIncrement") << QByteArray("txtIncrement") << QByteArray("udIncrement") << "Increment By" << "Increment up-down";
    QTest::newRow("date/decrement") << QByteArray("Date") << QByteArray("optDtDecrement") << QByteArray("txtDtIncrementBy") << QByteArray("udDtIncrementby") << "Decrement By" << "Decrement By up-down";
    QTest::newRow("date/increment-again") << QByteArray("Date") << QByteArray("optDtIncrement") << QByteArray("txtDtIncrementBy") << QByteArray("udDtIncrementby") << "Increment By" << "Increment By up-down";
    // clang-format on
}

// A box is spoken by its label's words also after the label changed, and
// its up-down and the arrows with it.
void TestMainWindowAccessibility::namesFollowChangedLabels()
{
    QFETCH(QByteArray, tab);
    QFETCH(QByteArray, option);
    QFETCH(QByteArray, box);
    QFETCH(QByteArray, upDown);
    QFETCH(QString, name);
    QFETCH(QString, upDownName);
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.window->SelectTab(QString::fromLatin1(tab)));
    // "increment-again" rows go there and back.
    const QByteArray other
        = option.contains("Decrement") ? option : QByteArray(option).replace("Increment", "Decrement");
    f.Click(other.constData());
    f.Click(option.constData());
    QCOMPARE(f.Find<QWidget>(box.constData())->accessibleName(), name);
    auto* ud = f.Find<UpDown>(upDown.constData());
    QCOMPARE(ud->accessibleName(), upDownName);
    QCOMPARE(ud->DownButton()->accessibleName(), upDownName + QStringLiteral(" down"));
}

QTEST_MAIN(TestMainWindowAccessibility)
#include "tst_frmmain_accessibility.moc"
