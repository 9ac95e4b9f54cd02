#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>

class QToolButton;

// A small up-down control: two arrow buttons stepping a value by 1 between
// Min and Max. Bound to a line edit, it writes every new value into the box
// as decimal text. It never keeps the keyboard focus: focus arriving by Tab
// moves on to the next control (Shift+Tab moves on to the previous one).
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Value() const { return m_value; }
    // Changing a bound leaves the box's text alone; the value is only kept
    // inside the new bounds.
    void SetMin(int min);
    void SetMax(int max);
    // Writes the box when the value changes.
    void SetValue(int value);

    // writer puts the value's text into the box; by default setText. A box
    // that filters what the user types needs a writer that bypasses it.
    void SetBuddy(QLineEdit* buddy, std::function<void(const QString&)> writer = {});
    QLineEdit* Buddy() const { return m_buddy; }

    // The spoken name of the control and of its two arrows ("<name> up",
    // "<name> down").
    void SetSpokenName(const QString& name);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

    QSize sizeHint() const override;

public Q_SLOTS:
    // What a click on the arrows does.
    void StepUp();
    void StepDown();

Q_SIGNALS:
    void ValueChanged(int value);
    // Emitted on every click of an arrow, also at a bound.
    void UpClicked();
    void DownClicked();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int delta);
    void writeBuddy(const QString& text);

    QToolButton* m_up;
    QToolButton* m_down;
    QPointer<QLineEdit> m_buddy;
    std::function<void(const QString&)> m_writer;
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
};
