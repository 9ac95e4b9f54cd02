#pragma once

#include "rules/records/prompter.h"
#include "workflow/history/journal.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

// One listing of a folder: its identity and the inode of every name, read
// with one pass over the folder (no status call per file).
struct InodeListing {
    bool Read(const QString& folderPath, QString* error);
    quint64 Device = 0;
    quint64 Inode = 0;
    QHash<QByteArray, quint64> InodeOf; // encoded name -> inode
    bool HasInode(quint64 inode) const; // under any name

private:
    mutable QSet<quint64> m_inodes; // filled when first asked
};

// One rename of a batch in the order it runs: From to To, or, for a step
// that parks the file on its way, From to Temp and later Temp to To.
struct JournalStep {
    QString From;
    QString To;
    QString Temp;
};

// What the commands tell the history around each batch. A command calls
// StartCommand once, Begin before the first rename of each batch and End
// when the batch is over. When the history cannot be written, Begin asks the
// user once per command whether to rename without it.
class BatchJournal {
public:
    explicit BatchJournal(Journal& journal);

    enum class Go { WithHistory, WithoutHistory, Cancel };

    void StartCommand();
    Go Begin(Prompter& ask, const QString& kind, const QString& ruleTab, const QString& folderPath,
        const std::vector<JournalStep>& steps, qint64 undoes = 0);
    // Begin for a batch whose folder was just listed and whose files are
    // encoded with their inodes already (the undo of a journaled batch).
    Go BeginListed(Prompter& ask, const QString& kind, const QString& folderPath, const InodeListing& listing,
        const std::vector<JournalFile>& files, qint64 undoes);
    // outcomes: one FileOutcome per step, in step order.
    void End(const QString& ending, const QByteArray& outcomes, qint64 renamed, qint64 failed);

    // The batch the last Begin wrote (0 when it wrote none), and the last Apply
    // of this session, which the main window's Undo puts back.
    qint64 Current() const { return m_current; }
    // The user chose, in this command, not to rename without history.
    bool Cancelled() const { return m_cancelled; }
    qint64 LastApply() const { return m_lastApply; }
    Journal& History() { return m_journal; }

    // The question asked when the history cannot be written.
    static QString CannotWriteQuestion(const QString& reason);
    static bool IsCannotWriteQuestion(const QString& text);

private:
    bool open(QString* reason);
    Go write(Prompter& ask, const QString& kind, const QString& ruleTab, const QString& folderPath,
        const InodeListing& listing, const std::vector<JournalFile>& files, qint64 undoes);
    Go askWithout(Prompter& ask, const QString& reason);

    Journal& m_journal;
    qint64 m_current = 0;
    qint64 m_lastApply = 0;
    bool m_withoutHistory = false; // the user said Yes in this command
    bool m_cancelled = false; // the user said No in this command
};
