#pragma once

#include "taskbar/status/BatteryStatus.h"

#include <QObject>

namespace deze::taskbar {

// The machine's battery reading, read at once and again on every power-source notification;
// every reading is published, also one equal to the last. Main thread.
class BatteryStatusMonitor final : public QObject {
    Q_OBJECT
public:
    explicit BatteryStatusMonitor(platform::Power& power, QObject* parent = nullptr);

    const std::optional<BatteryStatus>& status() const { return status_; }
    void refresh();

Q_SIGNALS:
    void statusChanged();

private:
    platform::Power& power_;
    std::optional<BatteryStatus> status_;
};

} // namespace deze::taskbar
