#pragma once

#include "platform/DisplayAwake.h"

#include <QList>
#include <QSet>

namespace deze::sim {

// Display holds that tests can refuse, fail to release, or drop as the system would.
class SimDisplayAwake final : public platform::DisplayAwake {
public:
    std::optional<quint32> create() override
    {
        ++creates;
        if (refuseCreate)
            return std::nullopt;
        held.insert(++lastHold);
        return lastHold;
    }
    bool release(quint32 hold) override
    {
        releases << hold;
        if (failRelease)
            return false;
        return held.remove(hold);
    }
    bool isActive(quint32 hold) override { return held.contains(hold); }

    // The system's late answers.
    void refuseLater(quint32 hold)
    {
        held.remove(hold);
        emit holdRefused(hold);
    }
    void refuseReleaseLater(quint32 hold)
    {
        held.insert(hold);
        emit releaseRefused(hold);
    }

    bool refuseCreate = false;
    bool failRelease = false;
    QSet<quint32> held;
    quint32 lastHold = 0;
    int creates = 0;
    QList<quint32> releases;
};

} // namespace deze::sim
