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
};

} // namespace deze::platform
