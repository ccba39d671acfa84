#pragma once

#include <QtGlobal>

namespace deze::tracking {

// What the application observers' notifications tell window tracking.
class ApplicationObserverListener {
public:
    // One magnification update, queued.
    virtual void swellUpdateDue() = 0;
    // A process left: drop what others keep of it.
    virtual void processForgotten(qint32 pid) = 0;
    // Its windows or its focus changed: a window list read before is out of date.
    virtual void windowsChanged(qint32 pid) = 0;
    // A notification marked a process dirty: its rescan is due soon.
    virtual void processMarked(qint32 pid) = 0;

protected:
    ~ApplicationObserverListener() = default;
};

} // namespace deze::tracking
