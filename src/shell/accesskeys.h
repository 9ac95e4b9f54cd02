#pragma once

#include <QChar>
#include <QSet>
#include <QString>

#include <optional>

class QMessageBox;
class QTabWidget;

// The access key of a caption: the character after its first single "&",
// in upper case; none without one ("&&" shows an ampersand).
std::optional<QChar> AccessKeyOf(const QString& caption);

// caption with an access key none of taken has: its own when it has one,
// else the first free letter that starts a word, else any free letter; the
// caption as it is when every letter is taken. The key is added to taken.
QString WithAccessKey(const QString& caption, QSet<QChar>& taken);

// Every button of box gets a key of its own, the Show/Hide Details button
// too.
void GiveButtonsAccessKeys(QMessageBox& box);

// Ctrl+1, Ctrl+2, ... select the tabs of tabs from anywhere in its window;
// each tab's tooltip names its key. The tabs' captions keep no access key of
// their own: the letters are the controls' on the pages.
void AddTabKeys(QTabWidget* tabs);
