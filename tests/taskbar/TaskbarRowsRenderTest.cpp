/*
 * Builds the bar and its overflow rows from a content plan on the simulated desktop and checks
 * their geometry, hit zones, commands and pictures. A test sets model settings and planner inputs
 * and adds windows; the planner turns these into a plan, and the row views are built from that
 * plan and the shared context. Clicks and drops then appear as strings in a command recorder, as
 * counts in the host, or as changed model and context state. Picture tests build twice, since the
 * second layout needs the task area width that the first one measured.
 */
#include "RecordingTaskCommands.h"
#include "model/AppModel.h"
#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"
#include "taskbar/status/StatusServices.h"
#include "taskbar/taskrow/views/OverflowRowEndCap.h"
#include "taskbar/view/OverflowRowHover.h"
#include "taskbar/view/SystemFontMeasurer.h"
#include "taskbar/view/TaskDrops.h"
#include "taskbar/view/TaskWidthFitting.h"
#include "taskbar/view/TaskbarContentPlan.h"
#include "taskbar/view/views/BarRowView.h"
#include "taskbar/view/views/BarSurfaces.h"
#include "taskbar/view/views/EndCapView.h"
#include "taskbar/view/views/HoverZoomButton.h"
#include "taskbar/view/views/OverflowRowView.h"
#include "taskbar/view/views/StatusAreaView.h"
#include "taskbar/view/views/TaskPlaceholderFace.h"
#include "taskbar/view/views/TaskRowAreaView.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace deze;
using namespace deze::taskbar;
using namespace Qt::Literals::StringLiterals;

namespace {

// The rows as the taskbar's main content stacks them: the overflow rows beyond the bar's own
// row (above a bottom bar, below a top one), overlapping by the card overlap, nearer rows in
// front; what a desktop would show behind.
class RowsColumn final : public QWidget {
public:
    // Builds real row views as children, so Qt deletes them with the column. The context is kept
    // by reference and has to outlive the column.
    RowsColumn(TaskbarRowsContext& context, const TaskbarContentPlan& plan) : context_(context), plan_(plan)
    {
        const double overlap = context.model.overflowCardOverlapPixels();
        QList<QWidget*> column;
        // Walks from the farthest row to the nearest, which is top to bottom for a bottom bar.
        // Prepending turns the order round again, so rows[r] belongs to plan.layoutRows[r],
        // rows.front() lies next to the bar and rows.back() is the outermost row. The tests index
        // rows on that footing.
        for (auto it = plan.layoutRows.crbegin(); it != plan.layoutRows.crend(); ++it) {
            auto* row = new OverflowRowView(context, plan, *it, this);
            rows.prepend(row);
            column.append(row);
        }
        bar = new BarRowView(context, plan, this);
        bar->resize(int(plan.screenWidth), 34);
        column.append(bar);
        if (plan.topStyle)
            std::reverse(column.begin(), column.end());
        // Each widget starts one overlap before the end of the one above it. With two widgets 34
        // high and an overlap of 4, they stand at 0 and 30 and y ends at 60; adding the overlap
        // back gives the true height of 64.
        double y = 0;
        for (auto* widget : column) {
            widget->move(0, int(std::round(y)));
            y += widget->height() - overlap;
        }
        setFixedSize(int(plan.screenWidth), int(std::round(y + overlap)));
        // Farther rows first, so nearer ones and the bar lie in front.
        for (auto it = rows.crbegin(); it != rows.crend(); ++it)
            (*it)->raise();
        bar->raise();
    }

    QList<OverflowRowView*> rows;
    BarRowView* bar = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The desktop colour and the backdrop are painted on the column itself, so both lie
        // beneath the row widgets and show only where no child covers them. The 34 added to the
        // bar's top is the height the constructor gave the bar.
        QPainter painter(this);
        painter.fillRect(rect(), QColor(34, 48, 64));
        const double top = overflowBackdropTop(plan_.overflowRows, bar->y(), bar->y() + 34, plan_.topStyle,
            context_.model.overflowCardOverlapPixels(), plan_.stackExtraHeight);
        BarSurfaces::paintOverflowBackdrop(painter, context_.model, plan_.overflowRows, plan_.topStyle,
            plan_.screenWidth, plan_.upperRowsLeading, plan_.stackExtraHeight, top, true);
    }

private:
    TaskbarRowsContext& context_;
    // A copy, because build() passes a temporary plan that is gone by the time the column is
    // painted.
    TaskbarContentPlan plan_;
};

// The bar view's part for the rows, counting what they ask of it.
class CountingHost final : public TaskbarRowsHost {
public:
    void requestLayoutCapture() override { ++captureRequests; }
    void snapshotAcknowledged() override { ++acknowledged; }
    void overflowDragRevealed() override { ++revealed; }
    // The last three calls have to exist for the interface but are not counted, as no test here
    // asks about them.
    void overflowArrowHoverChanged(bool) override { }
    void dragStateChanged() override { }
    void placeCenterArrows(QWidget&, const TaskRowPlacement&) override { }

    int captureRequests = 0;
    int acknowledged = 0;
    int revealed = 0;
};

// Shared setup for the tests. Two command recorders play different parts: source supplies the
// windows the planner lists, while actions records what the views and drops ask for. Member order
// matters, since the planner and the context are built from members declared above them and are
// destroyed before those members.
class TaskbarRowsRenderTest : public test::SimFixture {
protected:
    AppModel model { platform() };
    OverflowRowHover hover { model, platform() };
    test::RecordingTaskCommands source;
    // Real title widths, so the pictures show what the bar would.
    SystemFontMeasurer measurer;
    TaskbarContentPlanner planner { model, &source, measurer };
    test::RecordingTaskCommands actions;
    test::ScriptedAlerts alerts;
    test::CountedRequests requests;
    CountingHost host;
    TaskbarRowsContext context { model, platform().scheduler, platform().clock, platform().eventMonitors,
        platform().inputEvents, platform().draggedFiles, requests, host, hover };
    TaskbarPlanInputs inputs;

    void SetUp() override
    {
        // The starting point the tests vary: no grouping, so that every added window counts as one
        // entry, and overflow rows standing open at full height. Tests of collapsed rows turn
        // autoHideOverflow on themselves.
        model.set(state::accessibilityTrusted, true);
        model.set(setting::groupingMode, u"never"_s);
        model.set(setting::autoHideOverflow, false);
        model.set(state::taskRowsExpanded, true);
        // The context starts without these two, so they are filled in before a test builds its
        // first view.
        context.commands = &actions;
        context.alerts = &alerts;
        inputs.geometryWidth = 1280;
    }

