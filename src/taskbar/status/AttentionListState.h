#pragma once

#include "platform/Scheduler.h"

#include <cstdint>
#include <functional>

namespace deze::taskbar {

// Whether the attention control's list is shown. A click toggles it, resting the pointer on the
// control 1.2 s opens it, leaving never closes it. Each hover change takes a new token, and a
// pending open fires only while its token is the latest, so a leave and re-enter starts afresh.
class AttentionListState {
public:
    static constexpr double hoverOpenSeconds = 1.2;

    // `openChanged` hears every change of the shown state (not the initial closed one).
    AttentionListState(platform::Scheduler& scheduler, std::function<void(bool)> openChanged);
    // A shown list is closed first, so its open mark goes with the control.
    ~AttentionListState();
    AttentionListState(const AttentionListState&) = delete;
    AttentionListState& operator=(const AttentionListState&) = delete;

    bool showing() const { return showing_; }
    bool hovering() const { return hovering_; }

    void toggle() { setShowing(!showing_); }
    // The list's own buttons, a row, or the pop-up dismissed by the desktop.
    void close() { setShowing(false); }
    void hoverChanged(bool inside);
    // The taskbar's pop-ups are to close: a pending hover-open is voided too.
    void hidePopupsRequested();

private:
    void setShowing(bool showing);

    platform::Scheduler& scheduler_;
    std::function<void(bool)> openChanged_;
    bool showing_ = false;
    bool hovering_ = false;
    std::uint64_t hoverToken_ = 0;
    platform::ScopedTimer hoverOpen_;
};

} // namespace deze::taskbar
