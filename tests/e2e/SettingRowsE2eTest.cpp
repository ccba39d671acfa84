/*
 * Clicks a check box in the setting rows showcase and tests from outside whether the showcase
 * holds Control+Escape. The test process acts as a second X client that tries to take the key
 * itself: failure means the key is held, success that it is free.
 */
#include "e2e/ShowcaseFixture.h"
#include "platform/linux/QtScheduler.h"
#include "platform/x11/X11HotKeys.h"

#include <thread>

#include <gtest/gtest.h>

using namespace deze;
using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class SettingRows : public ShowcaseFixture {
protected:
    SettingRows() : ShowcaseFixture(QStringLiteral(DEZE_SETTING_ROWS_SHOWCASE)) { }

    // Whether this process, as a second client, may grab Control+Escape now.
    static bool secondClientGrabs()
    {
        // A fresh registration is made on each call and given back on success, so that a probe
        // does not itself keep the key from the showcase. A refusal for another reason than
        // `AlreadyTaken` also fails the test.
        native::QtScheduler scheduler;
        x11::X11HotKeys keys(scheduler);
        const auto id = keys.registerHotKey({ Qt::Key_Escape, Qt::ControlModifier }, [] {});
        if (!id) {
            EXPECT_EQ(id.error(), platform::HotKeyError::AlreadyTaken);
            return false;
        }
        keys.unregisterHotKey(*id);
        return true;
    }
};

TEST_F(SettingRows, TheControlEscapeBoxHandsTheKeyBackAndTakesItAgain)
{
    ASSERT_TRUE(waitFor(u"^box (-?\\d+),(-?\\d+)$"_s, 10s)) << output.toStdString();
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"Deze Settings Rows"_s).has_value(); }, 5s));
    std::this_thread::sleep_for(300ms);
    screenshot(u"setting-rows-cards"_s);
    EXPECT_FALSE(secondClientGrabs()) << "the showcase holds Control+Escape";

    clickAt(point(u"box"_s), 1);
    ASSERT_TRUE(waitFor(u"^keys off$"_s, 5s)) << output.toStdString();
    // The printed line tells of the setting, not of the grab, so the key is polled for up to 5 s.
    EXPECT_TRUE(waitUntil([] { return secondClientGrabs(); }, 5s)) << "unticked, the key is free";
    screenshot(u"setting-rows-unticked"_s);

    clickAt(point(u"box"_s), 1);
    ASSERT_TRUE(waitFor(u"^keys on$"_s, 5s)) << output.toStdString();
    EXPECT_TRUE(waitUntil([] { return !secondClientGrabs(); }, 5s)) << "ticked again, it is taken";
}

} // namespace
