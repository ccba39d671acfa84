#pragma once

#include "platform/Scheduler.h"

#include <functional>

namespace deze::taskbar {

// Whether the battery pop-up shows: resting the pointer 0.8 s opens it, leaving closes it unless a
// click pinned it; a click pins or unpins; a right-click, the close glyph, a hide request or the
// pop-up's dismissal close it and release the pin.
class BatteryPopupState {
public:
    static constexpr double hoverOpenSeconds = 0.8;

    BatteryPopupState(platform::Scheduler& scheduler, std::function<void(bool)> shownChanged);

    bool showing() const { return showing_; }
    bool pinned() const { return pinned_; }
    bool hovering() const { return hovering_; }

    void hoverChanged(bool inside);
    void click();
    // Also for the close glyph, the hide request and the pop-up's dismissal.
    void close();
    void hidePopupsRequested();

private:
    void setShowing(bool showing);

    platform::Scheduler& scheduler_;
    std::function<void(bool)> shownChanged_;
    bool showing_ = false;
    bool pinned_ = false;
    bool hovering_ = false;
    // The check reads the state when it fires, so a leave and re-enter opens at the first time.
    platform::ScopedTimer hoverOpen_;
};

} // namespace deze::taskbar
