#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace deze::platform {
class DefaultsDomain;
class InputEvents;
} // namespace deze::platform

namespace deze::startmenu {

class CommandReports;

// The key combinations of custom commands, pressed as if typed: a key name from the fixed table
// (Mac key codes) and a modifier mask (1 Command, 2 Option, 4 Control, 8 Shift).
class CustomKeyPresses {
public:
    CustomKeyPresses(
        platform::InputEvents& input, platform::DefaultsDomain& defaults, CommandReports& reports);

    // Trimmed and lower-cased before it is looked up; function keys, delete, the grave accent and
    // the keypad have no entry.
    static std::optional<std::uint16_t> customShortcutKeyCode(QStringView name);
    // Bits other than the four modifiers are ignored.
    static std::uint64_t customShortcutFlags(std::int64_t mask);

    // A key or mask that is not given comes from the older single-command settings. An unknown
    // key opens the Commands tab and presses nothing.
    void sendCustomShortcutKey(const std::optional<QString>& key, std::optional<std::int64_t> mask);
    // Key down then key up with the same flags; nothing when either cannot be made.
    void postKeyPress(std::uint16_t keyCode, std::uint64_t flags);

private:
    platform::InputEvents& input_;
    platform::DefaultsDomain& defaults_;
    CommandReports& reports_;
};

} // namespace deze::startmenu
