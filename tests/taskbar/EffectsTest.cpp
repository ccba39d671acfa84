/*
 * Checks the small effects around the taskbar's tasks. The timed ones hang on one pulse, which
 * turns reveals into a count that strips answer by growing, so those tests depend on when the
 * pulse and a strip are made relative to a reveal. The others check plain values computed from
 * their inputs, such as menu entries and badge geometry, and a priority set kept in the model.
 */
#include "TaskbarFixture.h"
#include "taskbar/effects/BulkCloseMenu.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/effects/StalePlaceholder.h"
#include "taskbar/effects/StripGrow.h"
#include "taskbar/taskrow/PivoPriority.h"
#include "taskbar/effects/WorkspaceAwareTaskIcon.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class EffectsTest : public test::TaskbarFixture {
protected:
    RevealPulse& pulse()
    {
        // Made on first use, so a test decides when counting begins; later calls return the same
        // pulse, which the strips of a test therefore share.
        if (!pulse_)
            pulse_ = std::make_unique<RevealPulse>(model(), sim.clock);
        return *pulse_;
    }
    std::unique_ptr<RevealPulse> pulse_;
};

TEST_F(EffectsTest, RevealsWithinASecondTickOnce)
{
    // Called only to create the pulse, which has to exist before the first reveal to count it.
    pulse();
    reveal();
    advance(0.5);
    reveal();
    EXPECT_EQ(pulse().count(), 1);
    // Now 1.1 s after the counted reveal but only 0.6 s after the ignored one: an ignored reveal
    // does not extend the wait.
    advance(0.6);
    reveal();
    EXPECT_EQ(pulse().count(), 2);
}

TEST_F(EffectsTest, StripGrowsThreefoldThenShrinksBack)
{
    StripGrow strip(2, pulse(), model(), platform());
    EXPECT_EQ(strip.height(), 2);
    EXPECT_EQ(strip.sidePadding(), 7);
    reveal();
    // The strip is at full size after 0.18 s, begins to shrink before 0.22 s and is at rest again
    // by 0.6 s. Its padding shrinks from 7 to 1 as the height goes from 2 to 6.
    advance(0.18);
    EXPECT_TRUE(strip.grown());
    EXPECT_DOUBLE_EQ(strip.height(), 6);
    EXPECT_DOUBLE_EQ(strip.sidePadding(), 1);
    advance(0.04);
    EXPECT_FALSE(strip.grown());
    advance(0.38);
    EXPECT_DOUBLE_EQ(strip.height(), 2);
    EXPECT_DOUBLE_EQ(strip.sidePadding(), 7);
    EXPECT_FALSE(strip.isAnimating());
}

TEST_F(EffectsTest, StripEffectSwitches)
{
    // Either setting alone is enough to keep the strip still.
    for (const auto& [key, value] : { std::pair { u"stripVisualEffect"_s, QVariant(u"pulse"_s) },
             std::pair { u"stripVisualEffects"_s, QVariant(false) } }) {
        (void)defaults().setValue(key, value);
        StripGrow strip(2, pulse(), model(), platform());
        // Gets past the pulse's one-second limit. Without it the second round's reveal would be
        // ignored, and the strip would stay small whatever the setting did.
        advance(1.1);
        reveal();
        advance(0.18);
        EXPECT_EQ(strip.height(), 2) << key.toStdString();
        // Removed so that the next round tests its own key alone.
        defaults().remove(key);
    }
}

TEST_F(EffectsTest, AStripMadeJustAfterARevealGrows)
{
    pulse();
    reveal();
    advance(0.4);
    // A new strip joins a growth already under way: 0.4 s after the reveal it still starts grown,
    // at 0.6 s no longer.
    StripGrow early(2, pulse(), model(), platform());
    EXPECT_TRUE(early.grown());
    advance(0.2);
    StripGrow late(2, pulse(), model(), platform());
    EXPECT_FALSE(late.grown());
}

