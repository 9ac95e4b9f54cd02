#pragma once

#include "base/prompter.h"
#include "workflow/history/journal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>

#include <vector>

// One listing of a folder: its identity and the inode of every name that is
// not a folder, read with one pass over the folder (no status call per file,
// but where the file system lists made-up inodes). The names are kept once,
// in one block, and found through a table of their hashes.
struct InodeListing {
    // Through the folder's descriptor; false when it cannot be read whole.
    bool Read(int folderFd, QString* error);
    // Opens folderPath first (tests and tools).
    bool Read(const QString& folderPath, QString* error);
    // Folders are listed too (a batch of folder rows finds them by their
    // inodes); else files, links and the like only.
    bool WithFolders = false;
    quint64 Device = 0;
    quint64 Inode = 0;
    // The inode of an encoded name; otherwise when the folder has no such
    // file.
    quint64 InodeOf(QByteArrayView name, quint64 otherwise = 0) const;
    qsizetype Count() const { return qsizetype(m_entries.size()); }
    bool HasInode(quint64 inode) const; // under any name
    // Every name that holds inode.
    QList<QByteArray> NamesOf(quint64 inode) const;

private:
    struct Entry {
        quint64 Inode;
        quint32 Offset; // into m_names, NUL-terminated
        quint32 Length;
        quint32 Hash;
    };
    void clear();
    void add(const char* name, quint64 inode);
    void index();
    qint64 find(QByteArrayView name, quint32 hash) const; // entry or -1

    std::vector<char> m_names;
    std::vector<Entry> m_entries;
    std::vector<qint32> m_slots; // entry index per slot, -1 empty; a power of two
    mutable QMultiHash<quint64, qint32> m_byInode; // filled when first asked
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
    // From StartGroup to EndGroup every batch written joins the first one
    // written: the history lists them as one and undoes them together.
    void StartGroup()
    {
        m_grouping = true;
        m_groupFirst = 0;
    }
    void EndGroup() { m_grouping = false; }
    bool Grouping() const { return m_grouping; }
    // Begin for a batch whose folder was just read (listing) and whose files
    // are encoded with their inodes already. header's folder identity is
    // taken from the listing.
    Go BeginListed(
        Prompter& ask, BatchHeader header, const InodeListing& listing, const std::vector<JournalFile>& files);
    // The same with the rows packed already and header's folder identity
    // filled in by the caller.
    Go BeginRows(Prompter& ask, BatchHeader header, const JournalRows& rows);
    // Reads folderPath afresh for the inodes (tests and tools; the commands
    // go through RunFolderBatch).
    Go Begin(Prompter& ask, BatchKind kind, const QString& ruleTab, const QString& folderPath,
        const std::vector<JournalStep>& steps, qint64 undoes = 0);
    // outcomes: one FileOutcome per file, in file order; reasons as
    // Journal::End takes them. False when the end could not be recorded:
    // the batch then stays unended in the history.
    bool End(const QString& ending, const QByteArray& outcomes, qint64 renamed, qint64 failed,
        const QStringList& reasons = {});
    // The same for batch id, begun earlier: the batches of the sub-folder
    // walk end in the order their folders finish.
    bool End(qint64 id, const QString& ending, const QByteArray& outcomes, qint64 renamed, qint64 failed,
        const QStringList& reasons = {});

    // The batch the last Begin wrote (0 when it wrote none), and the last Apply
    // of this session, which the main window's Undo puts back.
    qint64 Current() const { return m_current; }
    // The user chose, in this command, not to rename without history.
    bool Cancelled() const { return m_cancelled; }
    // Why the history could not be written, when this command found it so.
    QString CannotWriteReason() const { return m_cannotWriteReason; }
    qint64 LastApply() const { return m_lastApply; }
    Journal& History() { return m_journal; }

    // The question asked when the history cannot be written.
    static QString CannotWriteQuestion(const QString& reason);

private:
    bool open(QString* reason);
    Go write(Prompter& ask, BatchHeader header, const JournalRows& rows);
    Go askWithout(Prompter& ask, const QString& reason);

    Journal& m_journal;
    qint64 m_current = 0;
    qint64 m_lastApply = 0;
    bool m_withoutHistory = false; // the user said Yes in this command
    bool m_cancelled = false; // the user said No in this command
    QString m_cannotWriteReason;
    bool m_grouping = false;
    qint64 m_groupFirst = 0; // the first batch written since StartGroup
};

// StartGroup for as long as it lives (nothing without a history). Within a
// group that is running already it adds nothing: its batches join that one.
class BatchGroup {
public:
    explicit BatchGroup(BatchJournal* history)
        : m_history(history && !history->Grouping() ? history : nullptr)
    {
        if (m_history)
            m_history->StartGroup();
    }
    ~BatchGroup()
    {
        if (m_history)
            m_history->EndGroup();
    }
    BatchGroup(const BatchGroup&) = delete;
    BatchGroup& operator=(const BatchGroup&) = delete;

private:
    BatchJournal* m_history;
};
