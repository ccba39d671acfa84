#include "e2e/X11Desktop.h"
#include "platform/linux/QtScheduler.h"
#include "platform/x11/X11HotKeys.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace deze;
using namespace std::chrono_literals;

namespace {

TEST(HotKeys, ControlEscapeReachesTheCallbackWhateverWindowHasTheFocus)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    native::QtScheduler scheduler;
    x11::X11HotKeys keys(scheduler);
    int pressed = 0;
    const auto id = keys.registerHotKey({ Qt::Key_Escape, Qt::ControlModifier }, [&] { ++pressed; });
    ASSERT_TRUE(id.has_value()) << platform::message(id.error()).toStdString();

    e2e::tool(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^alpha$"),
            QStringLiteral("windowactivate"), QStringLiteral("--sync") });
    e2e::tool(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+Escape") });
    EXPECT_TRUE(e2e::waitUntil([&] { return pressed == 1; }, 5s)) << "presses seen: " << pressed;

    // With CapsLock on, the grab of the lock variant still takes the key.
    e2e::tool(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Caps_Lock") });
    e2e::tool(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+Escape") });
    e2e::tool(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Caps_Lock") });
    EXPECT_TRUE(e2e::waitUntil([&] { return pressed == 2; }, 5s)) << "presses seen: " << pressed;

    keys.unregisterHotKey(*id);
    e2e::tool(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+Escape") });
    e2e::waitUntil([] { return false; }, 300ms);
    EXPECT_EQ(pressed, 2) << "no press after unregistering";
}

TEST(HotKeys, ACombinationTheWindowManagerHoldsIsReported)
{
    native::QtScheduler scheduler;
    x11::X11HotKeys keys(scheduler);
    // openbox's default configuration binds Alt+Tab.
    const auto id = keys.registerHotKey({ Qt::Key_Tab, Qt::AltModifier }, [] {});
    ASSERT_FALSE(id.has_value());
    EXPECT_EQ(id.error(), platform::HotKeyError::AlreadyTaken);
    // Nothing was left half-grabbed: a free combination still registers.
    EXPECT_TRUE(keys.registerHotKey({ Qt::Key_Escape, Qt::ControlModifier | Qt::ShiftModifier }, [] {}));
}

} // namespace