TEST(StalePlaceholder, MethodTwoKeepsTheTaskVisibleAndRescans)
{
    // The content is faded to 0.01, not to zero, and the outline is drawn in its place.
    const StalePlaceholder one { .stale = true, .methodTwo = false };
    EXPECT_EQ(one.contentOpacity(), 0.01);
    EXPECT_TRUE(one.drawsOutline());
    EXPECT_FALSE(one.rescansOnHover());
    const StalePlaceholder two { .stale = true, .methodTwo = true };
    EXPECT_EQ(two.contentOpacity(), 1.0);
    EXPECT_TRUE(two.rescansOnHover());
    const StalePlaceholder fresh {};
    EXPECT_EQ(fresh.contentOpacity(), 1.0);
    EXPECT_FALSE(fresh.drawsOutline());
}

TEST(BulkCloseMenu, TaskbarAndStartMenuForms)
{
    const auto taskbar = bulkCloseMenuEntries(false);
    ASSERT_EQ(taskbar.size(), 5);
    EXPECT_EQ(taskbar[0],
        (BulkCloseMenuEntry {
            u"Close Tabs Only"_s, u"xmark.rectangle"_s, workspaces::BulkCloseScope::TabsOnly }));
    EXPECT_EQ(taskbar[1].scope, workspaces::BulkCloseScope::Workspaces);
    EXPECT_TRUE(taskbar[2].isDivider());
    EXPECT_EQ(taskbar[3],
        (BulkCloseMenuEntry {
            u"Close Everything"_s, u"xmark.square"_s, workspaces::BulkCloseScope::Everything }));
    EXPECT_EQ(taskbar[4],
        (BulkCloseMenuEntry {
            u"Quit Everything"_s, u"power"_s, workspaces::BulkCloseScope::QuitEverything }));
    const auto startMenu = bulkCloseMenuEntries(true);
    ASSERT_EQ(startMenu.size(), 3);
    for (const auto& e : startMenu)
        EXPECT_FALSE(e.isDivider());
    EXPECT_EQ(startMenu[2].scope, workspaces::BulkCloseScope::Everything);
}

TEST(WorkspaceAwareTaskIcon, BadgeGeometry)
{
    const auto small = workspaceBadgeGeometry(25);
    // The badge takes 0.4 of the icon's side and sits in the lower right corner: 25 gives 10, from
    // 15 to 25.
    EXPECT_EQ(small.badge, QRectF(15, 15, 10, 10));
    EXPECT_NEAR(small.plate.width(), 6.6, 1e-9);
    EXPECT_NEAR(small.plate.height(), 4.6, 1e-9);
    EXPECT_NEAR(small.plate.center().y(), 20 - 0.8, 1e-9);
    // The radius is 0.08 of the badge but at least 1: a badge of 10 would give 0.8 and is raised
    // to 1, one of 16 gives 1.28.
    EXPECT_EQ(small.plateRadius, 1.0);
    const auto large = workspaceBadgeGeometry(40);
    EXPECT_EQ(large.badge.width(), 16);
    EXPECT_NEAR(large.plate.width(), 10.56, 1e-9);
    EXPECT_NEAR(large.plate.height(), 7.36, 1e-9);
    EXPECT_NEAR(large.plateRadius, 1.28, 1e-9);
}

TEST_F(EffectsTest, PivoPriorityIsASet)
{
    // Adding an ID twice keeps one copy, so a single removal below clears it. Removing an absent
    // ID changes nothing.
    setPivoPriority(model(), u"w1"_s, true);
    setPivoPriority(model(), u"w1"_s, true);
    EXPECT_EQ(model().piVoPriorityIDs(), StringSet { u"w1"_s });
    setPivoPriority(model(), u"w2"_s, false);
    EXPECT_EQ(model().piVoPriorityIDs(), StringSet { u"w1"_s });
    setPivoPriority(model(), u"w1"_s, false);
    EXPECT_TRUE(model().piVoPriorityIDs().isEmpty());
    const auto entries = pivoPriorityEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].title, u"High"_s);
    EXPECT_EQ(entries[1].symbol, u"equal.circle"_s);
}

} // namespace
} // namespace deze
