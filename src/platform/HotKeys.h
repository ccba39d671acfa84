#pragma once

#include <QString>
#include <Qt>

#include <cstdint>
#include <expected>
#include <functional>

namespace deze::platform {

// A global key combination: a Qt key (Qt::Key_Escape, Qt::Key_Tab, Qt::Key_A, …) and the
// modifiers that must be held. Keypad and group modifiers are not part of a combination.
struct KeyCombination {
    int key = 0;
    Qt::KeyboardModifiers modifiers;

    friend bool operator==(const KeyCombination&, const KeyCombination&) = default;
};

QString describe(const KeyCombination& combination); // "Control+Escape"

enum class HotKeyError {
    NotAvailable, // no desktop to grab keys on
    UnknownKey, // the key has no code on this keyboard
    AlreadyTaken, // another program holds the combination
    AlreadyRegistered, // this program registered it before
};

QString message(HotKeyError error);

using HotKeyId = std::uint64_t;

// A key pressed while the keyboard is grabbed: the key code and modifier flags of `keys` in
// InputEvents.h.
struct GrabbedKey {
    std::uint16_t keyCode = 0;
    std::uint64_t flags = 0;
};

// Keys that reach the program whichever window has the focus. The callback runs on the main
// thread, never inside the event that delivered the press.
class HotKeys {
public:
    virtual ~HotKeys() = default;

    // A failure is returned and logged as a warning; nothing is left half-registered.
    virtual std::expected<HotKeyId, HotKeyError> registerHotKey(
        const KeyCombination& combination, std::function<void()> pressed)
        = 0;
    // Unknown or already removed identifiers are ignored.
    virtual void unregisterHotKey(HotKeyId id) = 0;

    // Takes the whole keyboard for a window that is never focused: Return, Space, keypad Enter,
    // Tab, Escape, Up and Down go to `pressed` (on a later turn) and reach nobody else; Control+Tab
    // and Control+Shift+Tab still reach their hot keys; every other key is passed on. False when the
    // keyboard cannot be taken (nothing is then delivered). A second grab replaces the handler.
    virtual bool grabKeyboard(std::function<void(const GrabbedKey&)> pressed)
    {
        (void)pressed;
        return false;
    }
    virtual void releaseKeyboard() { }
    // The modifiers held now, as `keys` flags, whichever program has the focus.
    virtual std::uint64_t modifierFlags() { return 0; }
    // `changed` hears the new flags (on a later turn) whenever a modifier is pressed or released,
    // whichever program has the focus; one watcher at a time, none to stop.
    virtual void watchModifiers(std::function<void(std::uint64_t flags)> changed) { (void)changed; }
};

} // namespace deze::platform
