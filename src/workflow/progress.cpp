#include "workflow/progress.h"

#include "base/batchthread.h"

#include <QCoreApplication>

#include <QLocale>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace {

QString grouped(qint64 value)
{
    const QString digits = QString::number(value);
    const QString group = QLocale().groupSeparator();
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += group;
        out += digits[i];
    }
    return out;
}

// Questions asked on the worker thread wait there while the thread that
// owns the window asks them.
class BesidePrompter : public RelayPrompter {
public:
    BesidePrompter(Prompter& inner, std::thread::id owner)
        : RelayPrompter(inner)
        , m_owner(owner)
    {
    }

    // On the owning thread: asks a waiting question, if there is one.
    void AnswerPending()
    {
        std::unique_lock lock(m_mutex);
        if (!m_pending)
            return;
        std::function<void()> question = std::move(m_pending);
        m_pending = nullptr;
        lock.unlock();
        question();
        lock.lock();
        m_answered = true;
        m_changed.notify_all();
    }

protected:
    void relay(const std::function<void()>& question) override
    {
        if (std::this_thread::get_id() == m_owner) {
            question();
            return;
        }
        std::unique_lock lock(m_mutex);
        m_answered = false;
        m_pending = question;
        m_changed.wait(lock, [this] { return m_answered; });
    }

private:
    std::thread::id m_owner;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void()> m_pending;
    bool m_answered = false;
};

} // namespace

ProgressReporter::ProgressReporter(ProgressView* view, ProgressClock* clock, const QString& caption, qint64 total)
    : m_view(view)
    , m_clock(clock)
    , m_caption(caption)
    , m_total(total)
{
}

void ProgressReporter::show(qint64 done)
{
    // A batch's steps may run on a thread of their own; the view is shown on
    // the thread that waits for them.
    const QString text = Text(m_caption, done, m_total);
    CallOnWaitingThread([&] { m_view->ShowProgress(text); });
    m_next = m_clock->ElapsedMs() + kEveryMs;
}

QString ProgressReporter::Text(const QString& caption, qint64 done, qint64 total)
{
    QString text = caption + QLatin1Char(' ') + grouped(done);
    if (total > 0)
        text += QCoreApplication::translate("Commands", " of ") + grouped(total);
    return text;
}

void RunBesideImpl(ProgressView* view, ProgressClock& clock, const QString& caption, Prompter& ask,
    const std::function<void(Prompter& ask)>& work)
{
    if (!view) {
        work(ask);
        return;
    }
    BesidePrompter beside(ask, std::this_thread::get_id());
    std::future<void> done = std::async(std::launch::async, [&] { work(beside); });
    qint64 next = ProgressReporter::kFirstAfterMs;
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        beside.AnswerPending();
        if (clock.ElapsedMs() >= next) {
            view->ShowProgress(caption);
            next = clock.ElapsedMs() + ProgressReporter::kEveryMs;
        }
    }
    done.get();
}
