/*
 * Checks the chevron that opens and shuts the overflow rows, first through its two static
 * functions and then on a TaskbarView run on simulated time. Its effect depends on
 * autoHideOverflow: with self-hiding rows a click toggles the latch kept by the overflow hover,
 * otherwise it flips taskRowsExpanded in the model. A text drag that rests on it for 0.6 s opens
 * self-hiding rows as well, without the latch. Opening rows can rebuild the bar row, so the tests
 * look the chevron up again after time has passed.
 */
#include "taskbar/taskrow/OverflowChevron.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "support/CountedRequests.h"
#include "support/SimFixture.h"
#include "taskbar/status/views/AttentionSlotView.h"
#include "taskbar/view/OverflowRowHover.h"
#include "taskbar/view/views/BarRowView.h"
#include "taskbar/view/views/HoverZoomButton.h"
#include "taskbar/view/views/TaskbarView.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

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
    // Up results when top and expanded are equal and down when they differ: the arrow points the
    // way the rows will move on the next click.
    for (const auto& c : cases)
        EXPECT_EQ(OverflowChevron::symbol(c.top, c.expanded), QString::fromLatin1(c.symbol))
            << "top " << c.top << " expanded " << c.expanded;
}

TEST(OverflowChevron, SelfHidingRowsCountAsOpenByTheLatchAloneOthersByTheExpandedState)
{
    // The first argument says that the rows hide themselves and picks which of the other two
    // counts, the latch or the expanded state. In each call those two disagree, so reading the
    // wrong one fails.
    EXPECT_TRUE(OverflowChevron::expanded(true, true, false));
    EXPECT_FALSE(OverflowChevron::expanded(true, false, true));
    EXPECT_TRUE(OverflowChevron::expanded(false, false, true));
    EXPECT_FALSE(OverflowChevron::expanded(false, true, false));
}

// The real bar's attention column.
class ChevronBar : public test::SimFixture {
protected:
    test::CountedRequests requests;
    AppModel model { platform() };
    // Declared last, so it is destroyed before the model and the requests it was built with.
    std::unique_ptr<TaskbarView> view;

    void make(const QString& location = u"bottomL"_s)
    {
        // The old bar goes before the location changes, so it does not react to a setting meant
        // for the next one. The advance at the end gives the new bar simulated time to settle
        // before a test reads it.
        view.reset();
        model.set(setting::taskbarLocation, location);
        view = std::make_unique<TaskbarView>(
            model, platform(), requests, nullptr, TaskbarView::RowServices {});
        view->resize(1440, 39);
        view->show();
        advance(0.1);
    }
    // The bar row's own: a row built again may keep the old one out of sight during a drag.
    AttentionSlotView* column() const { return view->barRow()->findChild<AttentionSlotView*>(); }
    // Finds the current chevron on each call; a pointer kept across a rebuild may belong to the
    // old row.
    HoverZoomButton* chevron() const { return column()->chevron(); }
    HoverZoomButton* placeholder() const
    {
        return column()->findChild<HoverZoomButton*>(u"attentionPlaceholder"_s);
    }
    bool latched() { return view->overflowHover().state().overflowLatchedOpen; }

