/*
 * Declares the MediaLevel for display brightness; it keeps only a reference to
 * platform::Brightness, which therefore has to outlive it.
 */
#pragma once

#include "taskbar/status/MediaLevel.h"

namespace deze::platform {
class Brightness;
}

namespace deze::taskbar {

// The main display's brightness.
class DisplayBrightness final : public MediaLevel {
    Q_OBJECT
public:
    explicit DisplayBrightness(platform::Brightness& brightness);

    bool available() override;
    std::optional<double> read() override;
    bool write(double value) override;

private:
    platform::Brightness& brightness_;
};

} // namespace deze::taskbar
