#pragma once

#include "workflow/progress.h"

// A clock that moves on by a fixed step each time it is read, so that a
// batch of n rows "takes" n steps without any real time passing.
class TickingClock : public ProgressClock {
public:
    explicit TickingClock(qint64 msPerReading)
        : m_step(msPerReading)
    {
    }
    qint64 ElapsedMs() override
    {
        m_now += m_step;
        return m_now;
    }

private:
    qint64 m_step;
    qint64 m_now = 0;
};

// A clock the test sets by hand.
class ManualClock : public ProgressClock {
public:
    qint64 ElapsedMs() override { return now; }
    qint64 now = 0;
};
