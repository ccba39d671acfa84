/*
 * Checks the two pure layout helpers, the stacking of a side taskbar's items and the widening of
 * window tabs to fill a row, by comparing exact rectangles and widths.
 */
#include "taskbar/effects/TaskbarRoutines.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

TEST(TaskbarRoutines, TopEdgeSideTaskbarListsLastItemFirst)
{
    const QRectF bounds(10, 20, 40, 500);
    // Heights stack from the top with a gap of 4, last item first: 20, then 20 + 50 + 4 = 74, then
    // 74 + 40 + 4 = 118.
    const auto placed = placeVerticalSubviews(bounds, { 30, 40, 50 }, true, 4);
    EXPECT_EQ(placed[2], QRectF(10, 20, 40, 50));
    EXPECT_EQ(placed[1], QRectF(10, 74, 40, 40));
    EXPECT_EQ(placed[0], QRectF(10, 118, 40, 30));
    const auto down = placeVerticalSubviews(bounds, { 30, 40 }, false, 4);
    EXPECT_EQ(down[0].top(), 20);
    EXPECT_EQ(down[1].top(), 54);
}

TaskbarEntry window(const QString& id)
{
    return { id, RunningAppItem { .id = id } };
}

TEST(TaskbarRoutines, StretchedWidths)
{
    QList<TaskbarEntry> five;
    for (int i = 0; i < 5; ++i)
        five << window(u"w%1"_s.arg(i));
    const QList<double> hundreds(5, 100.0);
    EXPECT_EQ(stretchedTaskWidths(hundreds, five, 700), QList<double>(5, 136.0));

    QList<double> oneWide = hundreds;
    oneWide[2] = 140;
    EXPECT_EQ(stretchedTaskWidths(oneWide, five, 700), oneWide);

    // Workspaces and the All Windows tab keep their width and count as fixed.
    QList<TaskbarEntry> mixed { window(u"a"_s), TaskbarEntry { u"workspace:1"_s, ManagedWorkspaceTask {} },
        TaskbarEntry { u"deze-all-windows"_s, RunningAppGroup {} } };
    // The window gets what the fixed tabs and two gaps of 4 leave: 500 - 8 - 50 - 60 = 382.
    EXPECT_EQ(stretchedTaskWidths({ 100, 50, 60 }, mixed, 500), (QList<double> { 382, 50, 60 }));

    QList<TaskbarEntry> workspaces { TaskbarEntry { u"workspace:1"_s, ManagedWorkspaceTask {} },
        TaskbarEntry { u"workspace-group"_s, WorkspaceGroup {} } };
    EXPECT_EQ(stretchedTaskWidths({ 50, 50 }, workspaces, 900), (QList<double> { 50, 50 }));
    // One width for five entries does not match, so the widths come back unchanged.
    EXPECT_EQ(stretchedTaskWidths({ 50 }, five, 900), QList<double> { 50 });
}

} // namespace
} // namespace deze
