#include "tracking/accessibility/BackgroundAsk.h"

#include "tracking/TrackingLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include <algorithm>

namespace deze::tracking {

using platform::AXError;
namespace ax = platform::ax;

namespace {
constexpr double answerReuseSeconds = 3.0;
constexpr double deliveryDelaySeconds = 0.05;
} // namespace

struct BackgroundAsk::Shared {
    struct Entry {
        Answer answer;
        platform::MonotonicTime at;
        quint32 change = 0; // the process's change count when its read started
    };
    std::mutex lock;
    QHash<qint32, Entry> answers;
    // Counts each process's changes: an answer read before the latest one is not reused.
    QHash<qint32, quint32> changes;
    PidSet asking;
    // Stored since the last delivery: only these are reported, so a process is dirtied once per
    // answer, not at every later delivery.
    PidSet fresh;
    bool notifyScheduled = false;
    // Cleared when the asker goes; read and cleared on the main thread only.
    BackgroundAsk* owner = nullptr;
};

BackgroundAsk::BackgroundAsk(platform::Accessibility& ax, const platform::Clock& clock,
    platform::Scheduler& scheduler, QObject* mainThread, Executor executor, IsRunning isRunning)
    : ax_(ax),
      clock_(clock),
      scheduler_(scheduler),
      mainThread_(mainThread->thread()),
      executor_(std::move(executor)),
      isRunning_(std::move(isRunning)),
      shared_(std::make_shared<Shared>())
{
    shared_->owner = this;
}

BackgroundAsk::~BackgroundAsk()
{
    shared_->owner = nullptr;
}

BackgroundAsk::Answer BackgroundAsk::ask(qint32 pid, int busyLimitMS)
{
    // A process that no longer runs has nothing to read, and its answer would be dropped: many
    // windows closing together each asked for their ended process on a worker of its own.
    if (isRunning_ && !isRunning_(pid))
        return Failed {};
    const auto now = clock_.monotonicNow();
    {
        std::lock_guard guard(shared_->lock);
        if (const auto it = shared_->answers.constFind(pid); it != shared_->answers.cend()
            && now - it->at < platform::seconds(answerReuseSeconds)
            && it->change == shared_->changes.value(pid))
            return it->answer;
        if (shared_->asking.contains(pid))
            return Pending {};
        shared_->asking.insert(pid);
    }
    // The job holds the shared tables only: it may outlive this object.
    auto shared = shared_;
    auto& ax = ax_;
    const auto& clock = clock_;
    QThread* mainThread = mainThread_;
    executor_([shared, &ax, &clock, mainThread, pid, busyLimitMS] {
        // The read sees every change counted before it starts; one counted later may be missed.
        quint32 change = 0;
        {
            std::lock_guard guard(shared->lock);
            change = shared->changes.value(pid);
        }
        Answer answer = readWindowsSnapshot(ax, pid, busyLimitMS);
        bool wasScheduled = false;
        {
            std::lock_guard guard(shared->lock);
            shared->asking.remove(pid);
            shared->answers.insert(pid, { std::move(answer), clock.monotonicNow(), change });
            shared->fresh.insert(pid);
            wasScheduled = std::exchange(shared->notifyScheduled, true);
        }
        if (wasScheduled)
            return;
        auto notify = [shared] {
            if (shared->owner)
                shared->owner->answerStored();
        };
        if (QThread::currentThread() == mainThread)
            notify();
        else if (auto* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, notify, Qt::QueuedConnection);
    });
    return Pending {};
}

void BackgroundAsk::answerStored()
{
    delivery_ = scheduler_.singleShot(platform::seconds(deliveryDelaySeconds), [this] { deliverAnswers(); });
}

BackgroundAsk::Answer BackgroundAsk::readWindowsSnapshot(
    platform::Accessibility& ax, qint32 pid, int busyLimitMS)
{
    auto application = ax.applicationElement(pid);
    application.setMessagingTimeout(std::max(busyLimitMS, 50) / 1000.0);
    const auto values = ax.copyMultipleAttributeValues(application, { ax::Windows, ax::FocusedWindow });
    if (!values)
        return values.error() == AXError::CannotComplete ? Answer(TimedOut {}) : Answer(Failed {});
    if (values->isEmpty())
        return Failed {};
    const auto* windows = platform::axAs<platform::AXElementList>(values->at(0));
    if (!windows)
        return Failed {};
    Snapshot snapshot { *windows, std::nullopt };
    if (values->size() > 1)
        if (const auto* focused = platform::axAs<platform::AXElement>(values->at(1)))
            snapshot.focusedWindow = *focused;
    return snapshot;
}

void BackgroundAsk::outdate(qint32 pid)
{
    std::lock_guard guard(shared_->lock);
    ++shared_->changes[pid];
}

void BackgroundAsk::forget(qint32 pid)
{
    std::lock_guard guard(shared_->lock);
    shared_->answers.remove(pid);
    shared_->changes.remove(pid);
    shared_->fresh.remove(pid);
}

void BackgroundAsk::retainOnly(const PidSet& livePIDs)
{
    std::lock_guard guard(shared_->lock);
    for (auto it = shared_->answers.begin(); it != shared_->answers.end();) {
        if (livePIDs.contains(it.key())) {
            ++it;
        } else {
            shared_->fresh.remove(it.key());
            it = shared_->answers.erase(it);
        }
    }
    shared_->changes.removeIf([&](const auto& entry) { return !livePIDs.contains(entry.key()); });
}

bool BackgroundAsk::hasAnswerFor(qint32 pid) const
{
    std::lock_guard guard(shared_->lock);
    return shared_->answers.contains(pid);
}

void BackgroundAsk::deliverAnswers()
{
    PidSet answered;
    PidSet stale;
    const bool beforeDeadline = clock_.monotonicNow() < revealDeadline_;
    PidSet fresh;
    {
        std::lock_guard guard(shared_->lock);
        shared_->notifyScheduled = false;
        fresh = std::exchange(shared_->fresh, {});
    }
    // Asked outside the lock: the workspace is main-thread only.
    PidSet gone;
    for (const qint32 pid : fresh)
        if (isRunning_ && !isRunning_(pid))
            gone.insert(pid);
    {
        std::lock_guard guard(shared_->lock);
        for (const qint32 pid : gone) {
            shared_->answers.remove(pid);
            shared_->changes.remove(pid);
        }
        for (const qint32 pid : fresh) {
            if (gone.contains(pid))
                continue;
            const auto it = shared_->answers.constFind(pid);
            if (it == shared_->answers.cend())
                continue;
            if (std::holds_alternative<Snapshot>(it->answer) || std::holds_alternative<Failed>(it->answer))
                answered.insert(pid);
            else if (std::holds_alternative<TimedOut>(it->answer) && beforeDeadline)
                stale.insert(pid);
        }
    }
    if (answered.isEmpty() && stale.isEmpty())
        return;
    // Where the batch ends and the program's own work begins, for the latency benchmarks.
    qCDebug(lcTrackingTiming).noquote() << "batch" << QDateTime::currentMSecsSinceEpoch() << "answers";
    if (answersArrived)
        answersArrived(answered, stale);
}

} // namespace deze::tracking
