/*
 * Caches the latest battery reading and replaces it whenever the power service reports a change.
 */
#include "taskbar/status/BatteryStatusMonitor.h"

namespace deze::taskbar {

BatteryStatusMonitor::BatteryStatusMonitor(platform::Power& power, QObject* parent)
    : QObject(parent), power_(power), status_(readBatteryStatus(power.powerSources()))
{
    connect(&power, &platform::Power::powerSourcesChanged, this, &BatteryStatusMonitor::refresh);
}

void BatteryStatusMonitor::refresh()
{
    // Stored before the signal, so a slot that calls status() gets the new reading.
    status_ = readBatteryStatus(power_.powerSources());
    emit statusChanged();
}

} // namespace deze::taskbar
