/*
 * Counts each request and changes nothing in the real process, so a test can compare the counters
 * with what it expected.
 */
#pragma once

#include "platform/ProcessScheduling.h"

namespace deze::sim {

// Remembers what was asked of the scheduler.
class SimProcessScheduling final : public platform::ProcessScheduling {
public:
    void useForegroundRole() override { ++foregroundRoleRequests; }
    void beginLatencyCriticalActivity(const QString& reason) override
    {
        ++activitiesBegun;
        activityReason = reason;
        // A flag, not a depth: two begins and one end leave it false, with the counters at 2 and
        // 1.
        activityHeld = true;
    }
    void endLatencyCriticalActivity() override
    {
        ++activitiesEnded;
        // The reason is kept, so it can still be read after the activity ended.
        activityHeld = false;
    }

    void releaseFreedMemory() override { ++freedMemoryReleases; }
    void releaseStartUpCode() override { ++startUpCodeReleases; }

    int foregroundRoleRequests = 0;
    int freedMemoryReleases = 0;
    int startUpCodeReleases = 0;
    int activitiesBegun = 0;
    int activitiesEnded = 0;
    bool activityHeld = false;
    QString activityReason;
};

} // namespace deze::sim
