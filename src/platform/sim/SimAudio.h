#pragma once

#include "platform/Audio.h"

#include <QList>
#include <QMap>
#include <QSet>

namespace deze::sim {

// Output devices that tests set up: which elements each has, their volumes, which refuse
// writes; every write is recorded.
class SimAudio final : public platform::Audio {
    Q_OBJECT
public:
    struct Device {
        QMap<int, double> volumes; // by element
        QSet<int> refusing;
    };
    struct Write {
        platform::AudioDeviceId device = 0;
        int element = 0;
        double value = 0;
        friend bool operator==(const Write&, const Write&) = default;
    };

    std::optional<platform::AudioDeviceId> defaultOutputDevice() override;
    bool hasVolume(platform::AudioDeviceId device, int element) override;
    std::optional<double> volume(platform::AudioDeviceId device, int element) override;
    bool setVolume(platform::AudioDeviceId device, int element, double value) override;

    void setDevices(QMap<platform::AudioDeviceId, Device> devices, platform::AudioDeviceId defaultDevice);

    QMap<platform::AudioDeviceId, Device> devices;
    // 0: none.
    platform::AudioDeviceId defaultDevice = 0;
    QList<Write> writes;
};

} // namespace deze::sim
