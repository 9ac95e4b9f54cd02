#include "shell/messageboxprompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The real message boxes of the prompter, answered by clicks on them.
class TestMessageBoxPrompter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choose_answersTheButtonPressedAndIgnoresEscape();
};

// "Undo" or "Keep": the box offers the two buttons, the first as default;
// Escape does not close it (there is no answer for it), a click does.
void TestMessageBoxPrompter::choose_answersTheButtonPressedAndIgnoresEscape()
{
    QStringList captions;
    QString defaultCaption;
    bool stayedAfterEscape = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* b : box->buttons())
            captions << b->text();
        defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Escape);
        QApplication::processEvents();
        stayedAfterEscape = box->isVisible();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QLatin1String("&Keep"))
                b->click();
    });
    // A box still open fails the test instead of hanging it.
    QTimer::singleShot(5000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    MessageBoxPrompter prompter;
    const int answer = prompter.Choose(QStringLiteral("The last rename in /x/ stopped after 1 of 2 files."),
        QStringLiteral("Torvane"), Prompter::Icon::Information, {QStringLiteral("Undo"), QStringLiteral("Keep")}, 0);
    QCOMPARE(answer, 1);
    QCOMPARE(captions.size(), 2);
    // Each button gets an access key of its own.
    QVERIFY(captions.contains(QStringLiteral("&Undo")) && captions.contains(QStringLiteral("&Keep")));
    QCOMPARE(defaultCaption, QStringLiteral("&Undo"));
    QVERIFY(stayedAfterEscape);
}

QTEST_MAIN(TestMessageBoxPrompter)
#include "tst_messageboxprompter.moc"
