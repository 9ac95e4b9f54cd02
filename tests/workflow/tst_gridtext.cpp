#include "base/translationlocale.h"
#include "workflow/gridtext.h"

#include <QDateTime>
#include <QLocale>
#include <QtTest>

// The grid's Size and Modified texts: the classic forms while the program
// speaks English (or C), the locale's own once a translation sets one.
class TestGridText : public QObject {
    Q_OBJECT

    static qint64 localMs(int y, int m, int d, int h, int min)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min)).toMSecsSinceEpoch();
    }

private Q_SLOTS:
    void cleanup()
    {
        SetTranslationLocale(std::nullopt);
        QLocale::setDefault(QLocale::c());
    }

    void ownLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("modified");
        // Without a translation the unit stays the source's "KB".
        QTest::newRow("german: 24 hours, whole year") << QLocale(QLocale::German, QLocale::Germany) << "1.500 KB"
                                                      << "04.12.2026 19:59";
        QTest::newRow("french: narrow space groups") << QLocale(QLocale::French, QLocale::France) << "1\u202F500 KB"
                                                     << "04/12/2026 19:59";
        QTest::newRow("swiss german") << QLocale(QLocale::German, QLocale::Switzerland) << "1’500 KB"
                                      << "04.12.2026 19:59";
    }
    void ownLocale()
    {
        QFETCH(QLocale, locale);
        SetTranslationLocale(locale);
        QTEST(GridSizeText(1536000), "size");
        QTEST(GridModifiedText(localMs(2026, 12, 4, 19, 59)), "modified");
    }

    // The locale the program runs in does not matter once one is set, and
    // the classic forms come back when it is taken away.
    void settingAndClearingTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const qint64 evening = localMs(2026, 12, 4, 19, 59);
        QCOMPARE(GridModifiedText(evening), QStringLiteral("04/12/2026 07:59 PM"));
        QCOMPARE(GridSizeText(1536000), QStringLiteral("1,500 KB"));
        SetTranslationLocale(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(GridModifiedText(evening), QStringLiteral("04.12.2026 19:59"));
        SetTranslationLocale(std::nullopt);
        QCOMPARE(GridModifiedText(evening), QStringLiteral("04/12/2026 07:59 PM"));
        QCOMPARE(GridSizeText(1536000), QStringLiteral("1,500 KB"));
        QCOMPARE(GridSizeText(0), QStringLiteral("0 KB"));
    }
};

QTEST_GUILESS_MAIN(TestGridText)
#include "tst_gridtext.moc"
