#include "shell/widgets/updown.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    // Reached by Tab only, and then handed on at once (focusInEvent).
    setFocusPolicy(Qt::TabFocus);
    for (QToolButton* button : {m_up, m_down}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setAutoRaise(false);
        button->setIconSize(QSize(7, 5));
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    SetSpokenName(QString());
    connect(m_up, &QToolButton::clicked, this, &UpDown::StepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::StepDown);
}

void UpDown::SetMin(int min)
{
    m_min = min;
    m_max = std::max(m_max, m_min);
    m_value = std::clamp(m_value, m_min, m_max);
}

void UpDown::SetMax(int max)
{
    m_max = max;
    m_min = std::min(m_min, m_max);
    m_value = std::clamp(m_value, m_min, m_max);
}

void UpDown::SetValue(int value)
{
    value = std::clamp(value, m_min, m_max);
    if (value == m_value)
        return;
    m_value = value;
    writeBuddy(QString::number(m_value));
    Q_EMIT ValueChanged(m_value);
}

void UpDown::SetBuddy(QLineEdit* buddy, std::function<void(const QString&)> writer)
{
    m_buddy = buddy;
    m_writer = std::move(writer);
}

void UpDown::writeBuddy(const QString& text)
{
    if (!m_buddy)
        return;
    if (m_writer)
        m_writer(text);
    else
        m_buddy->setText(text);
}

void UpDown::SetSpokenName(const QString& name)
{
    setAccessibleName(name);
    const QString prefix = name.isEmpty() ? QString() : name + QLatin1Char(' ');
    m_up->setAccessibleName(prefix + tr("up"));
    m_down->setAccessibleName(prefix + tr("down"));
}

QSize UpDown::sizeHint() const
{
    return QSize(17, 21);
}

void UpDown::StepUp()
{
    step(1);
    Q_EMIT UpClicked();
}

void UpDown::StepDown()
{
    step(-1);
    Q_EMIT DownClicked();
}

void UpDown::step(int delta)
{
    // The arrows count on from what the box shows when it holds a whole
    // number, so a value typed into the box is not lost; otherwise from the
    // control's own value.
    int base = m_value;
    if (m_buddy) {
        bool ok = false;
        const int typed = m_buddy->text().trimmed().toInt(&ok);
        if (ok)
            base = std::clamp(typed, m_min, m_max);
    }
    const int next = std::clamp(base + delta, m_min, m_max);
    const bool changed = next != m_value;
    m_value = next;
    bool rewritten = false;
    if (m_buddy && m_buddy->text() != QString::number(next)) {
        writeBuddy(QString::number(next));
        rewritten = true;
    }
    if (changed || rewritten)
        Q_EMIT ValueChanged(m_value);
}

void UpDown::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    focusNextPrevChild(event->reason() != Qt::BacktabFocusReason);
}

void UpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = height() / 2;
    m_up->setGeometry(0, 0, width(), h);
    m_down->setGeometry(0, h, width(), height() - h);
}
