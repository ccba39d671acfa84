/*
 * Builds synthetic events, records each post on SimDesktop and plays out the system's reaction to
 * a few of them. Only post can switch a Space or press the show-desktop key; postToPid has no such
 * effect. The failure switches, pointer state and posted events all belong to SimDesktop, so
 * events made here share its settings.
 */
#include "platform/sim/SimInputEvents.h"

#include "platform/sim/ManualClock.h"
#include "platform/sim/SimDesktop.h"

namespace deze::sim {

using namespace platform;

namespace {
// Key events read like "key 5 down flags 0xff". Others list integer fields, then double fields,
// then only the size of a payload: "event 55=30 129=0.5 payload=12".
QString describe(const SyntheticEvent& e)
{
    if (e.type == SyntheticEvent::Type::KeyDown || e.type == SyntheticEvent::Type::KeyUp)
        return QStringLiteral("key %1 %2 flags 0x%3")
            .arg(e.keyCode)
            .arg(e.type == SyntheticEvent::Type::KeyDown ? QStringLiteral("down") : QStringLiteral("up"))
            .arg(e.flags, 0, 16);
    QStringList fields;
    for (const auto& [field, value] : e.integerFields)
        fields.append(QStringLiteral("%1=%2").arg(field).arg(value));
    for (const auto& [field, value] : e.doubleFields)
        fields.append(QStringLiteral("%1=%2").arg(field).arg(value));
    if (!e.payload.isEmpty())
        fields.append(QStringLiteral("payload=%1").arg(e.payload.size()));
    return QStringLiteral("event ") + fields.join(u' ');
}
} // namespace

bool SimInputEvents::canCreateEventSource()
{
    return !desktop_.eventSourceFails;
}

std::optional<SyntheticEvent> SimInputEvents::createKeyboardEvent(std::uint16_t keyCode, bool down)
{
    if (desktop_.eventCreationFails)
        return std::nullopt;
    SyntheticEvent e;
    e.type = down ? SyntheticEvent::Type::KeyDown : SyntheticEvent::Type::KeyUp;
    e.keyCode = keyCode;
    return e;
}

std::optional<SyntheticEvent> SimInputEvents::createEvent()
{
    if (desktop_.eventCreationFails)
        return std::nullopt;
    return SyntheticEvent {};
}

std::optional<SyntheticEvent> SimInputEvents::createEventFromData(const QByteArray& data)
{
    if (desktop_.eventCreationFails)
        return std::nullopt;
    return SyntheticEvent::fromData(data);
}

void SimInputEvents::post(const SyntheticEvent& event, EventTap tap)
{
    desktop_.record(
        QStringLiteral("post %1 %2")
            .arg(tap == EventTap::Hid ? QStringLiteral("hid") : QStringLiteral("session"), describe(event)));
    // A system-wide post keeps its tap and has pid 0; postToPid stores the reverse, a pid and no
    // tap.
    desktop_.posted_.push_back({ event, tap, 0 });
    // Control+arrow switches Spaces as the system's shortcut does.
    if (event.type == SyntheticEvent::Type::KeyDown && (event.flags & keys::ControlFlag)
        && (event.keyCode == keys::LeftArrow || event.keyCode == keys::RightArrow)) {
        // True steps forward, as in the swipe below. Key ups are ignored, so a down and up pair
        // moves one Space, not two.
        desktop_.stepSpace(event.keyCode == keys::RightArrow);
        return;
    }
    // Only Command, Control and Option keep F11 from acting; other flag bits are not looked at.
    if (event.type == SyntheticEvent::Type::KeyDown && event.keyCode == keys::F11
        && (event.flags & (keys::CommandFlag | keys::ControlFlag | keys::OptionFlag)) == 0) {
        desktop_.pressShowDesktopKey();
        return;
    }
    // The end of a Dock swipe (phase 4 of a Dock-control gesture) moves one Space. The legacy
    // gesture gives a positive field 129 for forward; the rebuilt one (with a payload) a negative
    // one, taken here with natural scrolling on.
    if (event.type == SyntheticEvent::Type::Null && event.integerField(55) == 30
        && event.integerField(110) == 23 && event.integerField(132) == 4
        && event.doubleFields.contains(129)) {
        const double v = event.doubleField(129);
        // Without a payload 1.0 gives true, forward; with one, -1.0 does.
        desktop_.stepSpace(event.payload.isEmpty() ? v > 0 : v < 0);
    }
}

bool SimInputEvents::postToPid(const SyntheticEvent& event, std::int32_t pid)
{
    // Recorded before the support check, so a refused attempt shows in the record but not among
    // the posted events.
    desktop_.record(QStringLiteral("post-pid %1 %2").arg(pid).arg(describe(event)));
    if (!desktop_.postToPidSupported)
        return false;
    desktop_.posted_.push_back({ event, std::nullopt, pid });
    return true;
}

QPointF SimInputEvents::pointerPosition()
{
    ++desktop_.pointerQueries;
    return desktop_.pointer;
}

MouseButtons SimInputEvents::pressedMouseButtons()
{
    ++desktop_.pointerQueries;
    return desktop_.mouseButtons;
}

platform::InputEvents::PointerState SimInputEvents::pointerState()
{
    // One query for both values; asking for position and buttons separately counts two.
    ++desktop_.pointerQueries;
    return { desktop_.pointer, desktop_.mouseButtons };
}

} // namespace deze::sim