    // Windows with titles of a few lengths, some of them groups of two.
    void addTasks(int count)
    {
        // Ids count from one, so addTasks(3) gives w1, w2 and w3. The filler runs from 4 to 29
        // characters: 4, 11, 18, 25, then 4 + 28 % 26 = 6. The windows are appended, so a test
        // that calls this again clears source.windows first, or the ids would repeat.
        for (int i = 0; i < count; ++i) {
            const int length = 4 + (i * 7) % 26;
            source.windows.append(test::RecordingTaskCommands::window(
                u"w%1"_s.arg(i + 1), u"Window %1 "_s.arg(i + 1) + QString(length, u'·')));
        }
    }

    // Plans afresh from the current model and inputs on each call, so a changed setting or saved
    // width takes effect with the next build.
    std::unique_ptr<RowsColumn> build()
    {
        auto column = std::make_unique<RowsColumn>(context, planner.planTaskbarContent(inputs));
        column->show();
        return column;
    }
    // The first build measures the task area; the next one fits the row into what it measured.
    std::unique_ptr<RowsColumn> render(const QString& name)
    {
        auto column = build();
        // The planner reads the saved widths from inputs, while the views leave their measurement
        // in context.capture. Without this copy the second build would plan with the same widths
        // as the first.
        inputs.savedTaskbarScreenWidth = context.capture.savedTaskbarScreenWidth;
        inputs.savedTaskAreaWidth = context.capture.savedTaskAreaWidth;
        // The new column is complete before the assignment deletes the measuring one, so for a
        // moment both share the context.
        column = build();
        QImage image(column->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before anything is drawn into it.
        image.fill(Qt::transparent);
        column->render(&image);
        const QString folder = QStringLiteral(DEZE_ARTIFACTS);
        QDir().mkpath(folder);
        // The name becomes part of the file name, so two renders with the same name leave one
        // picture, the later one. Failing to save is reported but does not stop the test, which
        // still gets its column to inspect.
        EXPECT_TRUE(image.save(folder + u"/taskbar-rows-"_s + name + u".png"_s));
        return column;
    }
};

struct RenderCase {
    const char* location;
    int entries;
};

class TaskbarRowsRender : public TaskbarRowsRenderTest, public ::testing::WithParamInterface<RenderCase> { };

// Runs once for each location and number of windows, and checks that the bar and the overflow rows
// together show the entries the plan hands out.
TEST_P(TaskbarRowsRender, RendersTheBarAndItsOverflowRows)
{
    const auto& c = GetParam();
    model.set(setting::taskbarLocation, QString::fromLatin1(c.location));
    addTasks(c.entries);
    auto column = render(u"%1-%2"_s.arg(QString::fromLatin1(c.location)).arg(c.entries));
    // Planned again from the inputs render() has just filled with measured widths, so this plan
    // matches the one the second column was built from.
    const auto plan = planner.planTaskbarContent(inputs);
    // The task area was measured at its laid-out width and the plan now fits into it.
    EXPECT_FALSE(context.capture.pending);
    EXPECT_DOUBLE_EQ(plan.taskAreaWidth, column->bar->taskArea()->width());

    // Every entry has exactly one face: in the bar's own row or in one overflow row.
    EXPECT_EQ(column->findChildren<TaskPlaceholderFace*>().size(), c.entries);
    EXPECT_EQ(column->bar->taskArea()->findChildren<TaskPlaceholderFace*>().size(), plan.fitCount);
    // An assertion rather than an expectation, because the code below takes rows.front() and would
    // have nothing to read in an empty list.
    ASSERT_EQ(column->rows.size(), plan.layoutRowCount);
    for (const auto* row : column->rows) {
        EXPECT_EQ(row->findChildren<TaskPlaceholderFace*>().size(), row->row().count);
        EXPECT_EQ(row->height(), int(row->row().height)); // open rows at full height
        EXPECT_EQ(row->refreshButton() != nullptr, row->row().id == 1);
    }
    // Five windows fit into the bar. The plan then reports no overflow, yet it still lays out one
    // row with a count of 0, which is why layoutRows and hasOverflowRows have to be read
    // separately.
    if (c.entries == 5) {
        EXPECT_FALSE(plan.hasOverflowRows);
        EXPECT_EQ(column->rows.front()->row().count, 0); // the placeholder row
    } else {
        EXPECT_TRUE(plan.hasOverflowRows);
    }
    // The main row sits at the screen edge: the bottom of a bottom bar, the top of a top one.
    if (plan.topStyle)
        EXPECT_EQ(column->bar->y(), 0);
    else
        EXPECT_EQ(column->bar->geometry().bottom(), column->height() - 1);
}

// Five entries fit the bar, while 40 and 200 overflow; each amount runs for a bottom and a top
// bar.
INSTANTIATE_TEST_SUITE_P(Locations, TaskbarRowsRender,
    ::testing::Values(RenderCase { "bottomL", 5 }, RenderCase { "bottomL", 40 },
        RenderCase { "bottomL", 200 }, RenderCase { "topL", 5 }, RenderCase { "topL", 40 },
        RenderCase { "topL", 200 }),
    [](const auto& param) {
        // Gives names such as bottomL_40. GoogleTest accepts only letters, digits and underscores
        // here and needs the names to be unique, so the dash used in the picture names would not
        // do.
        return std::string(param.param.location) + "_" + std::to_string(param.param.entries);
    });

TEST_F(TaskbarRowsRenderTest, RightHandLocationIsAMirrorImage)
{
    model.set(setting::taskbarLocation, u"bottomR"_s);
    addTasks(40);
    auto column = render(u"bottomR-40"_s);
    auto* endCap = column->bar->endCap();
    EXPECT_LT(endCap->x(), 40); // the end cap at the left end
    auto* area = column->bar->taskArea();
    // The faces are expected in entry order, so the front one is the first window. QRect::right()
    // is the last pixel inside the rectangle, hence the width minus one in the comparison.
    const auto faces = area->findChildren<TaskPlaceholderFace*>();
    ASSERT_FALSE(faces.isEmpty());
    // The first entry stands at the task area's right end.
    EXPECT_EQ(faces.front()->geometry().right(), area->width() - 1);
    // The overflow rows sit toward the left.
    EXPECT_LT(column->rows.front()->bodyRect().x(), 1280); // laid out left to right …
    const auto* lock = column->rows.front()->lockButton();
    EXPECT_LT(lock->x(), 200); // … and placed mirrored
}

// With the overflow background on, the backdrop runs from the farthest row toward the bar: the
// farthest row, shorter than the rows before it, has it behind its bare leading part too.
TEST_F(TaskbarRowsRenderTest, TheOverflowBackdropLiesBehindTheFarthestRow)
{
    model.set(setting::overflowBackgroundEnabled, true);
    addTasks(40);
    for (const char* location : { "bottomL", "topL" }) {
        SCOPED_TRACE(location);
        model.set(setting::taskbarLocation, QString::fromLatin1(location));
        // Drops the widths measured for the previous location, so each location is measured from
        // scratch in render().
        inputs.savedTaskbarScreenWidth = 0;
        inputs.savedTaskAreaWidth = 0;
        auto column = render(u"%1-40-backdrop"_s.arg(QString::fromLatin1(location)));
        const auto plan = planner.planTaskbarContent(inputs);
        ASSERT_GE(plan.overflowRows.size(), 4);
        const OverflowRowView* farthest = column->rows.back();
        // Makes sure there is a bare stretch to sample. If the upper rows begin at 200 and the
        // farthest row at 400, the samples lie at x = 300 and 210, where the backdrop must show,
        // and at 190, where the desktop must.
        ASSERT_GT(farthest->row().leading, plan.upperRowsLeading + 20)
            << "the farthest row is as long as the rest";
        QImage image(column->size(), QImage::Format_ARGB32_Premultiplied);
        // This image needs no clearing first, since the column's paintEvent fills its whole area.
        column->render(&image);
        // Has to stay the same colour that RowsColumn::paintEvent fills with; otherwise the
        // backdrop checks would pass without a backdrop.
        const QColor desktop(34, 48, 64);
        const int y = farthest->geometry().center().y();
        // Its bare leading part, and just inside the backdrop's leading end.
        for (const double x :
            { (plan.upperRowsLeading + farthest->row().leading) / 2, plan.upperRowsLeading + 10 })
            EXPECT_NE(image.pixelColor(int(x), y).rgb(), desktop.rgb()) << "no backdrop at " << x << "," << y;
        // Before the backdrop: the desktop.
        EXPECT_EQ(image.pixelColor(int(plan.upperRowsLeading) - 10, y).rgb(), desktop.rgb());
    }
}

TEST_F(TaskbarRowsRenderTest, CollapsedRowsShowTheirTuckedEdge)
{
    model.set(setting::taskbarLocation, u"bottomL"_s);
    model.set(setting::autoHideOverflow, true);
    addTasks(60);
    auto column = render(u"bottomL-60-collapsed"_s);
    // A collapsed row leaves 7 pixels showing. The drag tests further down aim at y = 3 to hit
    // this edge.
    for (const auto* row : column->rows)
        EXPECT_EQ(row->height(), 7);
    // Only the outermost row carries the reveal strip, at least one point high.
    for (const auto* row : column->rows)
        EXPECT_EQ(row->revealStrip() != nullptr, row == column->rows.back());
}

// Rows that auto-hide and were opened: the outermost row's strip has nothing to latch, so every
// point of that row's tabs reaches the tab beneath, on a top bar and on a bottom one.
TEST_F(TaskbarRowsRenderTest, OpenedRowsLeaveTheirTabsToTheClicks)
{
    model.set(setting::autoHideOverflow, true);
    addTasks(30);
    // Keeps the auto-hiding rows open in the plan although the setting would collapse them. The
    // reveal strip still exists in this state, which is what makes the hit test below worthwhile.
    inputs.overflowLatchedOpen = true;
    for (const char* location : { "topL", "bottomL" }) {
        SCOPED_TRACE(location);
        model.set(setting::taskbarLocation, QString::fromLatin1(location));
        auto column = render(u"%1-30-opened"_s.arg(QString::fromLatin1(location)));
        const OverflowRowView* outermost = column->rows.back();
        ASSERT_NE(outermost->revealStrip(), nullptr);
        const auto tabs = outermost->findChildren<TaskPlaceholderFace*>();
        ASSERT_FALSE(tabs.isEmpty());
        for (const auto* tab : tabs) {
            // Two points are tried on every tab, its centre and one near its lower left corner,
            // because a strip along an edge could cover the corner while leaving the centre free.
            for (const QPoint at :
                { tab->geometry().center(), tab->geometry().bottomLeft() + QPoint(4, -2) }) {
                // childAt() returns the frontmost, innermost child at the point. That may be the
                // tab itself or something inside it; any other widget means the click would not
                // reach the tab.
                const QWidget* hit = outermost->childAt(at);
                ASSERT_NE(hit, nullptr);
                EXPECT_TRUE(hit == tab || tab->isAncestorOf(hit)) << hit->objectName().toStdString();
            }
        }
    }
}

TEST_F(TaskbarRowsRenderTest, StatusAreaOnlyForTaskbarMediaOrTheCPUMeter)
{
    addTasks(3);
    // One plan serves all the bars below. Whether a bar has a status area is decided from the
    // context's settings and the model when the bar is built, so each step changes a setting and
    // builds a new bar.
    auto plan = planner.planTaskbarContent(inputs);
    {
        BarRowView bar(context, plan);
        EXPECT_EQ(bar.statusArea(), nullptr);
    }
    context.settings.storedMediaShowCPU = true;
    {
        BarRowView bar(context, plan);
        ASSERT_NE(bar.statusArea(), nullptr);
        EXPECT_EQ(bar.statusArea()->items(), QStringList { u"cpu"_s });
    }
    context.settings.storedMediaShowCPU = false;
    model.set(setting::mediaSliderDisplay, u"Taskbar"_s);
    // With the three media controls switched off and the CPU meter off as well, the Taskbar
    // setting alone has to keep the status area, with no items in it.
    context.settings.mediaShowBattery = context.settings.mediaShowScreen = context.settings.mediaShowSound
        = false;
    {
        BarRowView bar(context, plan);
        ASSERT_NE(bar.statusArea(), nullptr); // the divider and an empty stack stay
        EXPECT_TRUE(bar.statusArea()->items().isEmpty());
    }
    model.set(setting::showTimeAndDate, true);
    BarRowView bar(context, plan);
    EXPECT_NE(bar.item(u"clock"_s), nullptr);
    EXPECT_NE(bar.item(u"startButton"_s), nullptr);
    EXPECT_NE(bar.item(u"quicklyLaunch"_s), nullptr);
    EXPECT_EQ(bar.item(u"attention"_s)->width(), 18);
}

// An item that notes when it is built and keeps the frame the row tells it.
class ProbeItem final : public BarItem {
public:
    // The list is held by reference and shared by all probes of a test, so it records the order
    // across items and has to outlive them.
    ProbeItem(QString name, BarItemPlacement placement, bool shown, QStringList& built)
        : name_(std::move(name)), placement_(placement), shown_(shown), built_(built)
    { }
    bool shown(const BarItemContext&) const override { return shown_; }
    QWidget* build(const BarItemContext&, QWidget* row) override
    {
        // The name is noted at build time, so an item the row skips never appears in the list.
        built_ << name_;
        auto* widget = new QWidget(row);
        widget->setObjectName(name_);
        return widget;
    }
    BarItemPlacement placement(const BarItemContext&, const QWidget&) const override { return placement_; }
    // Keeps the last frame, which lets the test compare what the item was told with the geometry
    // its widget really got.
    void placed(QWidget&, const QRectF&, const QRectF& frame) override { told = frame; }

