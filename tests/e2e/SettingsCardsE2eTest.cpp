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


    // The xterm tab titled `title`, once painted.
    QRect tabOf(DezeProcess& deze, const QString& title, qsizetype since = 0)
    {
        return waitForControl(deze, [&](const QString& note) { return note == title; }, 30s, since);
    }

    // An xterm tab's "Arrange Tabs" → "⚙︎  Deze Group Settings": the Taskbar Options card opens
    // at the grouping rows.
    bool openGroupSettings(DezeProcess& deze)
    {
        const QRect tab = tabOf(deze, u"alpha"_s);
        if (tab.isEmpty()) {
            ADD_FAILURE() << "no tab for alpha";
            return false;
        }
        const int shown = visibleWindows(deze.pid());
        clickAt(tab.center(), 3);
        if (!waitUntil([&] { return visibleWindows(deze.pid()) > shown; }, 10s)) {
            ADD_FAILURE() << "no tab menu";
            return false;
        }
        pause(300ms); // the menu takes the keyboard once it is mapped
        // The application's submenu, Maximize, Un-Maximize, Fullscreen, Resize Tab, Show/Hide
        // Title, then Arrange Tabs, whose first entry is the group settings.
        pressKeys({ u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Right"_s });
        pause(300ms);
        pressKeys({ u"Return"_s });
        return logged(deze, u"row search.taskbarGrouping lit"_s)
            && logged(deze, u"scrolled to search.taskbarGrouping"_s);
    }
};

// The card opens with the Tab Groups and Stack Sorting rows lit and in view.
TEST_F(SettingsCards, AGroupSettingsEntryOpensTheTaskbarOptionsCardAtTheGroupingRows)
{
    DezeProcess deze({}, environment());
    ASSERT_TRUE(openGroupSettings(deze)) << log_.right(3000).toStdString();
    pause(800ms); // the scroll's animation, for the picture
    screenshot(u"taskbar-options-card-grouping-lit"_s);

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

// "Do not use labels on taskbar items" takes the titles off the tabs, and back.
TEST_F(SettingsCards, NoLabelsTakesTheTitlesOffTheTabs)
{
    DezeProcess deze({}, environment());
    ASSERT_TRUE(openGroupSettings(deze)) << log_.right(3000).toStdString();
    const QRect labelled = tabOf(deze, u"alpha"_s);
    const QRect box = waitForControl(deze, u"check:Do not use labels on taskbar items"_s);
    ASSERT_FALSE(box.isEmpty()) << log_.right(3000).toStdString();
    pause(800ms); // the scroll's animation: the box is noted again where it stops

    // The tab's newest place since `mark`.
    const auto alphaSince = [&](qsizetype mark) {
        log_ = QString::fromUtf8(deze.readOutput());
        return paintedButtons(log_.mid(mark)).value(u"alpha"_s);
    };
    qsizetype mark = logMark(deze);
    clickAt(waitForControl(deze, u"check:Do not use labels on taskbar items"_s).center(), 1);
    EXPECT_TRUE(waitUntil(
        [&] {
            const QRect bare = alphaSince(mark);
            return !bare.isEmpty() && bare.width() < labelled.width() / 2;
        },
        15s))
        << "the title stayed on the tab: " << alphaSince(mark).width() << " of " << labelled.width();
    screenshot(u"taskbar-options-labels-off"_s);

    mark = logMark(deze);
    clickAt(waitForControl(deze, u"check:Do not use labels on taskbar items"_s).center(), 1);
    EXPECT_TRUE(waitUntil([&] { return alphaSince(mark).width() == labelled.width(); }, 15s))
        << "the title did not come back: " << alphaSince(mark).width() << " of " << labelled.width();

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

} // namespace
