#pragma once

#include "platform/DisplayAwake.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QMap>
#include <QString>

#include <chrono>

class QDBusServiceWatcher;

namespace deze::native {

// Display holds through the session's org.freedesktop.ScreenSaver (Inhibit gives a cookie,
// UnInhibit ends it; in force while the service that gave it still owns the name), or, where no
// screen saver service runs, logind's "idle" inhibitor (in force while its descriptor is open).
// Nothing waits for either service: their answers come back on the main thread's loop.
class ScreenSaverDisplayAwake final : public platform::DisplayAwake {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultCallTimeout { 10000 };

    ScreenSaverDisplayAwake(QDBusConnection sessionBus, QDBusConnection systemBus,
        std::chrono::milliseconds callTimeout = defaultCallTimeout);

    std::optional<quint32> create() override;
    bool release(quint32 hold) override;
    bool isActive(quint32 hold) override;

private:
    struct Hold {
        std::optional<quint32> cookie; // from the screen saver service
        QString owner; // the unique name that gave it
        QDBusUnixFileDescriptor inhibitor; // from logind
        bool released = false; // let go before the system answered
        bool asking() const { return !cookie && !inhibitor.isValid(); }
    };
    void inhibitScreenSaver(quint32 id);
    void inhibitIdle(quint32 id);
    void refused(quint32 id);
    void unInhibit(quint32 id, Hold hold);
    void ownerChanged(const QString& oldOwner);

    QDBusConnection session_;
    QDBusConnection system_;
    int callTimeoutMs_;
    QDBusServiceWatcher* watcher_ = nullptr;
    QMap<quint32, Hold> holds_;
    quint32 last_ = 0;
};

} // namespace deze::native
