#pragma once

#include "platform/Brightness.h"

#include <QDBusConnection>
#include <QString>

#include <chrono>

namespace deze::native {

// The brightness of the backlight under <sys>/class/backlight: a firmware device before a
// platform one before a raw one (by name within a kind), `brightness` over `max_brightness`.
// Reads come from the files; writes go through logind's SetBrightness on the caller's own
// session, which needs no root. Writes never wait for logind: one travels at a time, the latest
// set meanwhile after it, and reads show the value on its way. A write logind refuses, or does
// not answer within the call time-out, is logged and announced with `changed`.
class SysfsBacklight final : public platform::Brightness {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultCallTimeout { 5000 };

    SysfsBacklight(QString sysRoot, QDBusConnection systemBus,
        std::chrono::milliseconds callTimeout = defaultCallTimeout);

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
    // A value for one device, as logind takes it.
    struct Write {
        QString device;
        quint32 raw = 0;
        qint64 maximum = 1;
    };
    std::optional<Reading> read(const QString& device) const;
    // Sends the waiting write once nothing is on its way, looking the session up first.
    void sendQueued();
    void lookUpSession();
    void written(const QString& error);

    QString backlightRoot_;
    QDBusConnection bus_;
    int callTimeoutMs_;
    QString sessionPath_;
    bool lookingUp_ = false;
    std::optional<Write> sending_;
    std::optional<Write> queued_;
};

} // namespace deze::native