    QRectF told;

private:
    QString name_;
    BarItemPlacement placement_;
    bool shown_;
    QStringList& built_;
};

TEST_F(TaskbarRowsRenderTest, TheRowBuildsItsShownItemsInListOrderAndStretchesOne)
{
    for (const bool rightToLeft : { false, true }) {
        model.set(setting::taskbarLocation, rightToLeft ? u"bottomR"_s : u"bottomL"_s);
        QStringList built;
        BarItemList items;
        items.push_back(
            std::make_unique<ProbeItem>(u"first"_s, BarItemPlacement { .width = 30 }, true, built));
        items.push_back(
            std::make_unique<ProbeItem>(u"hidden"_s, BarItemPlacement { .width = 50 }, false, built));
        items.push_back(std::make_unique<ProbeItem>(
            u"middle"_s, BarItemPlacement { .stretches = true, .dividerBefore = 0 }, true, built));
        items.push_back(
            std::make_unique<ProbeItem>(u"last"_s, BarItemPlacement { .width = 18 }, true, built));
        // Taken before the list is moved into the bar. Moving a unique_ptr leaves the object where
        // it is, so the pointer stays good while the bar lives. The index is 2 because the hidden
        // item still holds a place in the list.
        auto* middle = static_cast<ProbeItem*>(items[2].get());
        BarRowView bar(context, planner.planTaskbarContent(inputs), std::move(items));
        EXPECT_EQ(built, (QStringList { u"first"_s, u"middle"_s, u"last"_s }));
        EXPECT_EQ(bar.item(u"hidden"_s), nullptr);

        bar.resize(1400, 34); // no narrower than the plan's screen width
        bar.show();
        QList<QRect> frames;
        for (const QString& name : built)
            frames << bar.item(name)->geometry();
        EXPECT_EQ(frames[0].width(), 30);
        EXPECT_EQ(frames[2].width(), 18);
        // Across the row in list order, from the right for the right-hand locations.
        const int side = rightToLeft ? -1 : 1;
        EXPECT_LT(side * frames[0].center().x(), side * frames[1].center().x());
        EXPECT_LT(side * frames[1].center().x(), side * frames[2].center().x());
        EXPECT_EQ(middle->told.width(), frames[1].width());
        // The last item ends at the row's edge, whole, and the row's padding is its start.
        if (rightToLeft) {
            EXPECT_EQ(frames[2].left(), 0);
            // Pixel 1399 is the last one in a row 1400 wide, and the padding of 5 puts the first
            // item's last pixel at 1394.
            EXPECT_EQ(frames[0].right(), 1400 - 1 - 5);
        } else {
            EXPECT_EQ(frames[2].right(), 1400 - 1);
            EXPECT_EQ(frames[0].left(), 5);
        }
        // The stretching item takes what a wider row adds.
        bar.resize(1600, 34);
        // The row grows from 1400 to 1600. The fixed items keep their widths, so all 200 go to the
        // stretching one.
        EXPECT_EQ(bar.item(u"middle"_s)->width(), frames[1].width() + 200);
    }
}

TEST_F(TaskbarRowsRenderTest, EndCapOrdersItsButtonsAndDimsThemWhileTheNoticeIsPending)
{
    // The second argument selects the top style and the third says that the snapshot notice is
    // hidden. A hidden notice means no snapshot button and working bulk buttons.
    EndCapView bottom(context, false, true);
    EXPECT_LT(bottom.closeAllButton()->y(), bottom.hideAllButton()->y());
    EXPECT_TRUE(bottom.hideAllButton()->isEnabled());
    EXPECT_EQ(bottom.snapshotButton(), nullptr);
    EXPECT_TRUE(bottom.closeAllButton()->isEnabled());
    bottom.hideAllButton()->click();
    bottom.closeAllButton()->click();
    EXPECT_EQ(actions.calls, (QStringList { u"hideAll"_s, u"close everything"_s }));

    // A top bar puts hide-all above close-all, the reverse of a bottom bar.
    EndCapView top(context, true, true);
    EXPECT_LT(top.hideAllButton()->y(), top.closeAllButton()->y());
    EXPECT_EQ(top.closeAllButton()->y() - top.hideAllButton()->y(), 13 + 5 - 3);

    // While the notice is still to be acknowledged, both bulk buttons are disabled and the
    // snapshot button appears.
    EndCapView pending(context, false, false);
    EXPECT_FALSE(pending.hideAllButton()->isEnabled());
    EXPECT_FALSE(pending.closeAllButton()->isEnabled());
    ASSERT_NE(pending.snapshotButton(), nullptr);
}

TEST_F(TaskbarRowsRenderTest, SnapshotNoticeIsAcknowledgedAndCanBeSuppressed)
{
    // A current workspace task that is not a desktop space is what brings up the notice; the
    // assertion on the plan below confirms it.
    ManagedWorkspaceTask full { .id = u"f"_s, .isDesktopSpace = false, .isCurrent = true };
    model.set(state::managedWorkspaceTasks, WorkspaceList { full });
    inputs.suppressSnapshotModeInfo = context.settings.suppressSnapshotModeInfo;
    auto plan = planner.planTaskbarContent(inputs);
    ASSERT_FALSE(plan.snapshotNoticeHidden);

    EndCapView cap(context, false, plan.snapshotNoticeHidden);
    // The answer is queued before the click, because the alert is answered as soon as it is shown.
    // Its unticked box means the notice is acknowledged through the context flag while the stored
    // setting stays off.
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, { false }, {} });
    cap.snapshotButton()->click();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Snapshot Mode"_s);
    EXPECT_EQ(alerts.shown[0].alert.checkBoxes.at(0).title, u"Don't show this again"_s);
    EXPECT_DOUBLE_EQ(alerts.shown[0].positionFraction, 0.5);
    EXPECT_EQ(host.acknowledged, 1);
    EXPECT_TRUE(context.snapshotBulkControlsAcknowledged);
    EXPECT_FALSE(context.settings.suppressSnapshotModeInfo);
    // The planner sees the inputs, not the context, so the flag has to be carried over before a
    // new plan can hide the notice.
    inputs.snapshotBulkControlsAcknowledged = context.snapshotBulkControlsAcknowledged;
    EXPECT_TRUE(planner.planTaskbarContent(inputs).snapshotNoticeHidden);

    // With the box ticked the choice is kept for good: it reaches the context's settings, the
    // model and the defaults domain.
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, { true }, {} });
    cap.showSnapshotModeInfo();
    EXPECT_TRUE(context.settings.suppressSnapshotModeInfo);
    EXPECT_TRUE(model.suppressSnapshotModeInfo());
    EXPECT_EQ(model.defaultsDomain().boolValue(u"suppressSnapshotModeInfo"_s), true);
}

