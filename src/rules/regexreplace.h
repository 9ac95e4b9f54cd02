#pragma once

#include <QRegularExpression>
#include <QString>

#include <optional>
#include <vector>

// Replacement by a regular expression (Perl-compatible). The replacement text
// may refer to captured groups: $1 to $9 by number ($0 the whole match),
// ${name} by name (or ${12} by number), $$ for a "$"; a "$" followed by anything else is itself.
// Matches are taken left to right without overlap; a match that is empty
// moves the search on by one character, so the scan always ends. A match only
// counts where it starts and ends on character boundaries (see Graphemes), as
// a literal search does. Each match may take at most kMatchLimit steps of
// the engine, so a pattern that backtracks without end gives up on a name
// at once instead of holding the program for minutes.
class RegexReplacer {
public:
    // False with a description in *error when the expression does not
    // compile (the description names the error and its 1-based position in
    // the expression) or the replacement refers to a group it does not have.
    bool Compile(const QString& pattern, const QString& replacement, bool caseSensitive, QString* error);

    // text with matches replaced, starting with match startOccurrence (1 or
    // less: the first) and at most count of them (-1: all, 0: none); text
    // unchanged when the starting match does not exist; nullopt when a match
    // needs more than kMatchLimit steps.
    std::optional<QString> Replace(const QString& text, qint16 startOccurrence, qint16 count) const;

    // A few hundred steps are what a pattern over a file name usually takes.
    static constexpr int kMatchLimit = 100000;

    // The description Compile gives for an expression that does not compile,
    // or "" when it compiles.
    static QString PatternError(const QString& pattern);

private:
    struct Part {
        QString Literal;
        int Group = -1; // >= 0: a captured group by number
        QString Name; // non-empty: a captured group by name
    };
    QRegularExpression m_re;
    std::vector<Part> m_parts;
};
