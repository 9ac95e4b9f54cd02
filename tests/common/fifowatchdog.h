#pragma once

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

// A time limit for code that might block opening or reading a named pipe:
// when Stop() has not been called within the limit, the pipe's writing end is
// opened and closed again, so that a reader blocked in open() or read() goes
// on (and sees the end of the data) and the test fails instead of hanging.
class FifoWatchdog {
public:
    FifoWatchdog(const QByteArray& fifoPath, std::chrono::milliseconds limit)
        : m_thread([this, fifoPath, limit] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_cv.wait_for(lock, limit, [this] { return m_stopped; }))
                return;
            m_fired = true;
            lock.unlock();
            // Non-blocking: fails at once when no reader is there.
            const int fd = ::open(fifoPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        })
    {
    }
    ~FifoWatchdog() { Stop(); }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    // Ends the watch; true when the limit had passed before.
    bool Stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = true;
        }
        m_cv.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_fired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stopped = false;
    bool m_fired = false;
    std::thread m_thread;
};
