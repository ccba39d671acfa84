#pragma once

#include "platform/Scheduler.h"
#include "taskbar/status/MediaControlRules.h"

#include <functional>

namespace deze::taskbar {

class MediaLevel;

// The state of a brightness or volume control: the value shown and whether its slider pop-up is
// open. The shown value is always one the device read or took: a write that fails (from the
// slider or the wheel) leaves it as it was. The pop-up opens by a click or a scroll step and
// closes 1.5 s after the last scroll step, by a second click, the close glyph, a hide request
// or the media-settings entry. Where the machine has no such device at all the control is
// disabled: no pop-up, and the wheel goes on to its target, until a read finds the device.
class MediaControlState {
public:
    static constexpr double dismissSeconds = 1.5;

    // `unreadable` is the value shown until the device is first read.
    MediaControlState(
        platform::Scheduler& scheduler, MediaLevel& level, double unreadable, std::function<void()> changed);

    double value() const { return value_; }
    bool enabled() const { return enabled_; }
    bool showingSlider() const { return showing_; }
    bool hovering() const { return hovering_; }

    // Reads the device; an unreadable one keeps the value (on coming on screen, a device change).
    // It also tells whether the device is there at all.
    void refresh();
    void click();
    // Entering reads the device again when smooth scrolling is on.
    void hoverChanged(bool inside, bool smoothScroll);
    // True when the event is taken, false when it goes on to its target.
    bool scroll(MediaScrollInput input, const MediaScrollSettings& settings);
    void sliderMoved(double value);
    // The close glyph, a hide request, the media-settings entry.
    void close();

private:
    void setValue(double value);
    void setShowing(bool showing);

    platform::Scheduler& scheduler_;
    MediaLevel& level_;
    std::function<void()> changed_;
    double value_;
    bool enabled_ = true;
    bool showing_ = false;
    bool hovering_ = false;
    platform::ScopedTimer dismissal_;
};

} // namespace deze::taskbar
