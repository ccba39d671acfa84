#include "shell/views/TaskbarInputPanel.h"
#include "model/NotificationCenter.h"
#include "shell/views/TaskbarInputProbeView.h"
#include "support/SimFixture.h"

#include <QCoreApplication>
#include <QMouseEvent>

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

} // namespace
} // namespace deze::shell
