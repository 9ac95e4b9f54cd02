#include "rules/graphemes.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

bool isPlain(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x80 || (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')))
            return false;
    }
    return true;
}

} // namespace

Graphemes::Graphemes(const QString& text)
    : m_text(text)
{
    m_plain = isPlain(text);
    if (m_plain)
        return; // offsets are character indexes; nothing to store
    m_bounds.push_back(0);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype b = finder.toNextBoundary(); b > 0; b = finder.toNextBoundary())
        m_bounds.push_back(b);
    if (m_bounds.back() != text.size())
        m_bounds.push_back(text.size());
}

qsizetype Graphemes::Offset(qsizetype i) const
{
    if (i <= 0)
        return 0;
    if (i >= Count())
        return m_text.size();
    return m_plain ? i : m_bounds[static_cast<size_t>(i)];
}

QString Graphemes::Left(qsizetype n) const
{
    return m_text.left(Offset(n));
}

QString Graphemes::From(qsizetype i) const
{
    return m_text.mid(Offset(i));
}

QStringView Graphemes::At(qsizetype i) const
{
    const qsizetype begin = Offset(i);
    return QStringView(m_text).mid(begin, Offset(i + 1) - begin);
}

bool Graphemes::IsBoundary(qsizetype offset) const
{
    if (m_plain)
        return offset >= 0 && offset <= m_text.size();
    return std::binary_search(m_bounds.begin(), m_bounds.end(), offset);
}

qsizetype Graphemes::IndexOfOffset(qsizetype offset) const
{
    if (m_plain)
        return offset;
    return std::lower_bound(m_bounds.begin(), m_bounds.end(), offset) - m_bounds.begin();
}
