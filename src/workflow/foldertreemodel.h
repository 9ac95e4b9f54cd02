#pragma once

#include "workflow/folderitem.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QSet>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

// The folder tree ftv as a model: folders only (no hidden ones, whose names
// begin with ".", and no links to folders), one column, the root folder "/"
// as the single top row.
// A folder's sub-folders are read when it is expanded or the view fetches
// them, sorted by name without regard to case; until then it shows as one
// that may have children. An expanded folder is watched (QFileSystemWatcher,
// inotify): folders made or removed in it appear and vanish a moment later.
// Expanding a folder read before reads it again, so what changed while it
// was collapsed shows too.
class QFileSystemWatcher;

class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role { FullPathRole = Qt::UserRole + 1 };

    // rootPath: the folder shown at the top; "/" for the program. Another
    // absolute path gives a smaller tree (used where the whole file system
    // would be too much).
    explicit FolderTreeModel(QObject* parent = nullptr);
    explicit FolderTreeModel(const QString& rootPath, QObject* parent = nullptr);
    ~FolderTreeModel() override;

    // The index of the folder at an absolute path, reading every level on the
    // way down (a level read earlier is read again when it lacks the next
    // name). Links in the path are followed first, so the index is that of
    // the real folder. Invalid when the folder does not exist, is hidden or
    // lies outside the root. A trailing "/" does not matter.
    QModelIndex IndexForPath(const QString& path);
    FolderItem* ItemForIndex(const QModelIndex& index) const; // nullptr for an invalid index
    QModelIndex IndexForItem(const FolderItem* item) const;

    // Reads the sub-folders of a folder again, keeping the folders still
    // there (with what was loaded below them), dropping the ones gone and
    // adding the new ones in order. A folder not read yet is read.
    void Refresh(const QModelIndex& index);
    // Reads every expanded folder again, from the top down (F5).
    void RefreshExpanded();
    // The folders watched now: the expanded ones, by full path.
    QStringList WatchedFolders() const;

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // A folder's Expanded flag was changed through its FolderItem; a view may
    // follow it.
    void ExpandedChanged(const QModelIndex& index, bool expanded);

private:
    class Node;

    QModelIndex indexOf(const Node* node) const;
    void load(Node* node);
    void refresh(Node* node);
    void expandedChanged(Node* node);
    void watch(Node* node, bool on);
    // A folder leaves the tree: its folders and theirs are no longer watched.
    void forget(Node* node);
    void refreshExpanded(Node* node);
    void refreshChanged();

    std::unique_ptr<Node> m_root;
    QFileSystemWatcher* m_watcher = nullptr;
    QHash<QString, Node*> m_watched;
    QSet<QString> m_changed; // watched folders whose entries changed
    // The changes of a moment (a batch renaming in a watched folder) read
    // each folder once.
    QTimer m_settle;
};

// The folder a typed path means: "~" is the home folder, a relative path
// lies in base; "." and ".." are resolved and a trailing "/" dropped.
QString FolderPathTyped(const QString& typed, const QString& base);
