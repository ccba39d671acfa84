#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <QHash>
#include <QObject>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

namespace deze::tracking {

// Reads applications' window lists off the main thread (heavy-load method two): keeps the last
// answer per process for reuse, and tells the main thread in one batch which processes answered
// and which timed out since the last batch.
class BackgroundAsk {
public:
    struct Snapshot {
        platform::AXElementList windows;
        std::optional<platform::AXElement> focusedWindow;
    };
    struct TimedOut { };
    struct Failed { };
    struct Pending { };
    using Answer = std::variant<Snapshot, TimedOut, Failed, Pending>;

    // Runs a job off the main thread.
    using Executor = std::function<void(std::function<void()> job)>;
    using AnswersArrived = std::function<void(const PidSet& answered, const PidSet& stale)>;
    using IsRunning = std::function<bool(qint32 pid)>;

    // `mainThread` is an object of the main thread: answers hop to its thread with a queued call.
    BackgroundAsk(platform::Accessibility& ax, const platform::Clock& clock, platform::Scheduler& scheduler,
        QObject* mainThread, Executor executor, IsRunning isRunning);
    ~BackgroundAsk();

    // Main thread. A process that no longer runs fails at once.
    Answer ask(qint32 pid, int busyLimitMS);
    // The read itself: a snapshot, timed out or failed.
    static Answer readWindowsSnapshot(platform::Accessibility& ax, qint32 pid, int busyLimitMS);

    // Where the reads run (tests run them by hand).
    void setExecutor(Executor executor) { executor_ = std::move(executor); }
    // Set on the main thread before the first answer can arrive.
    AnswersArrived answersArrived;
    // A timed-out answer counts as stale only in a delivery before this time.
    void setHeavyLoadRevealDeadline(platform::MonotonicTime deadline) { revealDeadline_ = deadline; }
    platform::MonotonicTime heavyLoadRevealDeadline() const { return revealDeadline_; }
    // The process's windows or focus changed since its stored answer: the next ask reads anew
    // (the old answer stays until the new one replaces it).
    void outdate(qint32 pid);
    // Drops what is known of a process (it quit; its number may come back for another one).
    void forget(qint32 pid);
    // Drops what is known of every process not in the set.
    void retainOnly(const PidSet& livePIDs);
    bool hasAnswerFor(qint32 pid) const;
    // The delivery on the main thread; normally run 0.05 s after the first new answer.
    void deliverAnswers();

private:
    struct Shared;
    void answerStored();

    platform::Accessibility& ax_;
    const platform::Clock& clock_;
    platform::Scheduler& scheduler_;
    QThread* mainThread_;
    Executor executor_;
    IsRunning isRunning_;
    std::shared_ptr<Shared> shared_;
    platform::MonotonicTime revealDeadline_ {};
    platform::ScopedTimer delivery_;
};

} // namespace deze::tracking
