/*
 * Reads and sets the volume of the current default output device, which is looked up anew on each
 * call, so a switch of device needs no handling here.
 */
#include "taskbar/status/OutputVolume.h"

#include "platform/Audio.h"

#include <algorithm>
#include <cmath>

namespace deze::taskbar {

OutputVolume::OutputVolume(platform::Audio& audio) : audio_(audio)
{
    connect(&audio_, &platform::Audio::outputChanged, this, &MediaLevel::changed);
}

std::optional<double> OutputVolume::read()
{
    const auto device = audio_.defaultOutputDevice();
    if (!device || *device == 0)
        return std::nullopt;
    // An element that has a volume but gives no finite reading is passed over for the next one.
    for (const int element : { 0, 1, 2 })
        if (audio_.hasVolume(*device, element))
            if (const auto value = audio_.volume(*device, element); value && std::isfinite(*value))
                return std::clamp(*value, 0.0, 1.0);
    return std::nullopt;
}

bool OutputVolume::write(double value)
{
    const auto device = audio_.defaultOutputDevice();
    if (!device || *device == 0 || !std::isfinite(value))
        return false;
    const double v = std::clamp(value, 0.0, 1.0);
    if (audio_.hasVolume(*device, 0) && audio_.setVolume(*device, 0, v))
        return true;
    bool written = false;
    // The setVolume call stands left of the ||, so the second channel is still set after the first
    // one succeeded.
    for (const int element : { 1, 2 })
        if (audio_.hasVolume(*device, element))
            written = audio_.setVolume(*device, element, v) || written;
    return written;
}

} // namespace deze::taskbar
