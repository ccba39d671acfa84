/*
 * Checks the opacity of a group's pop-up window: how a requested value is bounded and handed to
 * the simulated panel windows, and how the glass setting overrides the opacity setting.
 */
#include "../TaskbarFixture.h"
#include "taskbar/groups/PopoverOpacity.h"
#include "taskbar/groups/views/GroupPopoverWindowOpacity.h"

#include <QApplication>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class PopupBridges : public test::TaskbarFixture { };

TEST_F(PopupBridges, TheWindowTakesItsOpacityKeptWithinItsBoundsAtShowAndAtEveryChange)
{
    QWidget popup(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    popup.resize(100, 60);
    // Given its value before the native window exists, the helper has to apply it when the pop-up
    // is shown; the pop-up owns it.
    auto* opacity = new GroupPopoverWindowOpacity(sim.panelWindows, 1.5, &popup);
    popup.show();
    QWindow* handle = popup.windowHandle();
    ASSERT_TRUE(handle);
    EXPECT_DOUBLE_EQ(sim.panelWindows.opacities.at(handle), 1.0);
    // The bounds are 0.05 and 1.0. A request of -2 gives 0.05, 1.5 gives 1.0, and 0.94 passes
    // unchanged.
    const struct {
        double asked, applied;
    } cases[] = { { 1.5, 1.0 }, { 0.0, 0.05 }, { -2, 0.05 }, { 0.94, 0.94 }, { 1.0, 1.0 } };
    for (const auto& c : cases) {
        opacity->setOpacity(c.asked);
        EXPECT_DOUBLE_EQ(sim.panelWindows.opacities.at(handle), c.applied) << c.asked;
        EXPECT_DOUBLE_EQ(opacity->appliedOpacity(), c.applied);
    }
}

TEST_F(PopupBridges, GroupPopupsAreOpaqueOverGlassElseTakeTheirSetting)
{
    model().set(setting::groupPopupOpacity, 0.8);
    // The opacity of 0.8 stays stored while glass is on and the result is 1.0; turning glass off
    // brings it back.
    model().set(setting::glassGroupPopups, true);
    EXPECT_TRUE(glassGroupPopupsApply(model()));
    EXPECT_DOUBLE_EQ(groupPopoverOpacity(model()), 1.0);
    model().set(setting::glassGroupPopups, false);
    EXPECT_DOUBLE_EQ(groupPopoverOpacity(model()), 0.8);
}

} // namespace
} // namespace deze
