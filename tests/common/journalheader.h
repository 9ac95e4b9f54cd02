#pragma once

#include "workflow/history/journal.h"

// The header of an Apply batch in folder (encoded, ending in "/"), the
// folder's device and inode as the journal keeps them.
inline BatchHeader ApplyHeader(const QByteArray& folder, quint64 device, quint64 inode, const QString& ruleTab = {})
{
    BatchHeader header;
    header.Kind = BatchKind::Apply;
    header.RuleTab = ruleTab;
    header.Folder = folder;
    header.FolderDevice = device;
    header.FolderInode = inode;
    return header;
}