    // A drag coming onto the chevron; whether the chevron takes it.
    static bool dragEnter(QWidget* target, const QMimeData& data)
    {
        // (9, 7) is the middle of the 18 × 14 chevron.
        QDragEnterEvent event(
            QPoint(9, 7), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
        return event.isAccepted();
    }
    static void dragLeave(QWidget* target)
    {
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(target, &event);
    }
    static bool drop(QWidget* target, const QMimeData& data)
    {
        QDropEvent event(QPointF(9, 7), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
        return event.isAccepted();
    }
    bool hovered() { return view->overflowArrowHover().hovered(); }
    // What the bar publishes for self-hiding rows once it has planned again.
    bool rowsShown()
    {
        // The short step lets the bar plan before the model is read. It also counts towards the
        // waits in the tests.
        advance(0.01);
        return model.taskOverflowRowsVisible();
    }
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

    // The second click left the rows collapsed and the model keeps that for the new bar, so this
    // check differs from the one before in the bar's edge alone.
    make(u"topL"_s);
    EXPECT_EQ(chevron()->symbol(), u"chevron.down"_s) << "collapsed rows on a top taskbar open downwards";
}

TEST_F(ChevronBar, ATextDragRestingOnTheChevronForSixTenthsOfASecondOpensTheRowsAndLeavingShutsThem)
{
    model.set(setting::autoHideOverflow, true);
    make();
    QMimeData text;
    text.setText(u"task-7"_s);
    ASSERT_TRUE(dragEnter(chevron(), text));
    advance(0.5);
    EXPECT_FALSE(hovered());
    EXPECT_FALSE(rowsShown());
    // 0.5 s, 0.01 s from rowsShown and 0.15 s make 0.66 s, just past the 0.6 s wait.
    advance(0.15);
    EXPECT_TRUE(hovered());
    EXPECT_TRUE(rowsShown()) << "the rows open for the resting drag";
    EXPECT_FALSE(latched()) << "a drag does not latch them";

    // The bar row was built again: the drag's next move comes onto its new chevron, and leaving
    // that shuts the rows at once.
    ASSERT_TRUE(dragEnter(chevron(), text));
    // Still hovered from before: coming onto the new chevron does not make the drag wait again.
    EXPECT_TRUE(hovered());
    dragLeave(chevron());
    EXPECT_FALSE(hovered());
    EXPECT_FALSE(rowsShown());

    // A quick leave and return starts the wait again: the first wait's end finds it stale.
    ASSERT_TRUE(dragEnter(chevron(), text));
    advance(0.4);
    dragLeave(chevron());
    ASSERT_TRUE(dragEnter(chevron(), text));
    advance(0.4);
    // This is 0.8 s after the first entry but 0.4 s after the second, so the drag must not count
    // yet. Another 0.25 s brings the second wait to 0.65 s.
    EXPECT_FALSE(hovered());
    advance(0.25);
    EXPECT_TRUE(hovered());

    // The hide-popups request ends it; so does a drop, which the chevron refuses.
    model.notificationCenter().post(notification::hideTaskbarPopupsRequested);
    EXPECT_FALSE(hovered());
    EXPECT_FALSE(rowsShown());
    ASSERT_TRUE(dragEnter(chevron(), text));
    EXPECT_FALSE(drop(chevron(), text));
    // Longer than the wait, so a wait that outlived the drop would show up here.
    advance(1);
    EXPECT_FALSE(hovered());
}

TEST_F(ChevronBar, ADragWithoutTextPassesTheChevronBy)
{
    model.set(setting::autoHideOverflow, true);
    make();
    QMimeData links;
    links.setUrls({ QUrl(u"file:///tmp/report.pdf"_s) });
    EXPECT_FALSE(dragEnter(chevron(), links));
    advance(1);
    EXPECT_FALSE(hovered());
    EXPECT_FALSE(rowsShown());
}

TEST_F(ChevronBar, DuringTheBarsOwnDragTheLeaveOfTheChevronOfARowBuiltAgainKeepsTheRowsOpen)
{
    model.set(setting::autoHideOverflow, true);
    make();
    // Marks the drag as the bar's own. During such a drag a rebuilt row leaves the old one alive
    // but hidden, which gives the test two chevrons to tell apart.
    view->setDraggedTaskID(u"task-7"_s);
    advance(0.1);
    QMimeData text;
    text.setText(u"task-7"_s);
    QPointer<HoverZoomButton> first = chevron();
    ASSERT_TRUE(dragEnter(first, text));
    advance(0.65);
    ASSERT_TRUE(rowsShown());
    // The row the drag began over only went out of sight; the drag moves on to the new chevron.
    ASSERT_NE(chevron(), first.data());
    ASSERT_FALSE(first.isNull()) << "kept until the drag is over";
    // This leave comes from a chevron that is no longer the current one, so it must not end the
    // hover. The leave of the current one, at the end, shuts the rows even during the bar's own
    // drag.
    dragLeave(first);
    EXPECT_TRUE(hovered());
    ASSERT_TRUE(dragEnter(chevron(), text));
    advance(1);
    EXPECT_TRUE(rowsShown()) << "no flicker: the rows stay open";
    dragLeave(chevron());
    EXPECT_FALSE(rowsShown());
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
