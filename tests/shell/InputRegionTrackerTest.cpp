/*
 * Checks how an InputRegionTracker decides, from the pointer position and the buttons held,
 * whether its surface lets the mouse through, and which probes hear of hovers and clicks. The
 * fakes play the surface and the regions on it: a test sets their fields, feeds the tracker
 * positions or monitored events, and reads back what it wrote. The decision about the surface is
 * in place when the call returns, while the probes' hover and click callbacks wait in the
 * scheduler until turn() runs the simulated clock. A test that expects such a callback therefore
 * calls turn() before it looks.
 */
#include "shell/InputRegionTracker.h"
#include "support/SimFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace deze::shell {
namespace {

constexpr platform::MouseButtons none = 0;
constexpr platform::MouseButtons left = 1;

struct FakeSurface : InputSurface {
    bool visible = true;
    double alpha = 1.0;
    // Covers y 1000 to 1040, in the same coordinates as the probes' bounds: { 110, 1010 } is
    // within the panel, { 110, 500 } is not.
    QRectF frame { 0, 1000, 1920, 40 };
    bool ignores = true;
    // Counts each call, even one that sets the value already held, so an unchanged count proves
    // that the tracker left the surface alone.
    int writes = 0;
    bool surfaceVisible() const override { return visible; }
    double surfaceAlpha() const override { return alpha; }
    QRectF surfaceFrame() const override { return frame; }
    bool windowIgnoresMouse() const override { return ignores; }
    void setWindowIgnoresMouse(bool v) override
    {
        ++writes;
        ignores = v;
    }
};

struct FakeProbe : InputProbe {
    QRectF bounds;
    bool hidden = false;
    bool window = true;
    // Kept in order of delivery, so comparing the whole list also catches a hover that is repeated
    // or out of turn.
    std::vector<bool> hovers;
    int clicks = 0;
    explicit FakeProbe(QRectF b, bool isInteractive = true) : bounds(b)
    {
        interactive = isInteractive;
        // Both callbacks hold this fake's address, so a probe has to stay where it was built; the
        // tests keep them as locals or behind a unique_ptr.
        hover = [this](bool in) { hovers.push_back(in); };
        click = [this] { ++clicks; };
    }
    QRectF boundsOnScreen() const override { return bounds; }
    bool isHiddenInTree() const override { return hidden; }
    bool hasWindow() const override { return window; }
};

class InputRegions : public test::SimFixture {
protected:
    FakeSurface surface;
    // Declared after the surface, so that the surface is built first and outlives the tracker that
    // is given it.
    InputRegionTracker tracker { surface, platform().scheduler };
    int blankClicks = 0;
    void SetUp() override
    {
        tracker.onBlankClick = [this] { ++blankClicks; };
    }
    void turn() { sim.clock.runDue(); }
};

TEST_F(InputRegions, WithoutProbesThePanelIgnoresTheMouseUnlessAPressIsUnderWay)
{
    // The fake starts out ignoring the mouse; without this the check below would pass even if the
    // tracker wrote nothing.
    surface.ignores = false;
    EXPECT_FALSE(tracker.refreshMouseHandling(none, { 10, 1010 }));
    EXPECT_TRUE(surface.ignores);
    surface.ignores = false;
    tracker.refreshMouseHandling(left, { 10, 1010 });
    EXPECT_FALSE(surface.ignores) << "a press under way keeps the current state";
}

TEST_F(InputRegions, TakesEventsExactlyOverInteractiveRegions)
{
    // Covers x 100 to 140 and y 1003 to 1031, so x 110 hits it and x 500 is a blank stretch of the
    // same panel.
    FakeProbe button({ 100, 1003, 40, 28 });
    tracker.registerProbe(button, none, { 0, 0 });
    EXPECT_TRUE(surface.ignores);
    EXPECT_TRUE(tracker.refreshMouseHandling(none, { 110, 1010 }));
    EXPECT_FALSE(surface.ignores);
    EXPECT_FALSE(tracker.refreshMouseHandling(none, { 500, 1010 }));
    EXPECT_TRUE(surface.ignores);
    // Asking not to ignore does not make the blank stretch take events.
    tracker.setRequestedIgnore(false, none, { 500, 1010 });
    EXPECT_TRUE(surface.ignores);
    // A region that is hidden, windowless or empty takes nothing.
    button.hidden = true;
    EXPECT_FALSE(tracker.refreshMouseHandling(none, { 110, 1010 }));
    button.hidden = false;
    button.bounds.setWidth(0);
    // Asked at x 100, the left edge, where a region of no width could still seem to be hit.
    EXPECT_FALSE(tracker.refreshMouseHandling(none, { 100, 1010 }));
}

TEST_F(InputRegions, RequestedIgnoreWinsAndReportsEveryHoverAsLeft)
{
    FakeProbe button({ 100, 1003, 40, 28 });
    // Registering looks at the pointer at once: the hover expected below comes without any
    // refresh.
    tracker.registerProbe(button, none, { 110, 1010 });
    turn();
    EXPECT_EQ(button.hovers, std::vector<bool>({ true }));
    // The pointer has not moved, so the hover that ends is due to the request alone.
    tracker.setRequestedIgnore(true, none, { 110, 1010 });
    EXPECT_TRUE(surface.ignores);
    turn();
    EXPECT_EQ(button.hovers, std::vector<bool>({ true, false }));
}

TEST_F(InputRegions, APressThatBeganOnARegionKeepsItsEventsUntilRelease)
{
    FakeProbe button({ 100, 1003, 40, 28 });
    tracker.registerProbe(button, none, { 0, 0 });
    // The fourth argument is true for an event seen globally and false for a local one; the
    // blank-click test below shows what that changes.
    tracker.handleMonitoredEvent(MouseEventType::LeftDown, left, { 110, 1010 }, false);
    EXPECT_FALSE(surface.ignores);
    // Dragged out of the panel with the button held.
    tracker.handleMonitoredEvent(MouseEventType::LeftDragged, left, { 110, 500 }, true);
    EXPECT_FALSE(surface.ignores);
    tracker.handleMonitoredEvent(MouseEventType::LeftUp, none, { 110, 500 }, true);
    // Released: the next event over the blank stretch lets clicks through again.
    tracker.handleMonitoredEvent(MouseEventType::Moved, none, { 500, 1010 }, true);
    EXPECT_TRUE(surface.ignores);
}

TEST_F(InputRegions, NonInteractiveRegionsGetCallbacksButLetClicksThrough)
{
    FakeProbe label({ 300, 1003, 80, 28 }, false);
    tracker.registerProbe(label, none, { 0, 0 });
    tracker.handleMonitoredEvent(MouseEventType::LeftDown, left, { 310, 1010 }, true);
    // One press is reported twice, at different times: onBlankClick has run when the call returns,
    // the label's own click only after the turn.
    EXPECT_TRUE(surface.ignores);
    EXPECT_EQ(blankClicks, 1) << "the press fell through: a blank click";
    EXPECT_EQ(label.clicks, 0) << "deferred to the next turn";
    turn();
    EXPECT_EQ(label.clicks, 1);
    EXPECT_EQ(label.hovers, std::vector<bool>({ true }));
}

TEST_F(InputRegions, BlankClicksFromBelowButNotFromOwnWindowsAbove)
{
    FakeProbe button({ 100, 1003, 40, 28 });
    tracker.registerProbe(button, none, { 0, 0 });
    // Another program's window beneath (global), then a lower window of this program (local).
    tracker.handleMonitoredEvent(MouseEventType::RightDown, 2, { 600, 1010 }, true);
    tracker.handleMonitoredEvent(MouseEventType::RightDown, 2, { 600, 1010 }, false, true);
    EXPECT_EQ(blankClicks, 2);
    // A menu of this program above the panel: local and not lower.
    tracker.handleMonitoredEvent(MouseEventType::RightDown, 2, { 600, 1010 }, false, false);
    // On the button: no blank click.
    tracker.handleMonitoredEvent(MouseEventType::LeftDown, left, { 110, 1010 }, true);
    EXPECT_EQ(blankClicks, 2);
    // Outside the panel.
    tracker.handleMonitoredEvent(MouseEventType::LeftDown, left, { 600, 200 }, true);
    EXPECT_EQ(blankClicks, 2);
}

TEST_F(InputRegions, TransparentOrInvisiblePanelsTreatThePointerAsOutside)
{
    FakeProbe button({ 100, 1003, 40, 28 });
    tracker.registerProbe(button, none, { 110, 1010 });
    // A second look at the same place reports nothing new: the list checked below holds a single
    // true.
    tracker.handleMonitoredEvent(MouseEventType::Moved, none, { 110, 1010 }, true);
    turn();
    // Not quite zero: a panel this faint already counts as one that does not show.
    surface.alpha = 0.01;
    tracker.handleMonitoredEvent(MouseEventType::Moved, none, { 110, 1010 }, true);
    turn();
    EXPECT_EQ(button.hovers, std::vector<bool>({ true, false }));
    EXPECT_TRUE(surface.ignores);
}

TEST_F(InputRegions, MirroredRegionsHoverWhereDrawnAndTakeEventsWhereLaidOut)
{
    FakeProbe button({ 100, 1003, 40, 28 });
    // The translation is subtracted from the laid-out place: 100 - (-1000) = 1100.
    button.nativeRTLTranslation = -1000; // drawn at x 1100..1140
    tracker.registerProbe(button, none, { 0, 0 });
    EXPECT_TRUE(tracker.refreshMouseHandling(none, { 110, 1010 }));
    turn();
    EXPECT_TRUE(button.hovers.empty());
    EXPECT_FALSE(tracker.refreshMouseHandling(none, { 1110, 1010 }));
    turn();
    EXPECT_EQ(button.hovers, std::vector<bool>({ true }));
    // The click, like the hover, goes by the place where the region is drawn.
    tracker.handleMonitoredEvent(MouseEventType::LeftDown, left, { 1110, 1010 }, true);
    turn();
    EXPECT_EQ(button.clicks, 1);
}

TEST_F(InputRegions, ALaterHoverChangeCancelsAnUndeliveredOne)
{
    FakeProbe button({ 100, 1003, 40, 28 });
    tracker.registerProbe(button, none, { 0, 0 });
    tracker.refreshMouseHandling(none, { 110, 1010 });
    tracker.refreshMouseHandling(none, { 500, 1010 });
    turn();
    // The pending true is dropped, yet the false still arrives with no true before it, so a hover
    // callback must cope with a lone false.
    EXPECT_EQ(button.hovers, std::vector<bool>({ false }));
}

TEST_F(InputRegions, HiddenTaskbarStopsMonitoringAndFreedProbesDropOut)
{
    auto button = std::make_unique<FakeProbe>(QRectF { 100, 1003, 40, 28 });
    tracker.registerProbe(*button, none, { 110, 1010 });
    turn();
    EXPECT_TRUE(tracker.isMonitoring());
    // No pointer position is passed here; the hovered probe is told it was left all the same.
    tracker.setTaskbarHiddenForMonitoring(true);
    EXPECT_FALSE(tracker.isMonitoring());
    turn();
    EXPECT_EQ(button->hovers, std::vector<bool>({ true, false }));
    tracker.handleMonitoredEvent(MouseEventType::RightDown, 2, { 600, 1010 }, true);
    EXPECT_EQ(blankClicks, 0) << "no event work while hidden";
    tracker.setTaskbarHiddenForMonitoring(false);
    EXPECT_TRUE(tracker.isMonitoring());
    EXPECT_EQ(tracker.probeCount(), 1);
    // Destroyed without a call to forgetProbe(): the tracker must drop it by itself and not reach
    // into it at the next look.
    button.reset();
    EXPECT_EQ(tracker.probeCount(), 0);
    EXPECT_FALSE(tracker.refreshMouseHandling(none, { 110, 1010 }));
}

TEST_F(InputRegions, MainTaskbarIntersectionAndInteractiveRects)
{
    // This row covers y 1003 to 1037 and the other one 960 to 994, while the panel's frame starts
    // at 1000.
    FakeProbe row({ 0, 1003, 1920, 34 });
    row.mainTaskbar = true;
    FakeProbe other({ 0, 960, 100, 34 });
    tracker.registerProbe(row, none, { 0, 0 });
    tracker.registerProbe(other, none, { 0, 0 });
    EXPECT_TRUE(tracker.mainTaskbarRegionIntersects({ 50, 1020, 10, 10 }));
    // The 0.5-point inset: touching the edge is not meeting it.
    EXPECT_FALSE(tracker.mainTaskbarRegionIntersects({ 50, 1037, 10, 10 }));
    // Overlaps the other probe, at y 965 to 975, but that one is not marked as mainTaskbar and
    // does not count.
    EXPECT_FALSE(tracker.mainTaskbarRegionIntersects({ 50, 965, 10, 10 }));
    // Cut to the panel's frame: the second probe lies below it.
    EXPECT_EQ(tracker.interactiveRects(), QList<QRectF>({ QRectF(0, 1003, 1920, 34) }));
}

} // namespace
// Probes that go leave the others as they are until the next look: the one hovered keeps its
// hover however many go beside it, and only the one that goes falls back to false.
TEST_F(InputRegions, AForgottenProbeLeavesTheOthersToTheNextLook)
{
    std::vector<std::unique_ptr<FakeProbe>> probes;
    for (int i = 0; i < 4; ++i) {
        probes.push_back(std::make_unique<FakeProbe>(QRectF(100 + 50 * i, 1003, 40, 28)));
        tracker.registerProbe(*probes.back(), none, { 0, 0 });
    }
    // The probes start at x 100, 150, 200 and 250, each 40 wide, so x 260 is over the last one
    // only.
    const QPointF overLast { 260, 1010 };
    tracker.refreshMouseHandling(none, overLast);
    turn();
    ASSERT_EQ(probes[3]->hovers, std::vector<bool> { true });
    // Taken after the first look, which has already made the surface take events; from here on the
    // count must stand still.
    const int writes = surface.writes;
    for (int i = 0; i < 3; ++i)
        tracker.forgetProbe(*probes[i]);
    turn();
    EXPECT_EQ(probes[3]->hovers, std::vector<bool> { true }) << "no flicker while the others go";
    EXPECT_EQ(surface.writes, writes) << "nothing looked at until the next look";
    EXPECT_EQ(tracker.probeCount(), 1);
    EXPECT_TRUE(tracker.refreshMouseHandling(none, overLast));
    turn();
    EXPECT_EQ(probes[3]->hovers, std::vector<bool> { true });

    tracker.forgetProbe(*probes[3]);
    turn();
    EXPECT_EQ(probes[3]->hovers, (std::vector<bool> { true, false })) << "the one that goes is left";
    // The probe object still exists with the same bounds, but once forgotten it takes no events.
    EXPECT_FALSE(tracker.refreshMouseHandling(none, overLast));
    EXPECT_TRUE(surface.ignores);
}

} // namespace deze::shell
