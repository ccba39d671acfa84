#include "e2e/X11Desktop.h"

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;

namespace {

TEST(Startup, RunsWithoutANormalWindowAndEndsCleanlyOnSigterm)
{
    ASSERT_TRUE(windowTitled(QStringLiteral("alpha"))) << "the virtual desktop has its xterm windows";

    DezeProcess deze;
    ASSERT_TRUE(deze.waitForOutput("running on xcb", 15s)) << deze.output().toStdString();
    EXPECT_TRUE(deze.isRunning());

    for (const auto& w : clientWindows()) {
        if (w.pid != deze.pid())
            continue;
        EXPECT_FALSE(w.types.isEmpty() || w.types.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")))
            << "window " << w.title.toStdString() << " is a normal window";
        EXPECT_TRUE(w.states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << w.title.toStdString();
    }
    screenshot(QStringLiteral("startup"));

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value()) << "did not end on SIGTERM:\n" << deze.output().toStdString();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(deze.output().contains("stopped")) << deze.output().toStdString();
}

} // namespace
