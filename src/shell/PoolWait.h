#pragma once

// Work of the thread pool, waited for while the event loop turns, for a flow that asks its
// questions as modal alerts and must stay one call: the program stays responsive and hears a quit
// meanwhile. A quit cancels the work (it stops at its next step) and ends the wait with nothing.

#include <QEventLoop>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <functional>
#include <optional>

namespace deze::shell {

// `tick` tells the progress, every tenth of a second and once at the end.
template<typename Result, typename Work>
std::optional<Result> waitTurning(
    Work work, std::atomic<bool>& cancelled, const std::function<void()>& tick = {})
{
    QFuture<Result> future = QtConcurrent::run(std::move(work));
    QFutureWatcher<Result> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    QTimer ticks;
    if (tick)
        QObject::connect(&ticks, &QTimer::timeout, tick);
    watcher.setFuture(future);
    if (!future.isFinished()) {
        ticks.start(100);
        loop.exec();
        ticks.stop();
    }
    if (tick)
        tick();
    if (!future.isFinished()) {
        cancelled.store(true);
        future.waitForFinished();
        return std::nullopt;
    }
    return future.result();
}

} // namespace deze::shell
