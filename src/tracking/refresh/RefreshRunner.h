#pragma once

#include "model/StateTypes.h"
#include "platform/Clock.h"
#include "tracking/RefreshRequest.h"
#include "tracking/refresh/HeapRelease.h"

#include <QHash>

#include <cstdint>
#include <optional>

#include <utility>

namespace deze::tracking {

class Tracking;
struct RegularQuery;

// The central refresh: which applications to ask, which to answer from their caches, and the
// assembly of one ordered task list that is kept aside or published.
class RefreshRunner {
public:
    explicit RefreshRunner(Tracking& tracking);

    void refreshRunningApps(RefreshRequest request);

    // Remembered application kinds (heavy-load setting), by process.
    std::size_t rememberedAppKindCount() const
    {
        return static_cast<std::size_t>(rememberedAppKinds_.size());
    }

private:
    bool isRegular(const RegularQuery& query);
    // Drops the marks of processes that are gone and parks those of running ones that list nothing.
    void settleDirtyMarks(const PidSet& runningPIDs, const PidSet& listedPIDs);
    bool onlyParkedMarks() const;

    Tracking& tracking_;
    // The base list's identifiers with their places, and the list they were taken from: a
    // refresh that starts from the list the last one kept (as nearly always) finds them made.
    QHash<QString, qsizetype> basePositions_;
    TaskList indexedBase_;
    QHash<qint32, std::pair<bool, platform::MonotonicTime>> rememberedAppKinds_;
    HeapRelease heapRelease_;
    // Marks of running processes that list nothing yet, and the workspace's applications revision
    // when they were left: until it moves (a window comes, the process changes kind), a walk would
    // scan none of them, so they keep no tick from its early return.
    PidSet parkedMarks_;
    std::optional<std::uint64_t> parkedRevision_;
};

} // namespace deze::tracking
