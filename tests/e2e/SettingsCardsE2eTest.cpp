#include "e2e/ProgramControls.h"

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The option cards of the Settings tab, reached from the taskbar's menus, with two xterms on a
// bottom bar that stays.
class SettingsCards : public ProgramControls {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeSettingsEntries(
            "<key>autoHideEnabled</key><false/><key>taskbarLocation</key><string>bottomL</string>"));
    }

    static QStringList environment()
    {
        return { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.taskbar.debug=true"_s };
    }
};

// An xterm tab's "Arrange Tabs" → "⚙︎  Deze Group Settings" opens the Taskbar Options card with
// the grouping rows lit and in view.
TEST_F(SettingsCards, AGroupSettingsEntryOpensTheTaskbarOptionsCardAtTheGroupingRows)
{
    DezeProcess deze({}, environment());
    const QRect tab = waitForControl(deze, [](const QString& note) { return note == u"alpha"_s; }, 30s);
    ASSERT_FALSE(tab.isEmpty()) << log_.right(3000).toStdString();

    const int shown = visibleWindows(deze.pid());
    clickAt(tab.center(), 3);
    ASSERT_TRUE(waitUntil([&] { return visibleWindows(deze.pid()) > shown; }, 10s)) << "no tab menu";
    pause(300ms); // the menu takes the keyboard once it is mapped
    // The application's submenu, Maximize, Un-Maximize, Fullscreen, Resize Tab, Show/Hide Title,
    // then Arrange Tabs, whose first entry is the group settings.
    pressKeys({ u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Right"_s });
    pause(300ms);
    pressKeys({ u"Return"_s });

    ASSERT_TRUE(logged(deze, u"row search.taskbarGrouping lit"_s)) << log_.right(3000).toStdString();
    EXPECT_TRUE(logged(deze, u"scrolled to search.taskbarGrouping"_s)) << log_.right(3000).toStdString();
    pause(800ms); // the scroll's animation, for the picture
    screenshot(u"taskbar-options-card-grouping-lit"_s);

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

} // namespace
