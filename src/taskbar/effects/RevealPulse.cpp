/*
 * Turns reveal-finished notifications into counted ticks, dropping one that comes a second or less
 * after the last accepted tick.
 */
#include "taskbar/effects/RevealPulse.h"

#include "model/AppModel.h"
#include "shell/TaskbarNotifications.h"

namespace deze {

RevealPulse::RevealPulse(AppModel& model, platform::Clock& clock, QObject* parent)
    : QObject(parent), clock_(clock)
{
    model.notificationCenter().observe(notification::taskbarRevealFinished, this, [this] { fire(); });
}

void RevealPulse::fire()
{
    const auto now = clock_.monotonicNow();
    if (at_ && platform::toSeconds(now - *at_) <= 1.0)
        return;
    // Set before the signal, so slots already read this tick's time and count.
    at_ = now;
    ++count_;
    emit ticked();
}

} // namespace deze
