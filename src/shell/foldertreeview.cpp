#include "shell/foldertreeview.h"

#include "workflow/folderitem.h"
#include "workflow/foldertreemodel.h"

FolderTreeView::FolderTreeView(QWidget* parent)
    : QTreeView(parent)
{
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setAccessibleName(tr("Folders"));
}

void FolderTreeView::SetFolders(FolderTreeModel* folders)
{
    m_folders = folders;
    // Before the view's own handlers (connected by setModel), which would
    // move the current folder to a sibling: a folder that vanishes with the
    // current one in it hands over to its parent.
    connect(folders, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex& parent, int first, int last) {
            for (QModelIndex at = currentIndex(); at.isValid(); at = at.parent())
                if (at.parent() == parent && at.row() >= first && at.row() <= last) {
                    setCurrentIndex(parent);
                    return;
                }
        });
    setModel(folders);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) { Q_EMIT FolderChosen(current); });
    // A click on the folder that is selected already reads it again.
    connect(this, &QTreeView::pressed, this,
        [this](const QModelIndex& index) { m_pressOnCurrent = index == currentIndex(); });
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (m_pressOnCurrent && index == currentIndex())
            Q_EMIT FolderChosen(index);
        m_pressOnCurrent = false;
    });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (FolderItem* item = m_folders ? m_folders->ItemForIndex(index) : nullptr; item && !item->Expanded())
            item->SetExpanded(true);
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (FolderItem* item = m_folders ? m_folders->ItemForIndex(index) : nullptr; item && item->Expanded())
            item->SetExpanded(false);
    });
    connect(folders, &FolderTreeModel::ExpandedChanged, this, [this](const QModelIndex& index, bool expanded) {
        if (isExpanded(index) != expanded)
            setExpanded(index, expanded);
    });
}

void FolderTreeView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}