TEST_F(TaskbarRowsRenderTest, FirstRowControlsRefreshAndLock)
{
    addTasks(3);
    // Three windows do not overflow, so these are the controls of the placeholder row, which work
    // just as in a filled row.
    auto column = render(u"placeholder"_s);
    auto* row = column->rows.front();
    row->refreshButton()->click();
    EXPECT_EQ(host.captureRequests, 1);
    EXPECT_EQ(actions.calls, QStringList { u"reapply"_s });
    // Locking also records which windows the main row holds at that moment, here all three.
    row->lockButton()->click();
    EXPECT_TRUE(model.taskbarOverflowReturnLocked());
    EXPECT_EQ(model.taskbarLockedMainWindowIDs(), (StringSet { u"w1"_s, u"w2"_s, u"w3"_s }));
}

// A window change that only narrows tabs moves the rows' end parts along: refresh, lock, end caps
// and the strip that opens the rows sit where a fresh build of the new plan puts them, and work.
TEST_F(TaskbarRowsRenderTest, NarrowerTabsMoveTheRowsEndPartsWhichStillWork)
{
    model.set(setting::autoHideOverflow, true);
    for (const char* location : { "bottomL", "bottomR" }) {
        model.set(setting::taskbarLocation, QString::fromLatin1(location));
        source.windows.clear();
        addTasks(14);
        // Run for its measurements: it fills the saved widths in inputs, and the column it returns
        // is dropped at once. The plans below then fit the measured task area.
        render(u"end-parts-before"_s);
        TaskbarContentPlan plan = planner.planTaskbarContent(inputs);
        auto column = std::make_unique<RowsColumn>(context, plan);
        ASSERT_GE(column->rows.size(), 2) << location;
        // The order gives the indexes used below: 0 refresh, 1 lock, 2 end cap, 3 reveal strip. A
        // row without one of these parts has a null pointer in its place.
        const auto parts = [](const OverflowRowView& r) {
            return QList<QWidget*> { r.refreshButton(), r.lockButton(), r.findChild<OverflowRowEndCap*>(),
                r.revealStrip() };
        };
        // Pointers from before the update. Comparing them afterwards shows that setPlan() moved
        // the existing widgets and did not replace them.
        QList<QList<QWidget*>> kept;
        for (const auto* row : column->rows)
            kept << parts(*row);
        ASSERT_TRUE(kept.front()[0] && kept.back()[3])
            << location << " row 1's refresh, the last row's strip";
        // Remembered so that the test can show the strip really moved; without that, equal
        // geometry could just mean that nothing changed.
        const QRect stripBefore = kept.back()[3]->geometry();
        // The first tab of each row gets a shorter title.
        for (const auto* row : column->rows) {
            // row.lower is the index of the row's first entry in displayEntries. The filler in a
            // title has at least 4 characters, so cutting 3 off the end leaves the window number
            // whole.
            const QString id = plan.displayEntries[row->row().lower].id;
            for (auto& w : source.windows)
                if (w.id == id)
                    w.name = w.appName = w.name.chopped(3);
        }
        plan = planner.planTaskbarContent(inputs);
        ASSERT_EQ(plan.layoutRows.size(), column->rows.size()) << location;
        for (qsizetype r = 0; r < column->rows.size(); ++r) {
            OverflowRowView* row = column->rows[r];
            const OverflowRow& next = plan.layoutRows[r];
            // These assertions pin the case down to changed widths. The same number of rows, the
            // same end buffer and the same tab count must hold, or the row would be going through
            // a different kind of update.
            ASSERT_EQ(next.bufferWidth, row->row().bufferWidth) << location << r;
            ASSERT_EQ(next.count, row->row().count) << location << r;
            ASSERT_NE(next.widths, row->row().widths) << location << r;
            row->setPlan(plan, next, true);
            EXPECT_EQ(parts(*row), kept[r]) << location << r;
            // A row built straight from the new plan serves as the reference for where the parts
            // belong, so the test needs no coordinates of its own.
            OverflowRowView fresh(context, plan, next);
            const QList<QWidget*> placed = parts(fresh);
            for (qsizetype i = 0; i < placed.size(); ++i) {
                if (kept[r][i] && placed[i]) {
                    EXPECT_EQ(kept[r][i]->geometry(), placed[i]->geometry())
                        << location << r << " " << placed[i]->objectName().toStdString();
                }
            }
        }
        EXPECT_NE(kept.back()[3]->geometry(), stripBefore) << location;
        auto* first = column->rows.front();
        host.captureRequests = 0;
        // The counter and the lock state carry over from the previous location, so both are reset
        // before their button is clicked.
        first->refreshButton()->click();
        EXPECT_EQ(host.captureRequests, 1) << location;
        model.set(state::taskbarOverflowReturnLocked, false);
        first->lockButton()->click();
        EXPECT_TRUE(model.taskbarOverflowReturnLocked()) << location;
    }
}

