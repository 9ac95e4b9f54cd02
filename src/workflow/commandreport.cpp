// The words of a command's report: the summaries of Preview, Apply and Undo,
// and the problems list.

#include "workflow/commandreport.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <climits>

namespace {

// A count as the plural forms take it.
int n(qint64 count)
{
    return int(std::min<qint64>(count, INT_MAX));
}

void addSentence(QString& text, const QString& sentence)
{
    if (sentence.isEmpty())
        return;
    if (!text.isEmpty())
        text += QLatin1Char(' ');
    text += sentence;
}

} // namespace

QString ProblemFolderText(const QString& folderPath)
{
    QString shown = folderPath;
    if (shown.size() > 1 && shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    return QDir::toNativeSeparators(shown);
}

SummaryCounts SummaryCountsOf(const CommandReport& report)
{
    const SubFolderCounts& sub = report.SubFolders;
    SummaryCounts c;
    c.Renamed = report.Count(RecordOutcome::Renamed) + sub.Renamed;
    c.Unchanged = report.Count(RecordOutcome::Unchanged) + sub.Unchanged;
    c.Skipped = report.Count(RecordOutcome::Blocked);
    c.NotTried = report.Count(RecordOutcome::NotTried) + sub.NotTried;
    c.Failed = report.Count(RecordOutcome::Failed) + sub.Failed;
    // A sidecar is no row: renamed, it is counted apart; left alone with
    // its file, only its file is.
    for (qint32 r = 0; r < qint32(report.Outcomes.size()); ++r) {
        if (!report.IsSidecar(r))
            continue;
        switch (report.Outcomes[size_t(r)]) {
        case RecordOutcome::Renamed:
            --c.Renamed;
            ++c.Sidecars;
            break;
        case RecordOutcome::Blocked: --c.Skipped; break;
        case RecordOutcome::Unchanged: --c.Unchanged; break;
        case RecordOutcome::NotTried: --c.NotTried; break;
        case RecordOutcome::Failed: break;
        }
    }
    return c;
}

QString RenameSummary(qint64 renamed, qint64 failed)
{
    QString text;
    if (renamed > 0)
        text = QCoreApplication::translate("Commands", "%n file(s) renamed successfully.", nullptr, n(renamed));
    if (failed > 0)
        text += QStringLiteral(" ")
            + QCoreApplication::translate("Commands", "Unable to rename %n file(s)", nullptr, n(failed));
    return text;
}

QString SummaryText(const SummaryCounts& c)
{
    // Renamed and failed alone read as they always did, the failed count
    // with its leading space where nothing comes before it.
    QString text;
    if (c.Renamed > 0)
        text = QCoreApplication::translate("Commands", "%n file(s) renamed successfully.", nullptr, n(c.Renamed));
    if (c.Sidecars > 0)
        addSentence(text,
            QCoreApplication::translate("Commands", "%n sidecar file(s) renamed with them.", nullptr, n(c.Sidecars)));
    if (c.Unchanged > 0)
        addSentence(text, QCoreApplication::translate("Commands", "%n file(s) unchanged.", nullptr, n(c.Unchanged)));
    if (c.Skipped > 0)
        addSentence(text, QCoreApplication::translate("Commands", "%n file(s) skipped.", nullptr, n(c.Skipped)));
    if (c.NotTried > 0)
        addSentence(text, QCoreApplication::translate("Commands", "%n file(s) not tried.", nullptr, n(c.NotTried)));
    if (c.Failed > 0)
        text += QStringLiteral(" ")
            + QCoreApplication::translate("Commands", "Unable to rename %n file(s)", nullptr, n(c.Failed));
    return text;
}

QString SummaryText(const CommandReport& report)
{
    QString text = SummaryText(SummaryCountsOf(report));
    const std::vector<SkippedFolder>& skipped = report.SubFolders.Skipped;
    if (!skipped.empty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + SkippedFoldersText(qint64(skipped.size()))
            + QCoreApplication::translate("Commands", " (Show Problems...)");
    return text;
}

QString SkippedFoldersText(qint64 skipped)
{
    return skipped == 1 ? QCoreApplication::translate("Commands", "1 folder skipped")
                        : QCoreApplication::translate("Commands", "%n folders skipped", nullptr, int(skipped));
}

QString PreviewSummaryText(const PreviewCounts& c)
{
    QString unnamed;
    if (c.Lacking > 0)
        unnamed = QCoreApplication::translate(
            "Commands", "%n file(s) lack a value the template needs (%1).", nullptr, n(c.Lacking))
                      .arg(c.LackedValues.join(QStringLiteral(", ")));
    if (c.WithoutLine > 0)
        addSentence(unnamed,
            QCoreApplication::translate(
                "Commands", "%n file(s) have no usable line in the list.", nullptr, n(c.WithoutLine)));
    if (c.Planned == 0 || c.Changing > 0) {
        QString text = QCoreApplication::translate("Commands", "Done.");
        addSentence(text, unnamed);
        return text;
    }
    if (unnamed.isEmpty())
        return QCoreApplication::translate("Commands", "Nothing to rename: every new name is the old name.");
    QString text = QCoreApplication::translate("Commands", "Nothing to rename: %1").arg(unnamed);
    if (c.Planned > c.Lacking + c.WithoutLine)
        addSentence(text, QCoreApplication::translate("Commands", "Every other new name is the old name."));
    return text;
}

std::vector<ProblemLine> ProblemLines(const CommandReport& report, const FileStore& store)
{
    std::vector<ProblemLine> lines;
    for (qint32 r = 0; r < qint32(report.Outcomes.size()); ++r) {
        const RecordOutcome outcome = report.Outcomes[size_t(r)];
        if (outcome != RecordOutcome::Failed && outcome != RecordOutcome::Blocked)
            continue;
        ProblemLine line;
        line.LineKind = outcome == RecordOutcome::Failed ? ProblemLine::Kind::Failed : ProblemLine::Kind::Skipped;
        const FileId file = size_t(r) < report.Files.size() ? report.Files[size_t(r)] : kNoFile;
        if (file != kNoFile && store.Has(file)) {
            line.File = store.Name(file);
            line.Folder = ProblemFolderText(store.FolderPath(store.FolderOf(file)));
        }
        line.Reason = report.Reasons.value(r);
        if (line.Reason.isEmpty())
            line.Reason = outcome == RecordOutcome::Failed
                ? QCoreApplication::translate("Commands", "the rename failed")
                : QCoreApplication::translate("Commands", "its new name cannot be applied");
        lines.push_back(std::move(line));
    }
    lines.insert(lines.end(), report.OtherProblems.cbegin(), report.OtherProblems.cend());
    for (const SkippedFolder& folder : report.SubFolders.Skipped) {
        ProblemLine line;
        line.LineKind = ProblemLine::Kind::FolderSkipped;
        line.Folder = ProblemFolderText(folder.Path);
        line.Reason = folder.Reason;
        lines.push_back(std::move(line));
    }
    if (report.PutBack) {
        std::vector<ProblemLine> back = ProblemLines(*report.PutBack, store);
        lines.insert(lines.end(), std::make_move_iterator(back.begin()), std::make_move_iterator(back.end()));
    }
    return lines;
}

QString ProblemLinesText(const std::vector<ProblemLine>& lines)
{
    // Tabs and line breaks in a name would split its line: they are shown escaped.
    const auto cell = [](QString text) {
        text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
        text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
        return text;
    };
    QString text = QCoreApplication::translate("Commands", "File") + QLatin1Char('\t')
        + QCoreApplication::translate("Commands", "Folder") + QLatin1Char('\t')
        + QCoreApplication::translate("Commands", "Reason") + QLatin1Char('\n');
    for (const ProblemLine& line : lines)
        text += cell(line.File) + QLatin1Char('\t') + cell(line.Folder) + QLatin1Char('\t') + cell(line.Reason)
            + QLatin1Char('\n');
    return text;
}
