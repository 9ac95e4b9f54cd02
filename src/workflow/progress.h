#pragma once

#include "base/prompter.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

// The clock a batch's progress is throttled by; tests hand in one they turn
// themselves.
class ProgressClock {
public:
    virtual ~ProgressClock() = default;
    virtual qint64 ElapsedMs() = 0; // since the clock was made
};

class SteadyProgressClock : public ProgressClock {
public:
    SteadyProgressClock() { m_timer.start(); }
    qint64 ElapsedMs() override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

// Where a long batch shows how far it got. The window writes the text into
// its "Message" panel and repaints, without taking user input meanwhile.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void ShowProgress(const QString& sData) = 0;
};

// The progress of one loop of a batch. The loop calls Step once per row; the
// view hears of it once the clock (started with the batch) reads
// kFirstAfterMs, then at most every kEveryMs, so a short batch shows nothing
// and a long one is repainted several times a second. Without a view it does
// nothing.
class ProgressReporter {
public:
    static constexpr qint64 kFirstAfterMs = 300;
    static constexpr qint64 kEveryMs = 100;

    // total 0: not known beforehand ("Reading Folder... 41,000").
    ProgressReporter(ProgressView* view, ProgressClock* clock, const QString& caption, qint64 total);
    ProgressReporter(const ProgressReporter&) = delete;
    ProgressReporter& operator=(const ProgressReporter&) = delete;

    void Step(qint64 done)
    {
        if (m_view && m_clock->ElapsedMs() >= m_next)
            show(done);
    }

    // "Renaming Files... 41,000 of 100,000", the counts grouped by the
    // default locale's separator.
    static QString Text(const QString& caption, qint64 done, qint64 total);

private:
    void show(qint64 done);

    ProgressView* m_view;
    ProgressClock* m_clock;
    QString m_caption;
    qint64 m_total;
    qint64 m_next = kFirstAfterMs;
};

// Runs a step that has no rows to count (planning a batch, checking names,
// writing the history) on a thread of its own, while this thread repaints
// view with caption once the clock reads ProgressReporter::kFirstAfterMs and
// then every kEveryMs, still taking no user input. work must not touch
// widgets or the grid; it asks its questions through the prompter it is
// given, which asks them on this thread. Its exceptions reach the caller.
// Without a view, work runs here and now.
void RunBesideImpl(ProgressView* view, ProgressClock& clock, const QString& caption, Prompter& ask,
    const std::function<void(Prompter& ask)>& work);

template <typename Work>
auto RunBeside(ProgressView* view, ProgressClock& clock, const QString& caption, Prompter& ask, Work&& work)
{
    using Result = std::invoke_result_t<Work&, Prompter&>;
    if constexpr (std::is_void_v<Result>) {
        RunBesideImpl(view, clock, caption, ask, work);
    } else {
        std::optional<Result> result;
        RunBesideImpl(view, clock, caption, ask, [&](Prompter& p) { result.emplace(work(p)); });
        return std::move(*result);
    }
}
