/*
 * Translates a key name and a small modifier mask into a pair of keyboard events and posts them to
 * the system. sendCustomShortcutKey fills in missing values from the defaults, looks up the code
 * and flags with the two static helpers and ends in postKeyPress, which other code can also call
 * with a ready key code.
 */
#include "startmenu/commands/CustomKeyPresses.h"

#include "platform/Defaults.h"
#include "platform/InputEvents.h"
#include "startmenu/commands/CommandReports.h"
#include "startmenu/commands/CustomCommandKeys.h"

#include <array>

namespace deze::startmenu {

namespace {

struct KeyName {
    QStringView name;
    std::uint16_t code;
};

// Codes stand for key positions, not letters, so they follow no alphabet. Several names may share
// a code, as "esc" and "escape" do with 53. Names must be in lower case to be found. The size must
// equal the number of entries: a spare one would have an empty name and code 0, so an empty key
// name would press A.
constexpr std::array<KeyName, 60> keyNames { {
    { u"a", 0 },
    { u"s", 1 },
    { u"d", 2 },
    { u"f", 3 },
    { u"h", 4 },
    { u"g", 5 },
    { u"z", 6 },
    { u"x", 7 },
    { u"c", 8 },
    { u"v", 9 },
    { u"b", 11 },
    { u"q", 12 },
    { u"w", 13 },
    { u"e", 14 },
    { u"r", 15 },
    { u"y", 16 },
    { u"t", 17 },
    { u"1", 18 },
    { u"2", 19 },
    { u"3", 20 },
    { u"4", 21 },
    { u"6", 22 },
    { u"5", 23 },
    { u"=", 24 },
    { u"9", 25 },
    { u"7", 26 },
    { u"-", 27 },
    { u"8", 28 },
    { u"0", 29 },
    { u"]", 30 },
    { u"o", 31 },
    { u"u", 32 },
    { u"[", 33 },
    { u"i", 34 },
    { u"p", 35 },
    { u"return", 36 },
    { u"enter", 36 },
    { u"l", 37 },
    { u"j", 38 },
    { u"'", 39 },
    { u"k", 40 },
    { u";", 41 },
    { u"\\", 42 },
    { u",", 43 },
    { u"/", 44 },
    { u"n", 45 },
    { u"m", 46 },
    { u".", 47 },
    { u"tab", 48 },
    { u"space", 49 },
    { u"esc", 53 },
    { u"escape", 53 },
    { u"left", 123 },
    { u"\u2190", 123 },
    { u"right", 124 },
    { u"\u2192", 124 },
    { u"down", 125 },
    { u"\u2193", 125 },
    { u"up", 126 },
    { u"\u2191", 126 },
} };

} // namespace

CustomKeyPresses::CustomKeyPresses(
    platform::InputEvents& input, platform::DefaultsDomain& defaults, CommandReports& reports)
    : input_(input), defaults_(defaults), reports_(reports)
{ }

// " Tab " becomes "tab" and gives 48.
std::optional<std::uint16_t> CustomKeyPresses::customShortcutKeyCode(QStringView name)
{
    const QString key = name.trimmed().toString().toLower();
    for (const auto& entry : keyNames)
        if (entry.name == key)
            return entry.code;
    return std::nullopt;
}

// A mask of 9 is 1 + 8 and gives Command and Shift; 16 gives no flags.
std::uint64_t CustomKeyPresses::customShortcutFlags(std::int64_t mask)
{
    namespace keys = platform::keys;
    std::uint64_t flags = 0;
    if (mask & 1)
        flags |= keys::CommandFlag;
    if (mask & 2)
        flags |= keys::OptionFlag;
    if (mask & 4)
        flags |= keys::ControlFlag;
    if (mask & 8)
        flags |= keys::ShiftFlag;
    return flags;
}

void CustomKeyPresses::sendCustomShortcutKey(
    const std::optional<QString>& key, std::optional<std::int64_t> mask)
{
    // Key and mask fall back separately, so a given key can be joined with stored modifiers. A key
    // that is given but empty does not fall back; it counts as unknown.
    const QString name = key ? *key : defaults_.stringValue(commandkeys::shortcutKey).value_or(QString());
    const auto code = customShortcutKeyCode(name);
    if (!code) {
        reports_.showCustomCommandsTab();
        return;
    }
    const std::int64_t modifiers
        = mask ? *mask : defaults_.intValue(commandkeys::shortcutModifiers).value_or(0);
    postKeyPress(*code, customShortcutFlags(modifiers));
}

void CustomKeyPresses::postKeyPress(std::uint16_t keyCode, std::uint64_t flags)
{
    if (!input_.canCreateEventSource())
        return;
    auto down = input_.createKeyboardEvent(keyCode, true);
    auto up = input_.createKeyboardEvent(keyCode, false);
    // Both events are made before either is posted, so a failure cannot leave the key held down.
    if (!down || !up)
        return;
    down->flags = flags;
    up->flags = flags;
    input_.post(*down, platform::EventTap::Hid);
    input_.post(*up, platform::EventTap::Hid);
}

} // namespace deze::startmenu
