#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The keyed panels of the status bar, in their order on it.
enum class StatusPanel { Message, Files, Conflicts, Clock };
// Their keys, "Message", "Files", "Conflicts" and "Clock", in the order of
// StatusPanel, which is their order on the status bar.
const QStringList& StatusPanelKeys();
// The panel with that key (matched exactly), if any.
std::optional<StatusPanel> StatusPanelFromKey(const QString& key);
QString StatusPanelKey(StatusPanel panel);

// What the commands show of their work while they run and when they end,
// besides the grid: the status bar, the busy pointer, and whether Apply and
// Undo can be pressed.
class WorkflowView {
public:
    virtual ~WorkflowView() = default;
    virtual void ShowStatusMessage(const QString& sData, const QString& sPanelKey) = 0;
    virtual void SetBusy(bool busy) = 0; // busy pointer on / default pointer
    virtual void SetApplyEnabled(bool enabled) = 0;
    virtual void SetUndoEnabled(bool enabled) = 0;
};

// Asked between two steps of a running batch whether the user wants it to
// stop (Esc, or the "Stop" button). The window sets it; a batch takes it only
// between cycles, never inside one.
class BatchStop {
public:
    virtual ~BatchStop() = default;
    virtual bool Requested() = 0;
    // Around the steps of each batch: only then is a stop taken.
    virtual void Started() { }
    virtual void Ended() { }
};
