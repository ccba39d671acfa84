#pragma once

#include "platform/ProcessScheduling.h"

namespace deze::native {

// Linux has no application roles: the foreground role is a higher priority (a lower nice value,
// which the system grants only within the user's limits), and a latency-critical activity is the
// smallest timer slack, so the kernel stops batching our wake-ups.
class LinuxProcessScheduling final : public platform::ProcessScheduling {
public:
    static constexpr int foregroundNice = -5;

    void useForegroundRole() override;
    void beginLatencyCriticalActivity(const QString& reason) override;
    void endLatencyCriticalActivity() override;
    void releaseFreedMemory() override;
    // The link places the code that only the start runs (and after it, what only many windows
    // run) behind the marker deze_start_up_code (cmake/hot-functions.txt); the resident pages of
    // the code segment from there on are unmapped, and so are those of the read-only data the
    // loader never writes (its relocation tables, symbols, constants). Pages a debugger wrote its
    // breakpoints into are the process's own copies and stay. Without the ordered link the marker
    // lies anywhere: what follows it is read in again as it runs.
    void releaseStartUpCode() override;
    // Before any thread starts: the threads share one allocator arena beside the main thread's.
    // With one each (up to eight per core), every short-lived worker leaves an arena behind that
    // keeps its freed memory. Blocks of largeBlockBytes and more (a window's picture, an X image
    // reply) are mapped on their own and go back to the system when freed.
    static void shareAllocatorArenas();
    static constexpr int largeBlockBytes = 256 * 1024;

private:
    bool active_ = false;
};

} // namespace deze::native
