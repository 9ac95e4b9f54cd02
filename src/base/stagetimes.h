#pragma once

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

// Wall-clock time spent in the named stages of a command, summed over a run,
// so that a benchmark can print where a click's time goes. Off unless a
// benchmark turns it on; off, a timer costs one relaxed load and a branch.
// Stages are timed per call of a stage, never per file.
namespace StageTimes {

using Clock = std::chrono::steady_clock;

struct Stage {
    const char* Name; // a string literal
    double Seconds = 0;
    long Calls = 0;
};

namespace detail {
inline std::atomic<bool> enabled {false};
inline std::mutex lock;
inline std::vector<Stage> stages; // in the order first heard of
inline thread_local Clock::time_point lapStart {};
} // namespace detail

inline bool Enabled()
{
    return detail::enabled.load(std::memory_order_relaxed);
}

inline void Enable(bool on)
{
    detail::enabled.store(on, std::memory_order_relaxed);
}

// Adds a stretch of time to the stage called name (from any thread).
inline void Add(const char* name, Clock::duration spent)
{
    const double seconds = std::chrono::duration<double>(spent).count();
    const std::lock_guard<std::mutex> guard(detail::lock);
    for (Stage& s : detail::stages)
        if (std::strcmp(s.Name, name) == 0) {
            s.Seconds += seconds;
            ++s.Calls;
            return;
        }
    detail::stages.push_back({name, seconds, 1});
}

// The stages so far, and the registry emptied for the next measurement.
inline std::vector<Stage> Take()
{
    const std::lock_guard<std::mutex> guard(detail::lock);
    std::vector<Stage> out;
    out.swap(detail::stages);
    return out;
}

// Laps split a run of statements on one thread: LapStart marks the start,
// each Lap(name) gives the time since the last mark to name.
inline void LapStart()
{
    if (Enabled())
        detail::lapStart = Clock::now();
}

inline void Lap(const char* name)
{
    if (!Enabled())
        return;
    const Clock::time_point now = Clock::now();
    Add(name, now - detail::lapStart);
    detail::lapStart = now;
}

} // namespace StageTimes

// The time from here to the end of the scope, added to the stage name.
class StageTimer {
public:
    explicit StageTimer(const char* name)
        : m_name(StageTimes::Enabled() ? name : nullptr)
    {
        if (m_name)
            m_start = StageTimes::Clock::now();
    }
    ~StageTimer() { Stop(); }
    // Ends the stage before the end of the scope; once.
    void Stop()
    {
        if (m_name)
            StageTimes::Add(m_name, StageTimes::Clock::now() - m_start);
        m_name = nullptr;
    }
    StageTimer(const StageTimer&) = delete;
    StageTimer& operator=(const StageTimer&) = delete;

private:
    const char* m_name;
    StageTimes::Clock::time_point m_start {};
};
