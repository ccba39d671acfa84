#pragma once

#include <QString>

namespace deze::platform {

// How the system schedules this process.
class ProcessScheduling {
public:
    virtual ~ProcessScheduling() = default;

    // Asks for the scheduling of an application the user works with. The result is not
    // examined: a system that refuses leaves things as they were.
    virtual void useForegroundRole() = 0;
    // Marks the process as latency-critical until the activity ends; one activity at a time.
    virtual void beginLatencyCriticalActivity(const QString& reason) = 0;
    virtual void endLatencyCriticalActivity() = 0;
    // Hands the heap the process has freed back to the system, where the allocator would keep it
    // for later allocations.
    virtual void releaseFreedMemory() = 0;
    // Lets go of the program's code and read-only data that only its start used: the pages stay
    // in the system's cache and come back at a touch.
    virtual void releaseStartUpCode() = 0;
};

} // namespace deze::platform
