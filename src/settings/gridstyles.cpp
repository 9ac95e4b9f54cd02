#include "settings/gridstyles.h"

#include "settings/globalsettings.h"

#include <QRegularExpression>

const QList<GridStyleEntry>& GridStyles()
{
    static const QList<GridStyleEntry> styles = {
        {QStringLiteral("Flat"), 1},
        {QStringLiteral("Inset"), 2},
        {QStringLiteral("Raised"), 3},
        {QStringLiteral("Flat Horizontal"), 4},
        {QStringLiteral("Inset Horizontal"), 5},
        {QStringLiteral("Raised Horizontal"), 6},
        {QStringLiteral("Flat Vertical"), 8},
        {QStringLiteral("Inset Vertical"), 9},
        {QStringLiteral("Raised Vertical"), 10},
        {QStringLiteral("Explorer"), 12},
        {QStringLiteral("Excel"), 13},
    };
    return styles;
}

QString GridStyleName(const QString& numberText)
{
    // The value must be the whole number itself: 10.0 names style 10, 10.4
    // names none.
    const std::optional<qint64> number = ParseSettingsNumber(numberText);
    const qsizetype dot = numberText.indexOf(u'.');
    const bool fraction = dot >= 0 && numberText.mid(dot + 1).contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (!number || fraction)
        return QString();
    for (const GridStyleEntry& entry : GridStyles()) {
        if (entry.number == *number)
            return entry.name;
    }
    return QString();
}
