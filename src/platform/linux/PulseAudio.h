#pragma once

#include "platform/Audio.h"

#include <QString>

#include <chrono>
#include <memory>

namespace deze::native {

// The default sink of the PulseAudio server (pipewire-pulse serves it too), on a libpulse
// threaded main loop of its own. The sink's volume is kept in a cache that the server's change
// events refresh, so a read never waits; neither does a write: it shows in the cache at once and
// goes to the server one at a time, the latest set meanwhile after it, so a server that stops
// answering for a while takes the last value when it answers again (a write unanswered for 2 s
// and one the server refuses are logged, and a refused one shows the server's volume again).
// Element 0 is every channel (their average, or all set alike), elements 1 and 2 the
// first two channels; values are volume over the server's normal volume, at most 1. It never
// starts a server; one that comes later is connected to: at once when its local socket appears
// (and again within moments while it refuses, as a server does before it listens), else by tries
// that wait longer each time (a desktop without sound asks rarely). libpulse is loaded only once
// a server's socket is there (or the server is not a local one).
class PulseAudio final : public platform::Audio {
    Q_OBJECT
public:
    // How long after a failed connection the next try comes: the first wait, doubled after each
    // failure up to the longest.
    struct Retry {
        std::chrono::milliseconds first { 2000 };
        std::chrono::milliseconds longest { 60000 };
    };
    // The server of the environment (PULSE_SERVER, else the user's runtime folder).
    PulseAudio();
    explicit PulseAudio(Retry retry);
    ~PulseAudio() override;

    std::optional<platform::AudioDeviceId> defaultOutputDevice() override;
    bool hasVolume(platform::AudioDeviceId device, int element) override;
    std::optional<double> volume(platform::AudioDeviceId device, int element) override;
    bool setVolume(platform::AudioDeviceId device, int element, double value) override;

    struct Loop;

private:
    struct SocketWait;
    void start();

    std::unique_ptr<Loop> loop_;
    std::unique_ptr<SocketWait> wait_;
};

} // namespace deze::native
