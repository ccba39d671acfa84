#include "e2e/X11Desktop.h"

#include <gtest/gtest.h>

using namespace deze;
using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString windowTitle = u"Enable Deze Features"_s;

bool windowShown()
{
    return windowTitled(windowTitle).has_value();
}

// After an install the window shows once: X11 asks for no grant, so both cards read "Done", and
// "Done" ends the onboarding without a restart; the next start does not show it again.
TEST(Onboarding, APendingSetupShowsOnceAndDoneEndsItWithoutARestart)
{
    ASSERT_TRUE(writeSettings({ { u"autoHideEnabled"_s, u"<false/>"_s },
        { u"dezePermissionSetupPending"_s, u"<true/>"_s } }));
    {
        DezeProcess deze;
        ASSERT_TRUE(waitUntil(windowShown, 20s)) << deze.readOutput().toStdString();
        pause(1s); // its first painting
        screenshot(u"permission-window-e2e-both-done"_s);
        const auto window = windowTitled(windowTitle);
        ASSERT_TRUE(window);
        tool(u"xdotool"_s, { u"windowactivate"_s, u"--sync"_s, QString::number(window->id) });
        tool(u"xdotool"_s, { u"key"_s, u"--clearmodifiers"_s, u"Return"_s });
        ASSERT_TRUE(waitUntil([] { return !windowShown(); }, 10s)) << deze.readOutput().toStdString();
        pause(2s);
        EXPECT_TRUE(deze.isRunning()) << "no restart";
        EXPECT_TRUE(deze.terminate(10s));
    }
    DezeProcess again;
    ASSERT_TRUE(again.waitForOutput("running on xcb", 15s)) << again.output().toStdString();
    pause(3s);
    EXPECT_FALSE(windowShown());
}

// "Reset Permissions" on a desktop without grants to reset: it stays, disabled, and a click on it
// asks nothing; the window stays open.
TEST(Onboarding, TheResetIsOffWhereThereAreNoGrantsAndAsksNothing)
{
    ASSERT_TRUE(writeSettings({ { u"autoHideEnabled"_s, u"<false/>"_s },
        { u"dezePermissionSetupPending"_s, u"<true/>"_s } }));
    DezeProcess deze;
    ASSERT_TRUE(waitUntil(windowShown, 20s)) << deze.readOutput().toStdString();
    pause(1s);
    // "Reset Permissions" lies at the left of the main row, 219 below the middle of the window.
    const QPoint middle = middleOfWindow(windowTitle);
    clickAt(middle + QPoint(-220, 219), 1);
    EXPECT_FALSE(waitUntil(
        [] { return !tool(u"xdotool"_s, { u"search"_s, u"--name"_s, u"Reset Deze Permissions"_s }).trimmed().isEmpty(); },
        3s))
        << "no question: there is nothing to reset";
    screenshot(u"permission-window-e2e-no-grants"_s);
    EXPECT_TRUE(windowShown());
    EXPECT_TRUE(deze.isRunning());
}

} // namespace
