#pragma once

#include "platform/Brightness.h"

#include <QDBusConnection>
#include <QString>

namespace deze::native {

// The brightness of the backlight under <sys>/class/backlight: a firmware device before a
// platform one before a raw one (by name within a kind), `brightness` over `max_brightness`.
// Reads come from the files; writes go through logind's SetBrightness on the caller's own
// session, which needs no root. No backlight, or a write logind refuses or does not answer in
// about 250 ms, is a failed read or set.
class SysfsBacklight final : public platform::Brightness {
public:
    SysfsBacklight(QString sysRoot, QDBusConnection systemBus);

    // A backlight device is there (see device()).
    bool hasControllableDisplay() override;
    std::optional<double> brightness() override;
    bool setBrightness(double value) override;

    // The device's folder name, empty without a backlight.
    QString device() const;

private:
    struct Reading {
        qint64 brightness = 0;
        qint64 maximum = 0;
    };
    std::optional<Reading> read(const QString& device) const;
    QString sessionPath();

    QString backlightRoot_;
    QDBusConnection bus_;
    QString sessionPath_;
};

} // namespace deze::native
