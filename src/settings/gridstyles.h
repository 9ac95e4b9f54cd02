#pragma once

#include <QList>
#include <QString>

// The line styles the grid offers, in the order the preferences list shows
// them. 0, 7 and 11 are not among them.
struct GridStyleEntry {
    QString name;
    int number;
};

const QList<GridStyleEntry>& GridStyles();

// The name of the first style whose number is the numeric value of the text;
// "" when the text is no whole number or no style has it.
QString GridStyleName(const QString& numberText);
