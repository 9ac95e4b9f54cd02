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
class BesidePrompter : public Prompter {
public:
    BesidePrompter(Prompter& inner, std::thread::id owner)
        : m_inner(inner)
        , m_owner(owner)
    {
    }
    Answer Message(const QString& text, const QString& title, Icon icon, Buttons buttons) override
    {
        return ask<Answer>([&] { return m_inner.Message(text, title, icon, buttons); });
    }
    Answer MessageWithDetails(
        const QString& text, const QString& details, const QString& title, Icon icon, Buttons buttons) override
    {
        return ask<Answer>([&] { return m_inner.MessageWithDetails(text, details, title, icon, buttons); });
    }
    int Choose(
        const QString& text, const QString& title, Icon icon, const QStringList& buttons, int defaultButton) override
    {
        return ask<int>([&] { return m_inner.Choose(text, title, icon, buttons, defaultButton); });
    }
    // The questions keep their ids: a prompter may answer by them.
    Answer Ask(Question id, const QString& text, const QString& details, Icon icon, Buttons buttons) override
    {
        return ask<Answer>([&] { return m_inner.Ask(id, text, details, icon, buttons); });
    }
    int ChooseAnswer(
        Question id, const QString& text, Icon icon, const QStringList& buttons, int defaultButton) override
    {
        return ask<int>([&] { return m_inner.ChooseAnswer(id, text, icon, buttons, defaultButton); });
    }
    std::optional<QString> OpenFile(const QString& filter) override
    {
        return ask<std::optional<QString>>([&] { return m_inner.OpenFile(filter); });
    }
    std::optional<qint32> PickColor() override
    {
        return ask<std::optional<qint32>>([&] { return m_inner.PickColor(); });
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

private:
    template <typename T, typename F> T ask(F&& f)
    {
        if (std::this_thread::get_id() == m_owner)
            return f();
        std::optional<T> answer;
        std::unique_lock lock(m_mutex);
        m_answered = false;
        m_pending = [&] { answer.emplace(f()); };
        m_changed.wait(lock, [this] { return m_answered; });
        return std::move(*answer);
    }

    Prompter& m_inner;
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
