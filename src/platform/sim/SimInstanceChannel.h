#pragma once

#include "platform/InstanceChannel.h"
#include "platform/Scheduler.h"

#include <vector>

namespace deze::sim {

class SimInstanceChannel;

// The in-process stand-in for the per-user channel: every channel made on one bus sees the others,
// like instances of one user. Deliveries arrive on the next turn of the (manual) clock.
class SimInstanceBus {
public:
    explicit SimInstanceBus(platform::Scheduler& scheduler) : scheduler_(scheduler) { }

    SimInstanceChannel* primary() const { return primary_; }
    // Every message sent on the bus, for tests: the name and the paths it carried.
    struct Sent {
        QString name;
        QStringList paths;
    };
    const std::vector<Sent>& sent() const { return sent_; }
    // When set, the primary never answers (a hung instance).
    bool primaryUnresponsive = false;

private:
    friend class SimInstanceChannel;
    platform::Scheduler& scheduler_;
    SimInstanceChannel* primary_ = nullptr;
    std::vector<Sent> sent_;
};

class SimInstanceChannel final : public platform::InstanceChannel {
    Q_OBJECT
public:
    // `processId`: the process this channel stands for, as another instance sees it.
    SimInstanceChannel(
        SimInstanceBus& bus, QString bundleIdentifier, qint64 processId = 0, QObject* parent = nullptr);
    ~SimInstanceChannel() override;

    std::expected<void, platform::InstanceChannelError> becomePrimary() override;
    void resign() override;
    bool isPrimary() const override { return bus_.primary_ == this; }
    bool isAnotherRunning() override;
    std::optional<qint64> primaryProcessId() override;
    std::expected<void, platform::InstanceChannelError> sendOpenPackages(const QStringList& paths) override;
    std::expected<void, platform::InstanceChannelError> requestQuit() override;

private:
    std::expected<void, platform::InstanceChannelError> reachablePrimary() const;
    SimInstanceBus& bus_;
    QString bundleIdentifier_;
    qint64 processId_ = 0;
};

} // namespace deze::sim
