// Every control of the main window that a person can operate has a name a
// screen reader can say: its own text or the accessible name from its label.

#include "frmmainfixture.h"
#include "shell/widgets/updown.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

class TestMainWindowAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyOperableControlHasAName();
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
    }
    QVERIFY2(checked > 50, "the window's controls were not found");
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestMainWindowAccessibility)
#include "tst_frmmain_accessibility.moc"