// Windows that add a row or take one away change the rows above in height, step and place in the
// stack: they keep their refresh, lock and end caps where a fresh build of the new plan puts them,
// and the strip that opens the rows goes with the last row.
TEST_F(TaskbarRowsRenderTest, ARowComingOrGoingKeepsTheEndPartsOfTheOthers)
{
    model.set(setting::autoHideOverflow, true);
    // The reveal strip is left out here, because a row gains or loses it as it becomes or stops
    // being the last one. It is compared with the fresh row separately below.
    const auto parts = [](const OverflowRowView& r) {
        return QList<QWidget*> { r.refreshButton(), r.lockButton(), r.findChild<OverflowRowEndCap*>() };
    };
    for (const char* location : { "bottomL", "topR" }) {
        model.set(setting::taskbarLocation, QString::fromLatin1(location));
        // Covers both directions: 14 windows growing to 40 adds rows, and 40 shrinking to 14
        // removes them.
        for (const auto& [from, to] : { std::pair(14, 40), std::pair(40, 14) }) {
            SCOPED_TRACE(std::string(location) + ": " + std::to_string(from) + " to " + std::to_string(to));
            source.windows.clear();
            addTasks(from);
            const TaskbarContentPlan plan = planner.planTaskbarContent(inputs);
            RowsColumn column(context, plan);
            source.windows.clear();
            addTasks(to);
            const TaskbarContentPlan next = planner.planTaskbarContent(inputs);
            ASSERT_NE(next.layoutRows.size(), plan.layoutRows.size());
            // Rows that exist in one plan but not in the other have no counterpart, so the
            // comparison stops at the shorter list.
            const qsizetype common = std::min(next.layoutRows.size(), plan.layoutRows.size());
            ASSERT_GE(common, 1);
            for (qsizetype r = 0; r < common; ++r) {
                OverflowRowView* row = column.rows[r];
                const QList<QWidget*> kept = parts(*row);
                row->setPlan(next, next.layoutRows[r], true);
                EXPECT_EQ(parts(*row), kept) << r;
                OverflowRowView fresh(context, next, next.layoutRows[r]);
                const QList<QWidget*> placed = parts(fresh);
                for (qsizetype i = 0; i < placed.size(); ++i) {
                    // Checks presence first, so a part that exists in just one of the two rows
                    // fails here and is not passed over by the null test below.
                    EXPECT_EQ(bool(kept[i]), bool(placed[i])) << r << " " << i;
                    if (kept[i] && placed[i]) {
                        EXPECT_EQ(kept[i]->geometry(), placed[i]->geometry())
                            << r << " " << placed[i]->objectName().toStdString();
                    }
                }
                EXPECT_EQ(bool(row->revealStrip()), bool(fresh.revealStrip())) << r;
                if (row->revealStrip() && fresh.revealStrip()) {
                    EXPECT_EQ(row->revealStrip()->geometry(), fresh.revealStrip()->geometry()) << r;
                }
            }
            if (OverflowRowView* first = column.rows.front(); first->refreshButton()) {
                host.captureRequests = 0;
                first->refreshButton()->click();
                EXPECT_EQ(host.captureRequests, 1);
            }
        }
    }
}

