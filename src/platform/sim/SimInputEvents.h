#pragma once

#include "platform/InputEvents.h"

namespace deze::sim {

class SimDesktop;

// Records every posted event. Control+arrow key downs and finished Dock swipes posted to the
// system switch the simulated Space one step, a little later, as the real Dock does.
class SimInputEvents final : public platform::InputEvents {
public:
    explicit SimInputEvents(SimDesktop& desktop) : desktop_(desktop) { }

    bool canCreateEventSource() override;
    std::optional<platform::SyntheticEvent> createKeyboardEvent(std::uint16_t keyCode, bool down) override;
    std::optional<platform::SyntheticEvent> createEvent() override;
    std::optional<platform::SyntheticEvent> createEventFromData(const QByteArray& data) override;
    void post(const platform::SyntheticEvent& event, platform::EventTap tap) override;
    bool postToPid(const platform::SyntheticEvent& event, std::int32_t pid) override;
    QPointF pointerPosition() override;
    platform::MouseButtons pressedMouseButtons() override;
    PointerState pointerState() override;

private:
    SimDesktop& desktop_;
};

} // namespace deze::sim
