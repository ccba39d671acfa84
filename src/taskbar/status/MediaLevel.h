#pragma once

#include <QObject>

#include <optional>

namespace deze::taskbar {

// A device level a status control shows and sets (display brightness, output volume), in 0...1.
class MediaLevel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False where the machine has no such device to control at all (no backlight).
    virtual bool available() = 0;
    // Nothing when it cannot be read.
    virtual std::optional<double> read() = 0;
    // Clamped to 0...1; false when nothing was written.
    virtual bool write(double value) = 0;

Q_SIGNALS:
    // The device reported a change (not every device does).
    void changed();
};

} // namespace deze::taskbar
