#pragma once

#include <QByteArray>
#include <QPointF>
#include <Qt>

#include <cstdint>
#include <map>
#include <optional>

namespace deze::platform {

// A synthetic input event as the system's event functions build it: a keyboard event (virtual key
// code of the Mac keyboard, down or up, modifier flags) or a plain event whose numbered integer and
// double fields carry a gesture. `payload` holds bytes appended to the event's serialized data.
struct SyntheticEvent {
    enum class Type : std::uint8_t { Null = 0, KeyDown = 10, KeyUp = 11 };

    Type type = Type::Null;
    std::uint16_t keyCode = 0;
    std::uint64_t flags = 0;
    std::uint64_t timestamp = 0;
    std::map<int, std::int64_t> integerFields;
    std::map<int, double> doubleFields;
    QByteArray payload;

    std::int64_t integerField(int field) const;
    double doubleField(int field) const;

    // The serialized form: the bytes 00 00 00 02, then the event. fromData reads what toData
    // wrote and keeps any bytes appended after it as the payload.
    QByteArray toData() const;
    static std::optional<SyntheticEvent> fromData(const QByteArray& data);

    friend bool operator==(const SyntheticEvent&, const SyntheticEvent&) = default;
};

// Modifier flags and key codes of the Mac keyboard, the form the callers speak.
namespace keys {
constexpr std::uint64_t ShiftFlag = 0x20000;
constexpr std::uint64_t ControlFlag = 0x40000;
constexpr std::uint64_t OptionFlag = 0x80000;
constexpr std::uint64_t CommandFlag = 0x100000;
constexpr std::uint64_t SecondaryFnFlag = 0x800000;

constexpr std::uint16_t F = 3;
constexpr std::uint16_t W = 13;
constexpr std::uint16_t T = 17;
constexpr std::uint16_t N = 45;
constexpr std::uint16_t Return = 36;
constexpr std::uint16_t Tab = 48;
constexpr std::uint16_t Space = 49;
constexpr std::uint16_t Escape = 53;
constexpr std::uint16_t KeypadEnter = 76;
constexpr std::uint16_t Function = 63;
constexpr std::uint16_t F11 = 103;
constexpr std::uint16_t LeftArrow = 123;
constexpr std::uint16_t RightArrow = 124;
constexpr std::uint16_t DownArrow = 125;
constexpr std::uint16_t UpArrow = 126;
} // namespace keys

enum class EventTap : std::uint8_t { Hid = 0, Session = 1 };

// Mouse buttons as a bit mask: bit 0 left, bit 1 right, bit 2 the others.
using MouseButtons = std::uint32_t;

inline MouseButtons mouseButtonsOf(Qt::MouseButtons buttons)
{
    MouseButtons held = 0;
    if (buttons & Qt::LeftButton)
        held |= 1;
    if (buttons & Qt::RightButton)
        held |= 2;
    if (buttons & ~(Qt::LeftButton | Qt::RightButton))
        held |= 4;
    return held;
}

// Synthetic input and the pointer. Main thread. An event that cannot be made is nothing, and the
// caller then posts nothing.
class InputEvents {
public:
    virtual ~InputEvents() = default;

    // CGEventSourceCreate in the HID system state: false when no source can be made.
    virtual bool canCreateEventSource() = 0;
    virtual std::optional<SyntheticEvent> createKeyboardEvent(std::uint16_t keyCode, bool down) = 0;
    virtual std::optional<SyntheticEvent> createEvent() = 0;
    virtual std::optional<SyntheticEvent> createEventFromData(const QByteArray& data) = 0;

    virtual void post(const SyntheticEvent& event, EventTap tap) = 0;
    // To one application only; false when the platform cannot aim at it (nothing is posted).
    virtual bool postToPid(const SyntheticEvent& event, std::int32_t pid) = 0;

    // Layer coordinates (top-left origin).
    virtual QPointF pointerPosition() = 0;
    virtual MouseButtons pressedMouseButtons() = 0;
    struct PointerState {
        QPointF position;
        MouseButtons buttons = 0;
    };
    // Both at one moment; a platform that asks a server for them asks once.
    virtual PointerState pointerState() { return { pointerPosition(), pressedMouseButtons() }; }
};

} // namespace deze::platform
