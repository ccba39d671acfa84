#pragma once

#include <QObject>

#include <optional>

namespace deze::platform {

// The main display's brightness as a value in 0...1. Main thread.
class Brightness : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the machine has a display whose brightness it controls at all (a backlight). A
    // machine without one fails every read and write; a display that has one may still fail one.
    virtual bool hasControllableDisplay() = 0;
    // Nothing when the display has no brightness the system can read.
    virtual std::optional<double> brightness() = 0;
    // False when there is nothing to set now. The system may take the value later: the read shows
    // it at once, and a value the system refuses or never takes shows as `changed` with the
    // brightness it kept.
    virtual bool setBrightness(double value) = 0;

Q_SIGNALS:
    // The brightness read may differ from the last one: a change was refused or not answered.
    void changed();
};

} // namespace deze::platform