// Where the battery, brightness and volume controls sit for each value of the setting: the
// first overflow row (even the placeholder row when nothing overflows), the bar's status area,
// or nowhere. Row 1 keeps its refresh and lock buttons in every case.
TEST_F(TaskbarRowsRenderTest, TheMediaControlsSitInTheRowTheSettingNames)
{
    // Set before the services and rows exist, since without a power source the battery takes no
    // width and the width check below would fail.
    sim.power.setSources({ { 45.0, 100.0, false, platform::acPowerState } });
    // Declared ahead of the columns built in the loop, so the services outlive the views that use
    // them through the context.
    StatusServices services(model, platform(), [] {});
    context.status = &services;
    const QStringList all { u"battery"_s, u"brightness"_s, u"volume"_s };
    struct Case {
        QString display;
        int tasks;
        // The control names expected in the first overflow row, the second one and the bar's
        // status area, in that order.
        QStringList row1, row2, bar;
    };
    // The second case has too few windows to overflow and uses the placeholder row. The last one
    // differs from the first by its small initial letter alone and places the controls nowhere, so
    // the value is matched exactly.
    const Case cases[] = {
        { u"Overflow"_s, 40, all, {}, {} },
        { u"Overflow"_s, 3, all, {}, {} },
        { u"Taskbar"_s, 40, {}, {}, all },
        { u"overflow"_s, 40, {}, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display.toStdString() + " with " + std::to_string(c.tasks) + " tasks");
        model.set(setting::mediaSliderDisplay, c.display);
        source.windows.clear();
        addTasks(c.tasks);
        auto column = render(u"media-%1-%2"_s.arg(c.display).arg(c.tasks));
        const auto names = [](const QList<QWidget*>& controls) {
            QStringList list;
            for (const QWidget* control : controls)
                list << control->objectName();
            return list;
        };
        OverflowRowView* first = column->rows.front();
        EXPECT_EQ(names(first->mediaControls()), c.row1);
        EXPECT_EQ(
            names(column->rows.size() > 1 ? column->rows.at(1)->mediaControls() : QList<QWidget*>()), c.row2);
        // A bar without a status area and one with no items both count as an empty list, as either
        // way no control is shown there.
        const StatusAreaView* status = column->bar->statusArea();
        EXPECT_EQ(status ? status->items() : QStringList(), c.bar);
        ASSERT_NE(first->refreshButton(), nullptr);
        ASSERT_NE(first->lockButton(), nullptr);
        // Drawn in row order inside the body, before the refresh button.
        double x = first->bodyRect().left();
        // x carries the previous control's left edge along, so each control must start to the
        // right of the one before it. The first is compared with the body's left edge.
        for (const QWidget* control : first->mediaControls()) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_TRUE(control->isVisible());
            EXPECT_GT(control->width(), 0);
            EXPECT_GT(control->x(), x);
            x = control->x();
            EXPECT_LE(control->geometry().right(), first->refreshButton()->x() + 1);
        }
    }
}

