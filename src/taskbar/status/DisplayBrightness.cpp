/*
 * Bridges platform::Brightness to the MediaLevel interface: reads and writes go straight to it
 * with no cached value, and its change signal is passed on as MediaLevel::changed.
 */
#include "taskbar/status/DisplayBrightness.h"

#include "platform/Brightness.h"

#include <algorithm>
#include <cmath>

namespace deze::taskbar {

DisplayBrightness::DisplayBrightness(platform::Brightness& brightness) : brightness_(brightness)
{
    connect(&brightness_, &platform::Brightness::changed, this, &MediaLevel::changed);
}

bool DisplayBrightness::available()
{
    return brightness_.hasControllableDisplay();
}

std::optional<double> DisplayBrightness::read()
{
    const auto value = brightness_.brightness();
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return std::clamp(*value, 0.0, 1.0);
}

bool DisplayBrightness::write(double value)
{
    // std::clamp hands NaN back unchanged, so a non-finite value has to be refused before it.
    if (!std::isfinite(value))
        return false;
    return brightness_.setBrightness(std::clamp(value, 0.0, 1.0));
}

} // namespace deze::taskbar
