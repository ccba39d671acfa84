/*
 * Sends real key events with xdotool to an X server and checks, through counters and vectors
 * filled by callbacks, whether the hot keys, the keyboard grab or neither took them. Each test
 * builds its own scheduler first and the hot keys on top of it, so the hot keys are destroyed
 * before the scheduler they were given. Key events arrive asynchronously, so expected ones are
 * polled for with a time limit.
 */
#include "e2e/X11Desktop.h"
#include "platform/InputEvents.h"
#include "platform/linux/QtScheduler.h"
#include "platform/x11/X11HotKeys.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace deze;
using namespace std::chrono_literals;

namespace {

TEST(HotKeys, ControlEscapeReachesTheCallbackWhateverWindowHasTheFocus)
{
    // xdotool talks to an X server, so a run on another Qt platform would prove nothing; the test
    // stops here instead.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    native::QtScheduler scheduler;
    x11::X11HotKeys keys(scheduler);
    int pressed = 0;
    const auto id = keys.registerHotKey({ Qt::Key_Escape, Qt::ControlModifier }, [&] { ++pressed; });
    ASSERT_TRUE(id.has_value()) << platform::message(id.error()).toStdString();

    // Another window takes the focus, so the press below can reach the callback only through a
    // grab. --sync holds xdotool back until the window is active.
    e2e::tool(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^alpha$"),
            QStringLiteral("windowactivate"), QStringLiteral("--sync") });
    e2e::tool(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+Escape") });
    EXPECT_TRUE(e2e::waitUntil([&] { return pressed == 1; }, 5s)) << "presses seen: " << pressed;

    // With CapsLock on, the grab of the lock variant still takes the key.
    e2e::tool(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Caps_Lock") });
    e2e::tool(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+Escape") });
    // The lock state belongs to the X server, not to this test: without this second toggle
    // CapsLock would stay on for whatever runs next.
    e2e::tool(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Caps_Lock") });
    EXPECT_TRUE(e2e::waitUntil([&] { return pressed == 2; }, 5s)) << "presses seen: " << pressed;

    keys.unregisterHotKey(*id);
    e2e::tool(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+Escape") });
    // The condition is never true, so this waits the full 300 ms and gives a wrongly delivered
    // press time to be counted.
    e2e::waitUntil([] { return false; }, 300ms);
    EXPECT_EQ(pressed, 2) << "no press after unregistering";
}

TEST(HotKeys, ACombinationTheWindowManagerHoldsIsReported)
{
    native::QtScheduler scheduler;
    x11::X11HotKeys keys(scheduler);
    // openbox's default configuration binds Alt+Tab.
    const auto id = keys.registerHotKey({ Qt::Key_Tab, Qt::AltModifier }, [] {});
    // Fatal on purpose: error() may be read only when no value is held.
    ASSERT_FALSE(id.has_value());
    EXPECT_EQ(id.error(), platform::HotKeyError::AlreadyTaken);
    // Nothing was left half-grabbed: a free combination still registers.
    EXPECT_TRUE(keys.registerHotKey({ Qt::Key_Escape, Qt::ControlModifier | Qt::ShiftModifier }, [] {}));
}

TEST(HotKeys, TheGrabTakesTheSwitcherKeysLeavesControlTabToItsHotKeyAndHearsControlReleased)
{
    native::QtScheduler scheduler;
    x11::X11HotKeys keys(scheduler);
    int hotKey = 0;
    ASSERT_TRUE(keys.registerHotKey({ Qt::Key_Tab, Qt::ControlModifier }, [&] { ++hotKey; }));
    std::vector<platform::GrabbedKey> grabbed;
    std::vector<std::uint64_t> changes;
    keys.watchModifiers([&](std::uint64_t flags) { changes.push_back(flags); });
    ASSERT_TRUE(keys.grabKeyboard([&](const platform::GrabbedKey& key) { grabbed.push_back(key); }));

    auto xdotool = [](const QStringList& arguments) { e2e::tool(QStringLiteral("xdotool"), arguments); };
    xdotool({ QStringLiteral("key"), QStringLiteral("Down") });
    xdotool({ QStringLiteral("key"), QStringLiteral("shift+Tab") });
    // Two entries from three keys pressed: Down, then Tab carrying the Shift flag. Shift alone
    // adds no entry. The fatal check also guards the indexing below.
    ASSERT_TRUE(e2e::waitUntil([&] { return grabbed.size() == 2; }, 5s)) << "keys seen: " << grabbed.size();
    EXPECT_EQ(grabbed[0].keyCode, platform::keys::DownArrow);
    EXPECT_EQ(grabbed[1].keyCode, platform::keys::Tab);
    EXPECT_EQ(grabbed[1].flags, platform::keys::ShiftFlag);

    // Control held: the state says so; Control+Tab goes to the hot key, not to the grab.
    xdotool({ QStringLiteral("keydown"), QStringLiteral("ctrl") });
    // Control stays down after keydown, so the plain Tab sent next counts as Control+Tab.
    EXPECT_TRUE(e2e::waitUntil([&] { return keys.modifierFlags() & platform::keys::ControlFlag; }, 5s));
    xdotool({ QStringLiteral("key"), QStringLiteral("Tab") });
    EXPECT_TRUE(e2e::waitUntil([&] { return hotKey == 1; }, 5s)) << "hot key presses: " << hotKey;
    EXPECT_EQ(grabbed.size(), 2u);
    // Forgets earlier reports, so only a change that arrives after this point can satisfy the wait
    // for Control's release.
    changes.clear();
    xdotool({ QStringLiteral("keyup"), QStringLiteral("ctrl") });
    EXPECT_TRUE(e2e::waitUntil(
        [&] { return !changes.empty() && (changes.back() & platform::keys::ControlFlag) == 0; }, 5s));

    // Released: the keys go to the focused window again.
    keys.releaseKeyboard();
    keys.watchModifiers({});
    xdotool({ QStringLiteral("key"), QStringLiteral("Down") });
    e2e::waitUntil([] { return false; }, 300ms);
    EXPECT_EQ(grabbed.size(), 2u);
}

} // namespace
