/*
 * Keeps a control's shown value, enabled flag and pop-up state in line with a MediaLevel. Clicks,
 * scrolls and slider moves end in setValue and setShowing, which call changed_ only on a real
 * difference. The owner redraws from that callback, and the level and scheduler are held by
 * reference.
 */
#include "taskbar/status/MediaControlState.h"

#include "taskbar/status/MediaLevel.h"

#include <algorithm>

namespace deze::taskbar {

MediaControlState::MediaControlState(
    platform::Scheduler& scheduler, MediaLevel& level, double unreadable, std::function<void()> changed)
    : scheduler_(scheduler), level_(level), changed_(std::move(changed)), value_(unreadable)
{
    // The first reading is stored directly, without calling changed_; if it fails, value_ stays at
    // `unreadable`.
    enabled_ = level_.available();
    if (const auto v = enabled_ ? level_.read() : std::nullopt)
        value_ = *v;
}

void MediaControlState::refresh()
{
    const bool enabled = level_.available();
    if (enabled != enabled_) {
        enabled_ = enabled;
        if (!enabled)
            close();
        if (changed_)
            changed_();
    }
    if (const auto v = enabled ? level_.read() : std::nullopt)
        setValue(*v);
}

void MediaControlState::click()
{
    // Refreshing first may find the device or lose it, so enabled_ is tested only afterwards.
    refresh();
    if (enabled_)
        setShowing(!showing_);
}

void MediaControlState::hoverChanged(bool inside, bool smoothScroll)
{
    if (hovering_ == inside)
        return;
    hovering_ = inside;
    if (inside && smoothScroll)
        refresh();
    if (changed_)
        changed_();
}

bool MediaControlState::scroll(MediaScrollInput input, const MediaScrollSettings& settings)
{
    const MediaScrollStep step = mediaScrollStep(input, settings);
    if (step.kind == MediaScrollStep::Kind::PassOn)
        return false;
    // A disabled control looks for the device once more before it lets the event go, so scrolling
    // can bring it back to life.
    if (!enabled_) {
        refresh();
        if (!enabled_)
            return false;
    }
    if (step.kind == MediaScrollStep::Kind::Swallow)
        return true;
    double base = value_;
    if (step.baseFromDevice)
        base = level_.read().value_or(value_);
    // With 0.98 shown and a step of 0.05 the sum 1.03 is held at 1.0.
    const double next = std::clamp(base + step.step, 0.0, 1.0);
    if (!level_.write(next))
        return false;
    setValue(next);
    setShowing(true);
    // Each successful step starts a new countdown, so the pop-up stays open while scrolling
    // continues.
    dismissal_ = scheduler_.singleShot(platform::seconds(dismissSeconds), [this] { setShowing(false); });
    return true;
}

void MediaControlState::sliderMoved(double value)
{
    if (!enabled_)
        return;
    const double next = std::clamp(value, 0.0, 1.0);
    if (level_.write(next)) {
        setValue(next);
        return;
    }
    // The slider goes back to what the device last read.
    refresh();
    // Called even when refresh found the same value, because the slider itself has moved and must
    // be set back.
    if (changed_)
        changed_();
}

void MediaControlState::close()
{
    dismissal_.cancel();
    setShowing(false);
}

void MediaControlState::setValue(double value)
{
    if (value_ == value)
        return;
    value_ = value;
    if (changed_)
        changed_();
}

void MediaControlState::setShowing(bool showing)
{
    // The timer is cancelled before the equality test, so a close request leaves no countdown
    // behind even if the pop-up is already closed.
    if (!showing)
        dismissal_.cancel();
    if (showing_ == showing)
        return;
    showing_ = showing;
    if (changed_)
        changed_();
}

} // namespace deze::taskbar