// The battery and the sun come with a battery and take no room without one; the row lays its
// controls out again as they come, the speaker staying before the refresh button.
TEST_F(TaskbarRowsRenderTest, TheOverflowMediaControlsMakeRoomForABatteryThatComesLater)
{
    StatusServices services(model, platform(), [] {});
    context.status = &services;
    addTasks(40);
    auto column = build();
    OverflowRowView* first = column->rows.front();
    // All three controls are in the list even without a battery; the missing one is present with a
    // width of 0, so the indexes stay the same when a battery arrives.
    ASSERT_EQ(first->mediaControls().size(), 3);
    QWidget* battery = first->mediaControls().at(0);
    QWidget* volume = first->mediaControls().at(2);
    EXPECT_EQ(battery->width(), 0);
    const int speakerAt = volume->x();
    // The row has to lay itself out again within this call, as the checks follow with no event
    // processing in between.
    sim.power.setSources({ { 45.0, 100.0, false, platform::acPowerState } });
    EXPECT_GT(battery->width(), 0);
    EXPECT_TRUE(battery->isVisible());
    EXPECT_EQ(volume->x(), speakerAt) << "the speaker stays next to the refresh button";
    EXPECT_LT(battery->geometry().right(), first->mediaControls().at(1)->x() + 2);
}

TEST_F(TaskbarRowsRenderTest, DropsOnTheTabsMoveTheTaskAndRestartTheTimers)
{
    // This test uses its own recorder and drag state instead of the context's, so it covers the
    // drop rules without any view.
    test::RecordingTaskCommands recorded;
    TaskDragState drag;
    TaskDrops drops(model, &recorded, drag);
    drag.taskDropCue = u"cue"_s;
    // Even a drop that does nothing clears the cue, so no marker is left on the row.
    EXPECT_FALSE(drops.dropOnTaskRow(std::nullopt, false, {})); // nothing dragged, no target
    EXPECT_FALSE(drag.taskDropCue);

    drag.draggedTaskID = u"w9"_s;
    model.set(state::taskbarDragInProgress, true);
    QStringList committed;
    // A successful drop sends the move, restarts the timers, hands the id to the callback and
    // clears both the dragged id and the drag flag. That is why every later step sets these two
    // again.
    EXPECT_TRUE(drops.dropOnTaskRow(u"w1"_s, true, [&](const QString& id) { committed << id; }));
    EXPECT_EQ(recorded.calls, (QStringList { u"move w9 w1 after"_s, u"timers"_s }));
    EXPECT_EQ(committed, QStringList { u"w9"_s });
    EXPECT_FALSE(drag.draggedTaskID);
    EXPECT_FALSE(model.taskbarDragInProgress());

    recorded.calls.clear();
    drag.draggedTaskID = u"w9"_s;
    model.set(state::taskbarDragInProgress, true);
    // With the taskbar hidden, the background timer is started in place of the usual timers.
    model.set(state::taskbarIsHidden, true);
    EXPECT_TRUE(drops.dropOnEmptyRow(u"w3"_s, {}));
    EXPECT_EQ(recorded.calls, (QStringList { u"drop w9 w3"_s, u"background timer"_s }));

    recorded.calls.clear();
    drag.draggedTaskID = u"w9"_s;
    model.set(state::taskbarDragInProgress, true);
    model.set(state::taskbarIsHidden, false);
    model.set(state::taskResizeSuspended, true);
    EXPECT_TRUE(drops.dropOnEdge(u"w3"_s, false, {}));
    EXPECT_EQ(recorded.calls, (QStringList { u"move w9 w3 before"_s })); // resizing: no timers

    EXPECT_FALSE(drops.dropOnEdge(u"w3"_s, false, {})); // nothing dragged any more
    drops.enterEdge(u"overflow-edge-left:4"_s);
    EXPECT_EQ(drag.taskDropCue, u"overflow-edge-left:4"_s);
    // Leaving an edge clears the cue only if the cue names that edge. If the drag enters the left
    // edge before the leave from the right edge arrives, the left edge keeps its marker.
    drops.leaveEdge(u"overflow-edge-right:4"_s);
    EXPECT_TRUE(drag.taskDropCue);
    drops.leaveEdge(u"overflow-edge-left:4"_s);
    EXPECT_FALSE(drag.taskDropCue);
}

TEST_F(TaskbarRowsRenderTest, EmptyRowDropLocksTheMainRowWithTheDraggedWindows)
{
    addTasks(3);
    // Set before the build, so the row is laid out with a drag under way.
    context.drag.draggedTaskID = u"w2"_s;
    context.draggedWindowIDs = { u"w2"_s };
    auto column = build();
    auto* row = column->rows.front();
    ASSERT_EQ(row->row().count, 0);
    // The empty-row zone: buffer 94 + 38 = 132 wide at the row's trailing end, 34 high.
    const double right = row->bodyRect().right();
    // The zone begins 132 before the body's right end, so 131 lies just inside it and 133 just
    // outside.
    EXPECT_EQ(row->dropZoneAt(QPointF(right - 131, 17)), OverflowRowView::DropZone::EmptyRow);
    EXPECT_EQ(row->dropZoneAt(QPointF(right - 133, 17)), OverflowRowView::DropZone::None);
    EXPECT_TRUE(row->dropAt(QPointF(right - 20, 17)));
    // The target is w3, the last entry of the main row, since the empty row has no tab of its own
    // to drop beside.
    EXPECT_EQ(actions.calls, (QStringList { u"drop w2 w3"_s }));
    EXPECT_TRUE(model.taskbarOverflowReturnLocked());
    EXPECT_EQ(model.taskbarLockedMainWindowIDs(), (StringSet { u"w1"_s, u"w2"_s, u"w3"_s }));
    EXPECT_TRUE(context.draggedWindowIDs.isEmpty());
}

