/*
 * Three flags decide the pop-up: pointer inside, pinned and showing. Their changes meet in
 * setShowing, which tells the listener only when the visible state differs.
 */
#include "taskbar/status/BatteryPopupState.h"

namespace deze::taskbar {

BatteryPopupState::BatteryPopupState(platform::Scheduler& scheduler, std::function<void(bool)> shownChanged)
    : scheduler_(scheduler), shownChanged_(std::move(shownChanged))
{ }

void BatteryPopupState::hoverChanged(bool inside)
{
    hovering_ = inside;
    if (inside) {
        // A running timer is left alone: entering at 0 s, leaving at 0.3 s and returning at 0.5 s
        // still opens at 0.8 s.
        if (!hoverOpen_.isActive())
            hoverOpen_ = scheduler_.singleShot(platform::seconds(hoverOpenSeconds), [this] {
                if (hovering_ && !pinned_)
                    setShowing(true);
            });
        return;
    }
    if (!pinned_)
        setShowing(false);
}

void BatteryPopupState::click()
{
    pinned_ = !pinned_;
    // Unpinning under the pointer leaves the pop-up open; it then closes on leaving.
    setShowing(pinned_ || hovering_);
}

void BatteryPopupState::close()
{
    pinned_ = false;
    setShowing(false);
}

void BatteryPopupState::hidePopupsRequested()
{
    hovering_ = false;
    close();
}

void BatteryPopupState::setShowing(bool showing)
{
    if (!showing)
        pinned_ = false;
    if (showing_ == showing)
        return;
    showing_ = showing;
    if (shownChanged_)
        shownChanged_(showing);
}

} // namespace deze::taskbar
