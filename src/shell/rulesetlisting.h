#pragma once

#include <QByteArray>
#include <QString>

// What `torvane --list-rule-sets` prints: the saved sets' names beside the
// settings file, newest first as the Rule Sets menu lists them, escaped as
// the command line prints names (or raw, each ended by a NUL byte). A set
// that cannot be read is named on standard error and the status is 1.
struct RuleSetListing {
    QByteArray Out;
    QByteArray Err;
    int ExitCode = 0;
};
RuleSetListing ListRuleSets(const QString& settingsFilePath, bool nullTerminated);