TEST_F(TaskbarRowsRenderTest, EdgeZonesAndStripOfAFilledRow)
{
    addTasks(40);
    // Fills the saved widths first, so the column built below is the second one and its rows are
    // laid out for the measured task area.
    render(u"warm"_s);
    context.drag.draggedTaskID = u"w1"_s;
    context.draggedWindowIDs = { u"w1"_s };
    auto column = build();
    auto* row = column->rows.front();
    ASSERT_GT(row->row().count, 1);
    const QRectF body = row->bodyRect();
    const double middle = body.top() + body.height() / 2;
    // The edge zone is a narrow band at the start of the body: 3 pixels in belongs to it, while 40
    // pixels in is already the strip of tabs.
    EXPECT_EQ(row->dropZoneAt(QPointF(body.left() + 3, middle)), OverflowRowView::DropZone::EdgeA);
    EXPECT_EQ(row->dropZoneAt(QPointF(body.left() + 40, middle)), OverflowRowView::DropZone::Strip);

    // Zone A of a left-to-right row: before its first draggable entry (the row is reversed).
    const int lower = row->row().lower;
    // The row runs in reverse, so its leftmost tab is its last entry. With lower = 10 and 8 tabs
    // the indexes are 10 to 17, the ids w11 to w18, and w18 stands at the left. Dropping to the
    // left of it therefore means after w18 in list order.
    const QString first = u"w%1"_s.arg(lower + row->row().count);
    EXPECT_TRUE(row->dropAt(QPointF(body.left() + 3, middle)));
    EXPECT_EQ(actions.calls, (QStringList { u"move w1 %1 after"_s.arg(first) }));
    EXPECT_FALSE(model.taskbarOverflowReturnLocked()); // a drop on the tabs leaves the lock alone
    EXPECT_EQ(context.draggedWindowIDs, (QSet<QString> { u"w1"_s }));
}

TEST_F(TaskbarRowsRenderTest, DragOverACollapsedRowOpensTheRows)
{
    model.set(setting::autoHideOverflow, true);
    addTasks(40);
    context.drag.draggedTaskID = u"w1"_s;
    auto column = build();
    auto* row = column->rows.front();
    QMimeData text;
    text.setText(u"w1"_s);
    // The event goes straight to the row, at y = 3 within its 7 visible pixels. Accepting it has
    // to open the rows through the host.
    QDragEnterEvent enter(
        QPoint(int(row->bodyRect().left()) + 30, 3), Qt::MoveAction, &text, Qt::LeftButton, {});
    QCoreApplication::sendEvent(row, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(host.revealed, 1);
    EXPECT_EQ(
        row->dropZoneAt(QPointF(row->bodyRect().left() + 30, 3)), OverflowRowView::DropZone::RevealCover);
    // A drop on a collapsed row with tabs while unlocked ends the drag without moving anything.
    EXPECT_TRUE(row->dropAt(QPointF(row->bodyRect().left() + 30, 3)));
    EXPECT_TRUE(actions.calls.isEmpty());
    EXPECT_FALSE(context.drag.draggedTaskID);
}

TEST_F(TaskbarRowsRenderTest, ACollapsedRowRefusesADropWhileTheMainRowIsLocked)
{
    model.set(setting::autoHideOverflow, true);
    // The lock is the one difference from the previous test. There a drop at this spot was taken
    // and ended the drag; here it is refused and the dragged id has to survive.
    model.set(state::taskbarOverflowReturnLocked, true);
    addTasks(40);
    context.drag.draggedTaskID = u"w1"_s;
    auto column = build();
    auto* row = column->rows.front();
    const QPointF cover(row->bodyRect().left() + 30, 3);
    ASSERT_EQ(row->dropZoneAt(cover), OverflowRowView::DropZone::RevealCover);
    // Without the block the reveal area takes no drop: the drag goes on for the rows it opened.
    EXPECT_FALSE(row->dropAt(cover));
    EXPECT_TRUE(actions.calls.isEmpty());
    EXPECT_EQ(context.drag.draggedTaskID, u"w1"_s);
}

TEST_F(TaskbarRowsRenderTest, DropOnTheEmptyRestOfTheRowGoesAfterItsLastDraggableEntry)
{
    addTasks(3);
    // Adds a Styles tab that is not a draggable target. The drops below have to pass over it and
    // name w1 or w3.
    inputs.stylesTab = test::RecordingTaskCommands::window(u"deze-styles"_s, u"Styles"_s);
    context.drag.draggedTaskID = u"w9"_s;
    // Gives the bar a status area, which the last drop in this test needs as its target.
    context.settings.storedMediaShowCPU = true;
    auto column = build();
    auto* area = column->bar->taskArea();
    const QRectF zone = area->trailingZone();
    ASSERT_GT(zone.width(), 4);
    EXPECT_TRUE(area->dropAt(zone.center()));
    EXPECT_EQ(actions.calls, (QStringList { u"move w9 w3 after"_s }));

    // A finished drop clears the dragged id, so each further drop needs a new one. The calls pile
    // up in the recorder, which is why only the last is compared from here on.
    context.drag.draggedTaskID = u"w8"_s;
    EXPECT_TRUE(area->dropAt(QPointF(5, 14))); // on the tabs: before the first draggable (not Styles)
    EXPECT_EQ(actions.calls.back(), u"move w8 w1 before"_s);

    context.drag.draggedTaskID = u"w7"_s;
    // The status area treats a drop like one on the empty rest of the row: the task goes after w3,
    // the last draggable entry.
    EXPECT_TRUE(column->bar->statusArea()->dropTask());
    EXPECT_EQ(actions.calls.back(), u"move w7 w3 after"_s);
}

TEST_F(TaskbarRowsRenderTest, SnapshotGlyphAndLockIndicatorAreDrawn)
{
    model.set(setting::taskbarLocation, u"bottomL"_s);
    ManagedWorkspaceTask full { .id = u"f"_s, .isDesktopSpace = false, .isCurrent = true };
    model.set(state::managedWorkspaceTasks, WorkspaceList { full });
    addTasks(30);
    model.set(state::taskbarOverflowReturnLocked, true);
    // The locked ids decide what the main row holds. Three of the 30 windows are named, so the bar
    // shows three tabs however much room it has.
    model.set(state::taskbarLockedMainWindowIDs, StringSet { u"w1"_s, u"w2"_s, u"w3"_s });
    auto column = render(u"bottomL-30-locked-snapshot"_s);
    auto* cap = column->bar->endCap();
    // Asserted before the buttons are checked: the current workspace task set above brings up the
    // snapshot notice, which also disables the bulk buttons.
    ASSERT_NE(cap->snapshotButton(), nullptr);
    EXPECT_FALSE(cap->hideAllButton()->isEnabled());
    EXPECT_EQ(
        column->bar->taskArea()->findChildren<TaskPlaceholderFace*>().size(), 3); // only the locked ones
    EXPECT_EQ(column->rows.front()->lockButton()->objectName(), u"mainRowLock"_s);
}

} // namespace
