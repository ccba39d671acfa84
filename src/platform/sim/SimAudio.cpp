/*
 * Plays output devices from plain maps: reads give no value when the device or element is absent,
 * and outputChanged is emitted after an accepted write or a replaced device set.
 */
#include "platform/sim/SimAudio.h"

namespace deze::sim {

std::optional<platform::AudioDeviceId> SimAudio::defaultOutputDevice()
{
    if (defaultDevice == 0)
        return std::nullopt;
    return defaultDevice;
}

bool SimAudio::hasVolume(platform::AudioDeviceId device, int element)
{
    // The contains test comes first because operator[] on a non-const QMap would insert an empty
    // device.
    return devices.contains(device) && devices[device].volumes.contains(element);
}

std::optional<double> SimAudio::volume(platform::AudioDeviceId device, int element)
{
    if (!hasVolume(device, element))
        return std::nullopt;
    return devices[device].volumes[element];
}

bool SimAudio::setVolume(platform::AudioDeviceId device, int element, double value)
{
    // Logged before the checks, so refused writes appear too.
    writes << Write { device, element, value };
    if (!hasVolume(device, element) || devices[device].refusing.contains(element))
        return false;
    devices[device].volumes[element] = value;
    emit outputChanged();
    return true;
}

void SimAudio::setDevices(QMap<platform::AudioDeviceId, Device> d, platform::AudioDeviceId defaultId)
{
    devices = std::move(d);
    defaultDevice = defaultId;
    emit outputChanged();
}

} // namespace deze::sim
