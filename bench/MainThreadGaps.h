#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace deze::bench {

// The longest stretch the main thread's event loop goes without a turn while this lives: a timer
// due every millisecond notes the time since it last ran. Work that never turns the loop is one
// stretch as long as itself.
class MainThreadGaps {
public:
    MainThreadGaps()
    {
        QObject::connect(&turns_, &QTimer::timeout, [this] { note(); });
        turns_.start(1);
        since_.start();
    }
    // The longest so far, the stretch under way counted.
    double longestMs()
    {
        note();
        return longest_;
    }

private:
    void note()
    {
        longest_ = std::max(longest_, double(since_.nsecsElapsed()) / 1e6);
        since_.restart();
    }

    QElapsedTimer since_;
    QTimer turns_;
    double longest_ = 0;
};

} // namespace deze::bench
