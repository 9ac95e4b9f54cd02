#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class FileGridModel;
class QTabWidget;

// When a preview while typing is due: a change of the controls of the rule
// tab in front, a switch of tabs, a change of the check marks or of the row
// order starts a pause of 150 ms that every further change restarts; then
// Due is emitted. Changes made while an OwnChanges lives (the window's own
// commands) and changes while enabled() is false start nothing.
class LivePreviewTrigger : public QObject {
    Q_OBJECT
public:
    LivePreviewTrigger(QTabWidget* tabs, FileGridModel* grid, std::function<bool()> enabled, QObject* parent);

    // Marks the window's own changes for as long as it lives.
    class OwnChanges {
    public:
        explicit OwnChanges(LivePreviewTrigger& trigger);
        ~OwnChanges();
        OwnChanges(const OwnChanges&) = delete;
        OwnChanges& operator=(const OwnChanges&) = delete;

    private:
        LivePreviewTrigger& m_trigger;
    };

    // A change not yet previewed is waiting for its pause to end.
    bool Pending() const { return m_pause.isActive(); }
    void Stop() { m_pause.stop(); }

Q_SIGNALS:
    void Due();

private:
    void changed();

    QTimer m_pause;
    std::function<bool()> m_enabled;
    int m_ownChanges = 0;
};
