#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// For the libraries preloaded into a test's child: a thread started when the
// library is loaded, before any batch thread has restricted itself, that
// runs what a hook hands it and returns once it ran. So a hook called on a
// batch's thread, which the kernel may forbid to make or move folders, can
// still act as another program would. Made once with new and never
// destroyed, since its thread waits for work to the end of the process.
class OtherProgram {
public:
    OtherProgram()
    {
        std::thread([this] {
            std::unique_lock<std::mutex> lock(m_lock);
            for (;;) {
                m_changed.wait(lock, [this] { return bool(m_job); });
                m_job();
                m_job = nullptr;
                m_changed.notify_all();
            }
        }).detach();
    }
    void Run(std::function<void()> job)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_job = std::move(job);
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_job; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::function<void()> m_job;
};
