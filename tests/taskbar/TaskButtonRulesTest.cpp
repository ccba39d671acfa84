/*
 * Checks the button decisions that the rules derive from the model, the stored defaults and one
 * task, without building a widget. A test changes those inputs, calls the fixture's decide() again
 * and compares the plain result, so an expectation rests on the changes made above it in the same
 * test. The last test calls two free functions for the strip height and the badge's turn and needs
 * no fixture.
 */
#include "TaskbarFixture.h"
#include "appearance/NotificationBadge.h"
#include "taskbar/taskrow/RunningAppButtonRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class TaskButtonRulesTest : public test::TaskbarFixture {
protected:
    RunningAppButtonRules decide(
        double width = 150, bool texts = false, bool alwaysZoomTitle = false, bool rtl = false)
    {
        // The item goes in by address, so a test that changes item.id gets the answer for the new
        // id from its next decide().
        return RunningAppButtonRules::decide(model(), { &item, width, texts, alwaysZoomTitle, rtl });
    }
    void hideTitle()
    {
        // The override is keyed by the id the item has at this moment; after a change of item.id
        // the title has to be hidden again.
        model().modify(state::taskTitleVisibilityOverrides, [&](BoolMap& m) { m.insert(item.id, false); });
    }
    RunningAppItem item { .id = u"w1"_s, .name = u"Terminal"_s };
};

TEST_F(TaskButtonRulesTest, StretchToFitInsetCentresTheIconOfATitleLessTab)
{
    model().set(setting::zudizovDovrinMode, true);
    setDefault(u"taskbarStretchToFit"_s, true);
    EXPECT_EQ(decide(100).stretchToFitInset, 30) << "in this mode only windows kept ungrouped show titles";
    model().set(setting::forcedUngroupedWindows, StringSet { item.id });
    EXPECT_FALSE(decide(100).stretchToFitInset) << "title shown";
    // The override wins over the ungrouping that has just made the title show.
    hideTitle();
    EXPECT_EQ(decide(100).stretchToFitInset, 30);
    // The expected insets fit half of what the tab has beyond 40, rounded: 100 gives 30, and 49
    // gives 4.5 and so 5. At 48.5 the half is 4.25, and the tab gets no inset.
    EXPECT_FALSE(decide(48.5).stretchToFitInset);
    EXPECT_EQ(decide(49).stretchToFitInset, 5);
    setDefault(u"taskbarStretchToFit"_s, false);
    EXPECT_FALSE(decide(100).stretchToFitInset);
}

TEST_F(TaskButtonRulesTest, VisualRectangleTable)
{
    model().set(setting::zudizovDovrinMode, true);
    setDefault(u"taskbarStretchToFit"_s, true);
    setDefault(u"zoomAlwaysTitle"_s, true);
    // Title shown (ungrouped by hand): no inset, nothing revealed.
    model().set(setting::forcedUngroupedWindows, StringSet { item.id });
    auto r = decide(150, true);
    EXPECT_FALSE(r.visualRect);
    EXPECT_TRUE(r.coverContent);
    r = decide(150, false);
    EXPECT_EQ(r.visualRect, QRectF(7, 1.5, 25, 25));
    EXPECT_FALSE(r.coverContent);

    hideTitle(); // inset 55 on a 150 tab
    r = decide(150, true);
    // The width is what the insets leave, less one: 150 - 2 * 55 - 1 = 39.
    EXPECT_EQ(r.visualRect, QRectF(55, 0, 39, 28));
    EXPECT_TRUE(r.coverContent);
    r = decide(150, false, true);
    EXPECT_TRUE(r.zoomRevealsHiddenTitle);
    EXPECT_EQ(r.visualRect, QRectF(55, 0, 39, 28));
    EXPECT_EQ(r.labelExtraWidth, 160);
    EXPECT_EQ(r.zoomLabelWidth, 39 + 160);
    r = decide(150, false, false);
    // The icon keeps its offset of 7 within the inset: 55 + 7 = 62.
    EXPECT_EQ(r.visualRect, QRectF(62, 1.5, 25, 25));
    EXPECT_FALSE(r.coverContent);
    EXPECT_EQ(decide(150, false, true, true).labelExtraWidth, -160);
}

TEST_F(TaskButtonRulesTest, AHiddenTitleShowsOnlyOnTheZoomedCopyAndNotEverywhere)
{
    hideTitle();
    auto r = decide(150, false, true);
    EXPECT_FALSE(r.titleVisible);
    EXPECT_TRUE(r.zoomRevealsHiddenTitle);
    EXPECT_FALSE(decide(150, false, false).zoomRevealsHiddenTitle) << "zoomAlwaysTitle off";
    model().set(setting::taskbarLocation, u"leftAlt"_s);
    EXPECT_FALSE(decide(150, false, true).zoomRevealsHiddenTitle) << "side taskbar";
    model().set(setting::taskbarLocation, u"bottomL"_s);
    item.id = u"deze-settings"_s;
    hideTitle();
    EXPECT_FALSE(decide(150, false, true).zoomRevealsHiddenTitle) << "own tasks";
}

TEST_F(TaskButtonRulesTest, MagnificationFollowsTheModeAndTheHiddenTaskbar)
{
    EXPECT_FALSE(decide().magnificationOn);
    model().set(setting::taskbarMagnificationMode, u"Zoom"_s);
    EXPECT_TRUE(decide().magnificationOn);
    EXPECT_EQ(decide().magnificationMode, u"Zoom"_s);
    model().set(state::taskbarIsHidden, true);
    EXPECT_FALSE(decide().magnificationOn);
}

TEST_F(TaskButtonRulesTest, SettingsTaskLabelIconRectangle)
{
    item.id = u"deze-settings"_s;
    EXPECT_FALSE(decide(150, false).zoomLabelIconRect);
    EXPECT_EQ(decide(150, true).zoomLabelIconRect, QRectF(7, 1.5, 25, 25));
    // Right to left, the icon keeps its distance of 7 from the other edge: 150 - 7 - 25 = 118.
    EXPECT_EQ(decide(150, true, false, true).zoomLabelIconRect, QRectF(150 - 32, 1.5, 25, 25));
    EXPECT_TRUE(decide().originalIcon);
}

TEST(TaskButtonRules, StripHeightAndBadgeTurn)
{
    EXPECT_EQ(windowStripHeight(u"topOnTopR"_s), 3);
    EXPECT_EQ(windowStripHeight(u"bottomL"_s), 2);
    EXPECT_EQ(windowStripHeight(u"leftSide"_s), 2);
    EXPECT_EQ(appearance::badgeTurn(u"stripe"_s, u"topR"_s), appearance::BadgeTurn::quarterTurnBack);
    EXPECT_EQ(appearance::badgeTurn(u"triangle"_s, u"topOnTop"_s), appearance::BadgeTurn::flipVertically);
    EXPECT_EQ(appearance::badgeTurn(u"triangle"_s, u"bottomL"_s), appearance::BadgeTurn::none);
    // At topR the stripe does turn, so these styles are tried where a turn is possible.
    for (const QString& style : { u"dot"_s, u"custom"_s, u"free"_s })
        EXPECT_EQ(appearance::badgeTurn(style, u"topR"_s), appearance::BadgeTurn::none);
}

} // namespace
} // namespace deze
