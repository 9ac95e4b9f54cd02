#include "workflow/foldertreemodel.h"

#include "base/fileops.h"
#include "workflow/filelist.h"
#include "workflow/subfolderwalk.h"

#include <QDir>
#include <QFileSystemWatcher>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

class FolderTreeModel::Node : public FolderItem {
public:
    Node(FolderTreeModel* model, Node* parent, QString name, QString fullPath)
        : m_model(model)
        , m_parent(parent)
        , m_name(std::move(name))
        , m_fullPath(std::move(fullPath))
    {
    }

    QString FullPath() const override { return m_fullPath; }
    bool Expanded() const override { return m_expanded; }
    void SetExpanded(bool expanded) override
    {
        if (expanded == m_expanded) {
            if (expanded && !m_loaded)
                m_model->load(this);
            return;
        }
        // What changed while the folder was collapsed shows when it opens.
        if (expanded)
            m_model->refresh(this);
        m_expanded = expanded;
        m_model->watch(this, expanded);
        m_model->expandedChanged(this);
    }
    int SubFolderCount() const override { return int(m_children.size()); }
    FolderItem* FirstSubFolder() override { return m_children.empty() ? nullptr : m_children.front().get(); }
    FolderItem* NextSibling() override
    {
        if (!m_parent || size_t(m_row + 1) >= m_parent->m_children.size())
            return nullptr;
        return m_parent->m_children[size_t(m_row + 1)].get();
    }

    QString childPath(const QString& name) const
    {
        if (m_fullPath == QLatin1String("/"))
            return m_fullPath + name;
        return m_fullPath + QLatin1Char('/') + name;
    }
    void renumber()
    {
        for (size_t i = 0; i < m_children.size(); ++i)
            m_children[i]->m_row = int(i);
    }

    FolderTreeModel* m_model;
    Node* m_parent;
    QString m_name;
    QString m_fullPath;
    std::vector<std::unique_ptr<Node>> m_children;
    int m_row = 0;
    bool m_loaded = false;
    bool m_expanded = false;
};

namespace {

// The visible sub-folders of a folder, sorted as the tree shows them. Links
// to folders are left out: a link would lead outside the chosen folder (a
// link to "/" would reach the system's files). An unreadable folder has
// none; of a folder read in part, the folders that could be read.
QStringList readSubFolders(const QString& path)
{
    QStringList names;
    const int fd = ::open(EncodeFileName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return names;
    ReadSubFolderNames(fd, &names, nullptr);
    ::close(fd);
    return names;
}

QString normalisedRoot(const QString& path)
{
    QString p = path.isEmpty() ? QStringLiteral("/") : path;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

} // namespace

FolderTreeModel::FolderTreeModel(QObject* parent)
    : FolderTreeModel(QStringLiteral("/"), parent)
{
}

FolderTreeModel::FolderTreeModel(const QString& rootPath, QObject* parent)
    : QAbstractItemModel(parent)
    , m_watcher(new QFileSystemWatcher(this))
{
    const QString resolved = ResolvedPath(rootPath);
    const QString root = normalisedRoot(resolved.isEmpty() ? rootPath : resolved);
    m_root = std::make_unique<Node>(this, nullptr, root, root);
    m_settle.setSingleShot(true);
    m_settle.setInterval(200);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString& path) {
        m_changed.insert(path);
        // Not restarted by each change: a folder that keeps changing (a busy
        // /tmp) is still read within the interval.
        if (!m_settle.isActive())
            m_settle.start();
    });
    connect(&m_settle, &QTimer::timeout, this, &FolderTreeModel::refreshChanged);
}

FolderTreeModel::~FolderTreeModel() = default;

QModelIndex FolderTreeModel::indexOf(const Node* node) const
{
    if (!node)
        return QModelIndex();
    return createIndex(node->m_row, 0, const_cast<Node*>(node));
}

void FolderTreeModel::load(Node* node)
{
    if (node->m_loaded)
        return;
    node->m_loaded = true;
    const QStringList names = readSubFolders(node->m_fullPath);
    if (names.isEmpty())
        return;
    beginInsertRows(indexOf(node), 0, int(names.size()) - 1);
    node->m_children.reserve(size_t(names.size()));
    for (const QString& name : names)
        node->m_children.push_back(std::make_unique<Node>(this, node, name, node->childPath(name)));
    node->renumber();
    endInsertRows();
}

void FolderTreeModel::refresh(Node* node)
{
    if (!node->m_loaded) {
        load(node);
        return;
    }
    const QStringList names = readSubFolders(node->m_fullPath);
    const QModelIndex parentIndex = indexOf(node);
    auto& children = node->m_children;

    // Folders gone, removed from the end so the rows before stay valid.
    for (int i = int(children.size()) - 1; i >= 0; --i) {
        const QString& name = children[size_t(i)]->m_name;
        const bool kept = std::binary_search(names.begin(), names.end(), name,
            [](const QString& a, const QString& b) { return FileList::CompareNames(a, b) < 0; });
        if (kept)
            continue;
        beginRemoveRows(parentIndex, i, i);
        forget(children[size_t(i)].get());
        children.erase(children.begin() + i);
        node->renumber();
        endRemoveRows();
    }
    // Both lists are in the same order now; new names go in where they sort.
    for (int i = 0; i < int(names.size()); ++i) {
        const QString& name = names[i];
        if (size_t(i) < children.size() && children[size_t(i)]->m_name == name)
            continue;
        beginInsertRows(parentIndex, i, i);
        children.insert(children.begin() + i, std::make_unique<Node>(this, node, name, node->childPath(name)));
        node->renumber();
        endInsertRows();
    }
}

