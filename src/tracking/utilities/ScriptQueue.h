#pragma once

#include <QString>
#include <QThreadPool>

#include <functional>

namespace deze::tracking {

// A serial queue: one worker thread that runs its items one after another, in submission order.
// Items must not touch main-thread state; they hand results back with a queued call.
class ScriptQueue {
public:
    explicit ScriptQueue(const QString& label);
    ScriptQueue(const ScriptQueue&) = delete;
    ScriptQueue& operator=(const ScriptQueue&) = delete;
    // A script that never answers must not hold the program at quit: a busy worker is left behind.
    ~ScriptQueue();

    void submit(std::function<void()> item);
    // Waits for every item submitted so far (tests and orderly shutdown).
    void waitForDone();

private:
    QThreadPool* pool_;
};

} // namespace deze::tracking
