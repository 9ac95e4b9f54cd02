#include "workflow/progress.h"

#include <QLocale>

namespace {

QString grouped(qint64 value)
{
    const QString digits = QString::number(value);
    const QString group = QLocale().groupSeparator();
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += group;
        out += digits[i];
    }
    return out;
}

} // namespace

ProgressReporter::ProgressReporter(ProgressView* view, ProgressClock* clock, const QString& caption, qint64 total)
    : m_view(view)
    , m_clock(clock)
    , m_caption(caption)
    , m_total(total)
{
}

void ProgressReporter::show(qint64 done)
{
    m_view->ShowProgress(Text(m_caption, done, m_total));
    m_next = m_clock->ElapsedMs() + kEveryMs;
}

QString ProgressReporter::Text(const QString& caption, qint64 done, qint64 total)
{
    QString text = caption + QLatin1Char(' ') + grouped(done);
    if (total > 0)
        text += QStringLiteral(" of ") + grouped(total);
    return text;
}
