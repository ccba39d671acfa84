#pragma once

#include "platform/DisplayAwake.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QMap>
#include <QString>

namespace deze::native {

// Display holds through the session's org.freedesktop.ScreenSaver (Inhibit gives a cookie,
// UnInhibit ends it; in force while the service that gave it still owns the name), or, where no
// screen saver service runs, logind's "idle" inhibitor (in force while its descriptor is open).
class ScreenSaverDisplayAwake final : public platform::DisplayAwake {
public:
    ScreenSaverDisplayAwake(QDBusConnection sessionBus, QDBusConnection systemBus);

    std::optional<quint32> create() override;
    bool release(quint32 hold) override;
    bool isActive(quint32 hold) override;

private:
    struct Hold {
        std::optional<quint32> cookie; // from the screen saver service
        QString owner; // the unique name that gave it
        QDBusUnixFileDescriptor inhibitor; // from logind
    };
    std::optional<Hold> inhibitScreenSaver();
    std::optional<Hold> inhibitIdle();
    QString screenSaverOwner() const;

    QDBusConnection session_;
    QDBusConnection system_;
    QMap<quint32, Hold> holds_;
    quint32 last_ = 0;
};

} // namespace deze::native
