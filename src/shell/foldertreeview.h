#pragma once

#include <QPointer>
#include <QTreeView>

class FolderTreeModel;

// The folder tree ftv: shows the folders of a FolderTreeModel, keeps the
// model's expanded state and its own in step both ways, and reports the
// folder the user arrives at, also when the folder already selected is
// clicked again (to read it anew). When the current folder (or a folder it
// lies in) vanishes from the tree, the folder above it becomes current.
class FolderTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit FolderTreeView(QWidget* parent = nullptr);

    void SetFolders(FolderTreeModel* folders);

Q_SIGNALS:
    void FolderChosen(const QModelIndex& index);

protected:
    // A tree made lower (the window shrunk) keeps the current folder in sight.
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<FolderTreeModel> m_folders; // may go before the view
    bool m_pressOnCurrent = false;
};