void FolderTreeModel::watch(Node* node, bool on)
{
    const QString& path = node->m_fullPath;
    if (on) {
        m_watched.insert(path, node);
        // A folder that cannot be watched (gone, or the kernel's limit) is
        // still read again on F5 and on its next expansion.
        if (!m_watcher->directories().contains(path))
            m_watcher->addPath(path);
    } else if (m_watched.remove(path)) {
        m_watcher->removePath(path);
        m_changed.remove(path);
    }
}

void FolderTreeModel::forget(Node* node)
{
    for (const auto& child : node->m_children)
        forget(child.get());
    if (node->m_expanded)
        watch(node, false);
}

void FolderTreeModel::refreshChanged()
{
    const QSet<QString> changed = std::exchange(m_changed, {});
    // Parents first: a folder gone with its parent's change is not read.
    QStringList paths(changed.begin(), changed.end());
    std::sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) { return a.size() < b.size(); });
    for (const QString& path : std::as_const(paths))
        if (Node* node = m_watched.value(path))
            refresh(node);
}

void FolderTreeModel::refreshExpanded(Node* node)
{
    if (!node->m_expanded)
        return;
    refresh(node);
    for (size_t i = 0; i < node->m_children.size(); ++i)
        refreshExpanded(node->m_children[i].get());
}

void FolderTreeModel::RefreshExpanded()
{
    refreshExpanded(m_root.get());
}

QStringList FolderTreeModel::WatchedFolders() const
{
    QStringList paths = m_watched.keys();
    paths.sort();
    return paths;
}

QString FolderPathTyped(const QString& typed, const QString& base)
{
    QString path = typed.trimmed();
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    else if (!path.startsWith(QLatin1Char('/')))
        path = base + QLatin1Char('/') + path;
    path = QDir::cleanPath(path);
    return path;
}

void FolderTreeModel::expandedChanged(Node* node)
{
    Q_EMIT ExpandedChanged(indexOf(node), node->m_expanded);
}

QModelIndex FolderTreeModel::IndexForPath(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return QModelIndex();
    const QString wanted = ResolvedPath(path);
    const QString& rootPath = m_root->m_fullPath;
    if (wanted.isEmpty())
        return QModelIndex();
    if (wanted == rootPath)
        return indexOf(m_root.get());
    QString rest;
    if (rootPath == QLatin1String("/"))
        rest = wanted.mid(1);
    else if (wanted.startsWith(rootPath + QLatin1Char('/')))
        rest = wanted.mid(rootPath.size() + 1);
    else
        return QModelIndex();

    Node* node = m_root.get();
    for (const QString& name : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const bool readBefore = node->m_loaded;
        load(node);
        auto find = [&]() -> Node* {
            for (const auto& child : node->m_children)
                if (child->m_name == name)
                    return child.get();
            return nullptr;
        };
        Node* next = find();
        if (!next && readBefore) {
            refresh(node);
            next = find();
        }
        if (!next)
            return QModelIndex();
        node = next;
    }
    return indexOf(node);
}

FolderItem* FolderTreeModel::ItemForIndex(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<Node*>(index.internalPointer());
}

QModelIndex FolderTreeModel::IndexForItem(const FolderItem* item) const
{
    // Only nodes of this model are FolderItems it hands out.
    const Node* node = dynamic_cast<const Node*>(item);
    if (!node || node->m_model != this)
        return QModelIndex();
    return indexOf(node);
}

void FolderTreeModel::Refresh(const QModelIndex& index)
{
    if (Node* node = static_cast<Node*>(ItemForIndex(index)))
        refresh(node);
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return QModelIndex();
    if (!parent.isValid())
        return row == 0 ? indexOf(m_root.get()) : QModelIndex();
    if (parent.column() != 0 || parent.model() != this)
        return QModelIndex();
    const Node* p = static_cast<const Node*>(parent.internalPointer());
    if (size_t(row) >= p->m_children.size())
        return QModelIndex();
    return indexOf(p->m_children[size_t(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return QModelIndex();
    return indexOf(static_cast<const Node*>(child.internalPointer())->m_parent);
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return 1;
    if (parent.column() != 0)
        return 0;
    return int(static_cast<const Node*>(parent.internalPointer())->m_children.size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return true;
    if (parent.column() != 0)
        return false;
    const Node* node = static_cast<const Node*>(parent.internalPointer());
    return !node->m_loaded || !node->m_children.empty();
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const
{
    if (!parent.isValid() || parent.column() != 0)
        return false;
    return !static_cast<const Node*>(parent.internalPointer())->m_loaded;
}

void FolderTreeModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        load(static_cast<Node*>(parent.internalPointer()));
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const Node* node = static_cast<const Node*>(index.internalPointer());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return node->m_parent ? node->m_name : node->m_fullPath;
    case Qt::ToolTipRole:
    case FullPathRole: return node->m_fullPath;
    default: return QVariant();
    }
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
