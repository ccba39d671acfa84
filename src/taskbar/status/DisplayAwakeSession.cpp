#include "taskbar/status/DisplayAwakeSession.h"

#include "platform/Clock.h"
#include "platform/DisplayAwake.h"

#include <QPointer>

#include <cmath>

namespace deze::taskbar {

DisplayAwakeSession::DisplayAwakeSession(platform::DisplayAwake& system, platform::Scheduler& scheduler,
    const platform::Clock& clock, QObject* parent)
    : QObject(parent), system_(system), scheduler_(scheduler), clock_(clock)
{
    // The system's late answers.
    connect(&system_, &platform::DisplayAwake::holdRefused, this, [this](quint32 hold) {
        if (hold_ != hold)
            return;
        cancelExpiry();
        hold_.reset();
        setState(false, createFailedMessage);
    });
    connect(&system_, &platform::DisplayAwake::releaseRefused, this, [this](quint32 hold) {
        // Kept for a later try, unless a newer hold is in force: then only the message tells.
        if (!hold_)
            hold_ = hold;
        setState(true, releaseFailedMessage);
    });
}

void DisplayAwakeSession::setState(bool active, const QString& error)
{
    if (active == active_ && error == error_)
        return;
    active_ = active;
    error_ = error;
    emit changed();
}

void DisplayAwakeSession::begin(std::optional<double> seconds)
{
    if (seconds && (!std::isfinite(*seconds) || *seconds <= 0)) {
        setState(active_, invalidDurationMessage);
        return;
    }
    refresh();
    if (!active_) {
        const auto hold = system_.create();
        if (!hold) {
            setState(false, createFailedMessage);
            return;
        }
        hold_ = hold;
        setState(true, error_);
    }
    // A second hold is never made: the one in force takes the new expiry.
    cancelExpiry();
    setState(true, QString());
    if (!seconds)
        return;
    expiresAt_ = clock_.wallNow().addMSecs(qint64(std::llround(*seconds * 1000.0)));
    emit changed();
    const quint64 generation = expiryGeneration_;
    // A little slack, a hundredth of the time and at most five seconds, lets the system batch it.
    expiry_ = scheduler_.singleShot(
        platform::seconds(*seconds),
        [self = QPointer(this), generation] {
            if (DisplayAwakeSession* session = self.data())
                session->expireIfCurrent(generation);
        },
        platform::seconds(std::min(*seconds * 0.01, 5.0)));
}

void DisplayAwakeSession::end()
{
    cancelExpiry();
    if (hold_ && !system_.release(*hold_) && system_.isActive(*hold_)) {
        // Kept for a later try.
        setState(true, releaseFailedMessage);
        return;
    }
    hold_.reset();
    setState(false, QString());
}

void DisplayAwakeSession::refresh()
{
    if (hold_ && system_.isActive(*hold_)) {
        setState(true, error_);
        return;
    }
    cancelExpiry();
    hold_.reset();
    setState(false, QString());
}

void DisplayAwakeSession::cancelExpiry()
{
    ++expiryGeneration_;
    expiry_.cancel();
    if (expiresAt_) {
        expiresAt_.reset();
        emit changed();
    }
}

void DisplayAwakeSession::expireIfCurrent(quint64 generation)
{
    // A later begin, end or refresh voided this expiry.
    if (generation == expiryGeneration_)
        end();
}

} // namespace deze::taskbar
