#include "shell/rulesetlisting.h"

#include "shell/clioutput.h"
#include "workflow/rulesets.h"

RuleSetListing ListRuleSets(const QString& settingsFilePath, bool nullTerminated)
{
    const RuleSetList list = ReadRuleSets(RuleSetsFilePath(settingsFilePath));
    QStringList names;
    for (const RuleSet& set : list.Sets)
        names.append(set.Name);
    RuleSetListing listing;
    listing.Out = NameListOutput(names, nullTerminated);
    if (!list.Skipped.isEmpty()) {
        listing.Err = QByteArrayLiteral("torvane: ") + EscapedForOutput(SkippedRuleSetsMessage(list.Skipped)) + '\n';
        listing.ExitCode = 1;
    }
    return listing;
}
