#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <functional>

namespace deze::test {

// A pool whose one thread is held: a read started on it waits until the test lets it go.
struct HeldPool {
    HeldPool()
    {
        pool.setMaxThreadCount(1);
        pool.start([this] { gate.acquire(); });
    }
    ~HeldPool() { release(); }
    void release() { gate.release(); }

    QSemaphore gate;
    QThreadPool pool;
};

// Runs the event loop until the condition holds or `milliseconds` have passed.
inline bool pumpUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return condition();
}

} // namespace deze::test
