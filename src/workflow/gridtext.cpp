#include "workflow/gridtext.h"

#include "base/translationlocale.h"

#include <QCoreApplication>
#include <QDateTime>

#include <optional>

namespace {

// The characters between the first two fields of a date or time format;
// fallback when there are none but spaces (the C locale's "d MMM yyyy").
QString separatorOf(const QString& format, const QString& fields, const QString& fallback)
{
    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n && !fields.contains(format[i]))
        ++i;
    while (i < n && fields.contains(format[i]))
        ++i;
    const qsizetype start = i;
    while (i < n && !fields.contains(format[i]) && format[i] != QLatin1Char('\''))
        ++i;
    const QString separator = format.mid(start, i - start);
    if (i < n && fields.contains(format[i]) && !separator.trimmed().isEmpty())
        return separator;
    return fallback;
}

// A short date format with the whole year: "dd.MM.yy" becomes "dd.MM.yyyy".
QString withWholeYear(const QString& format)
{
    if (format.contains(QStringLiteral("yyyy")) || !format.contains(QStringLiteral("yy")))
        return format;
    QString out = format;
    out.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return out;
}

// What the texts are made of, worked out once per locale and thread: the
// formats are asked for on every paint of a visible cell.
struct GridMarks {
    int generation = -1;
    QLocale defaultLocale = QLocale::c();
    std::optional<QLocale> own;
    QString dateSeparator;
    QString timeSeparator;
    QString am;
    QString pm;
    QString group;
    QString dateTimeFormat;
    QString sizeUnit;
};

const GridMarks& marks()
{
    static thread_local GridMarks cached;
    const QLocale current;
    const int generation = TranslationLocaleGeneration();
    if (cached.generation == generation && cached.defaultLocale == current)
        return cached;
    cached.generation = generation;
    cached.defaultLocale = current;
    cached.own = TranslationLocale();
    cached.dateSeparator
        = separatorOf(current.dateFormat(QLocale::ShortFormat), QStringLiteral("dMy"), QStringLiteral("/"));
    cached.timeSeparator
        = separatorOf(current.timeFormat(QLocale::ShortFormat), QStringLiteral("hHms"), QStringLiteral(":"));
    cached.am = current.amText();
    cached.pm = current.pmText();
    cached.group = current.groupSeparator();
    if (cached.own) {
        cached.dateTimeFormat = withWholeYear(cached.own->dateFormat(QLocale::ShortFormat)) + QLatin1Char(' ')
            + cached.own->timeFormat(QLocale::ShortFormat);
        //: The unit of the grid's Size column: kilobytes
        cached.sizeUnit = QCoreApplication::translate("GridText", "KB");
    }
    return cached;
}

void appendTwoDigits(QString& out, int v)
{
    out += QLatin1Char(char('0' + v / 10));
    out += QLatin1Char(char('0' + v % 10));
}

} // namespace

QString GridSizeText(qint64 sizeBytes)
{
    const qint64 kb = sizeBytes <= 0 ? 0 : (sizeBytes - 1) / 1024 + 1;
    const GridMarks& m = marks();
    if (m.own)
        return m.own->toString(kb) + QLatin1Char(' ') + m.sizeUnit;
    const QString digits = QString::number(kb);
    QString out;
    out.reserve(digits.size() + digits.size() / 3 * m.group.size() + 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += m.group;
        out += digits[i];
    }
    out += QLatin1String(" KB");
    return out;
}

QString GridModifiedText(qint64 modifiedMs)
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(modifiedMs);
    const GridMarks& m = marks();
    if (m.own)
        return m.own->toString(when, m.dateTimeFormat);
    const QDate d = when.date();
    const QTime t = when.time();
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    QString out;
    out.reserve(24);
    appendTwoDigits(out, d.day());
    out += m.dateSeparator;
    appendTwoDigits(out, d.month());
    out += m.dateSeparator;
    out += QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
    out += QLatin1Char(' ');
    appendTwoDigits(out, hour12);
    out += m.timeSeparator;
    appendTwoDigits(out, t.minute());
    out += QLatin1Char(' ');
    out += t.hour() < 12 ? m.am : m.pm;
    return out;
}
