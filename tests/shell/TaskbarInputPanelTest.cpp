#include "shell/views/TaskbarInputPanel.h"
#include "model/NotificationCenter.h"
#include "shell/views/TaskbarInputProbeView.h"
#include "support/SimFixture.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace deze::shell {
namespace {

class TaskbarInputPanelTest : public test::SimFixture {
protected:
    void turn()
    {
        QCoreApplication::processEvents();
        sim.clock.runDue();
        QCoreApplication::processEvents();
    }
    std::optional<QList<QRect>> shape() { return sim.panelWindows.inputRegions[panel.windowHandle()]; }

    NotificationCenter notifications;
    TaskbarInputPanel panel { { platform().scheduler, platform().inputEvents, platform().panelWindows,
        notifications } };
};

// The rows built again after many windows close move, hide and delete regions by the dozen in
// one turn: the window takes input over the regions as they are once the turn is over.
TEST_F(TaskbarInputPanelTest, RegionsChangedTogetherEndAsTheWindowsInputShape)
{
    sim.desktop.pointer = QPointF(-500, -500);
    panel.setGeometry(0, 1000, 1000, 80);
    QList<TaskbarInputProbeView*> regions;
    for (int i = 0; i < 10; ++i) {
        auto* region = new TaskbarInputProbeView(&panel);
        region->interactive = true;
        region->setGeometry(i * 100, 40, 90, 34);
        regions.append(region);
    }
    panel.setIgnoresMouseEvents(false);
    panel.show();
    turn();
    ASSERT_TRUE(shape());
    EXPECT_EQ(shape()->size(), 10);

    for (int i = 0; i < 6; ++i)
        delete regions[i];
    regions[6]->setGeometry(0, 0, 300, 34);
    regions[7]->hide();
    auto* added = new TaskbarInputProbeView(&panel);
    added->interactive = true;
    added->setGeometry(500, 40, 40, 34);
    added->show();
    turn();
    ASSERT_TRUE(shape());
    const QList<QRect> expected { QRect(0, 0, 300, 34), QRect(800, 40, 90, 34), QRect(900, 40, 90, 34),
        QRect(500, 40, 40, 34) };
    EXPECT_EQ(*shape(), expected);

    // A later change of one is seen too: the batch is over.
    regions[8]->hide();
    turn();
    ASSERT_TRUE(shape());
    EXPECT_EQ(shape()->size(), 3);
}

// A layout looks at the pointer many times in one turn (the window moved, resized, its regions
// moved): the window system is asked once, until the turn ends or an event of the window tells of
// the pointer; the regions' hover follows the pointer all the same.
TEST_F(TaskbarInputPanelTest, OneTurnAsksForThePointerOnceUntilTheWindowHearsOfIt)
{
    sim.desktop.pointer = QPointF(-500, -500);
    panel.setGeometry(0, 1000, 1000, 80);
    auto* region = new TaskbarInputProbeView(&panel);
    region->interactive = true;
    region->setGeometry(0, 40, 90, 34);
    QList<bool> hovers;
    region->hover = [&hovers](bool inside) { hovers.append(inside); };
    panel.show();
    turn();

    const int before = sim.desktop.pointerQueries;
    panel.move(0, 1001);
    panel.resize(1000, 79);
    panel.refreshMouseHandling();
    EXPECT_EQ(sim.desktop.pointerQueries, before + 1);

    // The pointer comes over the region: the window's own event drops the reading at once.
    sim.desktop.pointer = QPointF(40, 1060);
    QMouseEvent move(
        QEvent::MouseMove, QPointF(40, 59), QPointF(40, 1060), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel.windowHandle(), &move);
    EXPECT_TRUE(panel.refreshMouseHandling());
    turn();
    EXPECT_EQ(hovers, QList<bool> { true });

    // A later turn reads it anew.
    sim.desktop.pointer = QPointF(-500, -500);
    turn();
    EXPECT_FALSE(panel.refreshMouseHandling());
    turn();
    EXPECT_EQ(hovers, (QList<bool> { true, false }));
}

// The window is cut to its regions within the part that shows, at each step of a part that grows
// past them and shrinks back, and to the part alone where no region shows.
TEST_F(TaskbarInputPanelTest, TheWindowsShapeIsItsRegionsWithinTheRevealedPart)
{
    sim.desktop.pointer = QPointF(-500, -500);
    panel.setGeometry(0, 0, 1000, 150);
    for (const QRect at : { QRect(0, 0, 1000, 60), QRect(400, 58, 600, 32) }) {
        auto* probe = new TaskbarInputProbeView(&panel);
        probe->setGeometry(at);
    }
    panel.show();
    turn();
    const QRegion regions = QRegion(0, 0, 1000, 60) + QRegion(400, 58, 600, 32);
    const struct {
        std::optional<QRect> part;
        QRegion shape;
    } steps[] = {
        { QRect(0, 0, 1000, 62), regions & QRect(0, 0, 1000, 62) },
        { QRect(0, 0, 1000, 100), regions },
        { QRect(0, 0, 1000, 140), regions },
        { std::nullopt, regions },
        { QRect(0, 0, 1000, 70), regions & QRect(0, 0, 1000, 70) },
        { QRect(0, 95, 1000, 40), QRegion(0, 95, 1000, 40) },
        { QRect(0, 0, 1000, 120), regions },
    };
    for (const auto& step : steps) {
        panel.setRevealed(step.part);
        EXPECT_EQ(panel.mask(), step.shape) << (step.part ? step.part->height() : 0);
    }
}

// While its owner moves the window frame by frame (each frame a turn of its own), one reading of
// the pointer serves the move: a pointer resting where the window comes sees the hover at each
// frame, one heard on the window is read anew, and one that moved unheard is read when the move ends.
TEST_F(TaskbarInputPanelTest, AMoveAsksForThePointerOnceAndAgainWhenItEnds)
{
    sim.desktop.pointer = QPointF(40, 950);
    panel.setGeometry(0, 1000, 1000, 80);
    auto* region = new TaskbarInputProbeView(&panel);
    region->interactive = true;
    region->setGeometry(0, 0, 90, 34);
    QList<bool> hovers;
    region->hover = [&hovers](bool inside) { hovers.append(inside); };
    panel.show();
    turn();
    ASSERT_TRUE(hovers.isEmpty());

    const int before = sim.desktop.pointerQueries;
    panel.beginMove();
    for (int y = 990; y >= 930; y -= 10) {
        panel.setGeometry(0, y, 1000, 80 + 1000 - y);
        turn();
    }
    EXPECT_EQ(sim.desktop.pointerQueries, before + 1) << "one reading for every frame";
    EXPECT_EQ(hovers, QList<bool> { true }) << "the region came under the resting pointer";

    // Heard on the window: read anew, once.
    sim.desktop.pointer = QPointF(40, 990);
    QMouseEvent heard(
        QEvent::MouseMove, QPointF(40, 60), QPointF(40, 990), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel.windowHandle(), &heard);
    panel.setGeometry(0, 925, 1000, 155);
    turn();
    panel.setGeometry(0, 920, 1000, 160);
    turn();
    EXPECT_EQ(sim.desktop.pointerQueries, before + 2);
    EXPECT_EQ(hovers, (QList<bool> { true, false }));

    // Gone back over the region unheard: seen once the move ends.
    sim.desktop.pointer = QPointF(40, 930);
    panel.endMove();
    turn();
    EXPECT_EQ(sim.desktop.pointerQueries, before + 3);
    EXPECT_EQ(hovers, (QList<bool> { true, false, true }));

    // Out of the move, each turn reads it again.
    sim.desktop.pointer = QPointF(-500, -500);
    turn();
    panel.refreshMouseHandling();
    turn();
    EXPECT_EQ(sim.desktop.pointerQueries, before + 4);
    EXPECT_EQ(hovers, (QList<bool> { true, false, true, false }));
}

// A top bar grows at its lower edge behind a part that grows with it: the window takes the
// larger frame first and shows more of it step by step. The input shape follows each step, and
// once the whole window shows, every region takes input, the rows the growth brought included.
TEST_F(TaskbarInputPanelTest, TheInputShapeFollowsTheRevealedPartToTheWholeWindow)
{
    sim.desktop.pointer = QPointF(-500, -500);
    panel.setGeometry(0, 0, 1000, 150);
    const auto region = [this](QRect at) {
        auto* probe = new TaskbarInputProbeView(&panel);
        probe->interactive = true;
        probe->setGeometry(at);
    };
    region(QRect(0, 0, 1000, 60));
    region(QRect(400, 58, 600, 32));
    region(QRect(600, 88, 400, 32));
    panel.setIgnoresMouseEvents(false);
    panel.show();
    panel.setRevealed(QRect(0, 0, 1000, 62));
    turn();
    ASSERT_TRUE(shape());
    EXPECT_EQ(*shape(), (QList<QRect> { QRect(0, 0, 1000, 60), QRect(400, 58, 600, 4) }))
        << "only what shows takes input";

    // Nothing moves within the panel: only the part it shows changes.
    panel.setRevealed(QRect(0, 0, 1000, 100));
    EXPECT_EQ(
        *shape(), (QList<QRect> { QRect(0, 0, 1000, 60), QRect(400, 58, 600, 32), QRect(600, 88, 400, 12) }));
    panel.setRevealed(std::nullopt);
    EXPECT_EQ(
        *shape(), (QList<QRect> { QRect(0, 0, 1000, 60), QRect(400, 58, 600, 32), QRect(600, 88, 400, 32) }));
    turn();
    EXPECT_EQ(shape()->size(), 3);
}

// The window's picture is drawn only where the shape shows it: what the content draws must be
// there wherever the window shows, after the window grew past its shape and after the shape grew.
class Filled final : public QWidget {
public:
    using QWidget::QWidget;
    void paintEvent(QPaintEvent* event) override
    {
        painted += event->region();
        QPainter(this).fillRect(rect(), Qt::red);
    }
    QRegion painted;
};

TEST_F(TaskbarInputPanelTest, TheContentShowsWhereverTheShapeShowsAfterTheWindowGrows)
{
    sim.desktop.pointer = QPointF(-500, -500);
    panel.setGeometry(0, 0, 1000, 80);
    auto* content = new Filled;
    panel.setContent(content);
    auto* region = new TaskbarInputProbeView(content);
    region->setGeometry(0, 0, 1000, 60);
    panel.show();
    turn();
    const auto shows = [&](QPoint at) {
        QPaintDevice* device = panel.backingStore()->paintDevice();
        const auto* image = device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
        return image && image->rect().contains(at) && image->pixelColor(at) == QColor(Qt::red);
    };
    ASSERT_TRUE(shows(QPoint(500, 30)));

    panel.setGeometry(0, 0, 1000, 600);
    turn();
    EXPECT_EQ(content->geometry(), QRect(0, 0, 1000, 600));
    EXPECT_EQ(panel.mask(), QRegion(0, 0, 1000, 60));
    EXPECT_TRUE(shows(QPoint(500, 30)));
    EXPECT_TRUE(shows(QPoint(999, 59)));

    region->setGeometry(0, 0, 1000, 400);
    turn();
    EXPECT_EQ(panel.mask(), QRegion(0, 0, 1000, 400));
    for (const QPoint at : { QPoint(500, 30), QPoint(10, 200), QPoint(999, 399) })
        EXPECT_TRUE(shows(at)) << at.x() << "," << at.y();
}

// Rows opened on hover drew the picture far past the bar: a while after they closed, the picture
// is made anew, drawn where the shape shows and nowhere else. A shape that shrinks a little, or
// grows again before the while is over, keeps the picture as it is.
TEST_F(TaskbarInputPanelTest, ThePictureGivesBackWhatAClosedShapeNoLongerShows)
{
    struct Case {
        const char* name;
        int shrunkTo; // the region's height once the rows closed
        double reopenAfter; // seconds; 0: they stay closed
        bool madeAnew;
    };
    const Case cases[] = {
        { "rows closed", 60, 0, true },
        { "rows closed and opened again", 60, 1, false },
        { "a few lines less", 390, 0, false },
    };
    sim.desktop.pointer = QPointF(-500, -500);
    panel.setGeometry(0, 0, 1000, 600);
    auto* content = new Filled;
    panel.setContent(content);
    auto* region = new TaskbarInputProbeView(content);
    panel.show();
    const auto color = [&](QPoint at) {
        QPaintDevice* device = panel.backingStore()->paintDevice();
        const auto* image = device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
        return image && image->rect().contains(at) ? image->pixelColor(at) : QColor();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        region->setGeometry(0, 0, 1000, 400);
        turn();
        sim.clock.advanceSeconds(5);
        turn();
        ASSERT_EQ(color(QPoint(10, 395)), QColor(Qt::red));

        region->setGeometry(0, 0, 1000, c.shrunkTo);
        turn();
        if (c.reopenAfter > 0) {
            sim.clock.advanceSeconds(c.reopenAfter);
            turn();
            region->setGeometry(0, 0, 1000, 400);
            turn();
        }
        content->painted = QRegion();
        sim.clock.advanceSeconds(5);
        turn();
        EXPECT_EQ(content->painted, c.madeAnew ? panel.mask() : QRegion());
        EXPECT_EQ(color(QPoint(500, 30)), QColor(Qt::red));
        EXPECT_EQ(color(QPoint(999, c.shrunkTo - 1)), QColor(Qt::red));
    }
}

} // namespace
} // namespace deze::shell
