#pragma once

#include "platform/Scheduler.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

namespace deze::platform {
class Clock;
class DisplayAwake;
} // namespace deze::platform

namespace deze::taskbar {

// Keeps the display awake on the user's request, until turned off or for a chosen time: one
// system hold at most, ended by itself when the time has passed, and at quit. Main thread.
class DisplayAwakeSession final : public QObject {
    Q_OBJECT
public:
    static inline const QString invalidDurationMessage
        = QStringLiteral("Choose a positive screen-hold duration.");
    static inline const QString createFailedMessage
        = QStringLiteral("The system could not keep the display awake.");
    static inline const QString releaseFailedMessage
        = QStringLiteral("The system could not end the display-awake request. Try again or quit Deze.");

    DisplayAwakeSession(platform::DisplayAwake& system, platform::Scheduler& scheduler,
        const platform::Clock& clock, QObject* parent = nullptr);

    // A hold for `seconds`, or until `end` when none; a hold in force is reused and its expiry
    // replaced.
    void begin(std::optional<double> seconds);
    void end();
    // Brings `isActive` in line with the system.
    void refresh();

    bool isActive() const { return active_; }
    const QString& errorMessage() const { return error_; }
    // When a timed hold ends; none for a hold until turned off and while idle.
    const std::optional<QDateTime>& expiresAt() const { return expiresAt_; }

signals:
    void changed();

private:
    void cancelExpiry();
    void expireIfCurrent(quint64 generation);
    void setState(bool active, const QString& error);

    platform::DisplayAwake& system_;
    platform::Scheduler& scheduler_;
    const platform::Clock& clock_;
    bool active_ = false;
    QString error_;
    std::optional<QDateTime> expiresAt_;
    std::optional<quint32> hold_;
    platform::ScopedTimer expiry_;
    quint64 expiryGeneration_ = 0;
};

} // namespace deze::taskbar
