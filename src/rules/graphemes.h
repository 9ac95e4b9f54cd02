#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// A text seen as user-perceived characters (grapheme clusters): a letter with
// its combining marks, a surrogate pair, an emoji sequence or CR LF count as
// one character. Every position a rule computes is a position in this sense,
// so no rule ever splits a character. Pure ASCII text without CR LF takes a
// shortcut (one character per code unit).
class Graphemes {
public:
    explicit Graphemes(const QString& text);

    qsizetype Count() const { return m_plain ? m_text.size() : static_cast<qsizetype>(m_bounds.size()) - 1; }
    bool IsPlain() const { return m_plain; }
    // Code-unit offset where character i (0-based) begins; Offset(Count()) is
    // the text's length.
    qsizetype Offset(qsizetype i) const;
    // The first n characters (the whole text when n >= Count(), "" when n <= 0).
    QString Left(qsizetype n) const;
    // The characters from index i (0-based) on; "" past the end.
    QString From(qsizetype i) const;
    QStringView At(qsizetype i) const;
    bool IsBoundary(qsizetype offset) const;
    // The character index of a boundary offset.
    qsizetype IndexOfOffset(qsizetype offset) const;

private:
    QString m_text;
    bool m_plain = false;
    std::vector<qsizetype> m_bounds;
};

inline qsizetype GraphemeCount(const QString& text)
{
    return Graphemes(text).Count();
}
