#pragma once

#include "taskbar/status/MediaLevel.h"

namespace deze::platform {
class Audio;
}

namespace deze::taskbar {

// The volume of the default output device: read from its main element, else its first channel,
// else its second; written to the main element, else to both channels.
class OutputVolume final : public MediaLevel {
    Q_OBJECT
public:
    explicit OutputVolume(platform::Audio& audio);

    // The control stands for the output whether or not a device is there now.
    bool available() override { return true; }
    std::optional<double> read() override;
    // True when the main element, or at least one channel, took the value.
    bool write(double value) override;

private:
    platform::Audio& audio_;
};

} // namespace deze::taskbar
