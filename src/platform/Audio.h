#pragma once

#include <QObject>

#include <cstdint>
#include <optional>

namespace deze::platform {

// An output device of the sound system; 0 is none.
using AudioDeviceId = std::uint32_t;

// The volume of the sound output. A device's volume has elements: 0 is all channels together, 1
// and 2 its first and second channel; values are in 0...1. Main thread.
class Audio : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Nothing when there is no default output device (or no sound server).
    virtual std::optional<AudioDeviceId> defaultOutputDevice() = 0;
    virtual bool hasVolume(AudioDeviceId device, int element) = 0;
    virtual std::optional<double> volume(AudioDeviceId device, int element) = 0;
    // False when there is no such device or element now. The sound server may take the value
    // later: the read shows it at once, and a value the server refuses shows as an
    // `outputChanged` with the volume it kept.
    virtual bool setVolume(AudioDeviceId device, int element, double value) = 0;

Q_SIGNALS:
    // The default device or its volume changed, here or elsewhere.
    void outputChanged();
};

} // namespace deze::platform
