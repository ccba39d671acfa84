#include "taskbar/taskrow/OverflowChevron.h"
#include "model/AppModel.h"
#include "support/SimFixture.h"
#include "taskbar/status/views/AttentionSlotView.h"
#include "taskbar/view/OverflowRowHover.h"
#include "taskbar/view/views/HoverZoomButton.h"
#include "taskbar/view/views/TaskbarView.h"

#include <gtest/gtest.h>

namespace deze::taskbar {
namespace {

using namespace Qt::StringLiterals;

TEST(OverflowChevron, PointsWhereTheRowsGoAndBack)
{
    struct {
        bool top;
        bool expanded;
        const char* symbol;
    } const cases[] = {
        { false, false, "chevron.up" },
        { false, true, "chevron.down" },
        { true, false, "chevron.down" },
        { true, true, "chevron.up" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(OverflowChevron::symbol(c.top, c.expanded), QString::fromLatin1(c.symbol))
            << "top " << c.top << " expanded " << c.expanded;
}

TEST(OverflowChevron, SelfHidingRowsCountAsOpenByTheLatchAloneOthersByTheExpandedState)
{
    EXPECT_TRUE(OverflowChevron::expanded(true, true, false));
    EXPECT_FALSE(OverflowChevron::expanded(true, false, true));
    EXPECT_TRUE(OverflowChevron::expanded(false, false, true));
    EXPECT_FALSE(OverflowChevron::expanded(false, true, false));
}

// The real bar's attention column.
class ChevronBar : public test::SimFixture {
protected:
    AppModel model { platform() };
    std::unique_ptr<TaskbarView> view;

    void make(const QString& location = u"bottomL"_s)
    {
        view.reset();
        model.set(setting::taskbarLocation, location);
        view = std::make_unique<TaskbarView>(
            model, platform(), TaskbarView::Actions {}, TaskbarView::RowServices {});
        view->resize(1440, 39);
        view->show();
        advance(0.1);
    }
    AttentionSlotView* column() const { return view->findChild<AttentionSlotView*>(); }
    HoverZoomButton* chevron() const { return column()->chevron(); }
    HoverZoomButton* placeholder() const
    {
        return column()->findChild<HoverZoomButton*>(u"attentionPlaceholder"_s);
    }
    bool latched() { return view->overflowHover().state().overflowLatchedOpen; }
};

TEST_F(ChevronBar, WithSelfHidingRowsTheChevronLatchesThemAndLeavesTheExpandedStateAlone)
{
    model.set(setting::autoHideOverflow, true);
    make();
    ASSERT_NE(column(), nullptr);
    const bool expandedBefore = model.taskRowsExpanded();
    EXPECT_FALSE(latched());
    EXPECT_EQ(chevron()->symbol(), u"chevron.up"_s);
    chevron()->click();
    EXPECT_TRUE(latched());
    EXPECT_EQ(model.taskRowsExpanded(), expandedBefore);
    advance(0.1);
    EXPECT_EQ(chevron()->symbol(), u"chevron.down"_s) << "the latch counts as open";
    ASSERT_NE(column(), nullptr) << "the row may be rebuilt meanwhile";
    chevron()->click();
    EXPECT_FALSE(latched());
    EXPECT_EQ(model.taskRowsExpanded(), expandedBefore);
}

TEST_F(ChevronBar, OtherwiseItFlipsTheExpandedStateAndItsDirectionFollows)
{
    model.set(setting::autoHideOverflow, false);
    model.set(state::taskRowsExpanded, false);
    make();
    ASSERT_NE(column(), nullptr);
    EXPECT_EQ(chevron()->symbol(), u"chevron.up"_s) << "collapsed rows on a bottom taskbar open upwards";
    chevron()->click();
    EXPECT_TRUE(model.taskRowsExpanded());
    EXPECT_FALSE(latched());
    advance(0.1);
    ASSERT_NE(column(), nullptr);
    EXPECT_EQ(chevron()->symbol(), u"chevron.down"_s);
    chevron()->click();
    EXPECT_FALSE(model.taskRowsExpanded());
    advance(0.1);
    EXPECT_EQ(chevron()->symbol(), u"chevron.up"_s);

    make(u"topL"_s);
    EXPECT_EQ(chevron()->symbol(), u"chevron.down"_s) << "collapsed rows on a top taskbar open downwards";
}

TEST_F(ChevronBar, TheChevronSitsAboveTheAttentionSlotOnlyOnATopTaskbar)
{
    const std::pair<QString, bool> cases[]
        = { { u"bottomL"_s, false }, { u"topL"_s, true }, { u"topOnTopR"_s, true }, { u"bottomR"_s, false } };
    for (const auto& [location, chevronOnTop] : cases) {
        make(location);
        ASSERT_NE(column(), nullptr) << location.toStdString();
        ASSERT_NE(placeholder(), nullptr) << location.toStdString();
        EXPECT_EQ(chevron()->size(), QSize(18, 14));
        EXPECT_EQ(placeholder()->size(), QSize(18, 14));
        EXPECT_EQ(chevron()->y() < placeholder()->y(), chevronOnTop) << location.toStdString();
        EXPECT_FALSE(chevron()->geometry().intersects(placeholder()->geometry())) << location.toStdString();
    }
}

} // namespace
} // namespace deze::taskbar
