#include "BuildConfig.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "panels/views/TaskbarPanelController.h"
#include "panels/views/TaskbarTriggerPanel.h"
#include "platform/sim/SimEventMonitors.h"
#include "platform/sim/SimPanelWindows.h"
#include "platform/sim/SimScreens.h"
#include "platform/sim/SimSystemInfo.h"
#include "shell/TaskbarNotifications.h"
#include "shell/views/TaskbarInputPanel.h"
#include "support/CountedRequests.h"
#include "support/SimFixture.h"

#include <QApplication>
#include <QCursor>

#include <gtest/gtest.h>

namespace deze::panels {
namespace {

using namespace Qt::StringLiterals;

// The sim's one screen is 1440 x 900; window coordinates, origin top left.
class AutoHide : public test::SimFixture {
protected:
    test::CountedRequests requests;
    AppModel model { platform() };
    TaskbarPanelController::Actions actions;
    std::unique_ptr<TaskbarPanelController> controller;
    int dismissed = 0;
    QList<double> menuOpacity;
    int monitorPosts = 0;
    QList<bool> monitorHidden;

    void turn()
    {
        QCoreApplication::processEvents();
        sim.clock.runDue();
        QCoreApplication::processEvents();
    }
    void build(const char* location = "bottomL")
    {
        model.set(setting::taskbarLocation, QString::fromLatin1(location));
        actions.dismissOpenPopups = [this] { ++dismissed; };
        actions.setStartMenuOpacity = [this](double a) { menuOpacity.append(a); };
        model.notificationCenter().observe(
            notification::taskbarMouseMonitorVisibility, &model, [this](const QVariantMap& info) {
                ++monitorPosts;
                monitorHidden.append(info.value(u"hidden"_s).toBool());
            });
        pointAt(700, 400);
        // Qt's own pointer too, away from the corner squares its enter events would reach.
        QCursor::setPos(700, 400);
        controller = std::make_unique<TaskbarPanelController>(model, platform(), requests, actions);
        controller->rebuildTaskbarPanels();
        turn();
    }
    void pointAt(double x, double y) { sim.desktop.pointer = QPointF(x, y); }
    // Time passes in frames, as the timers see it.
    void wait(double seconds)
    {
        const int steps = static_cast<int>(std::ceil(seconds / 0.005));
        for (int i = 0; i < steps; ++i) {
            sim.clock.advanceSeconds(0.005);
            QCoreApplication::processEvents();
        }
    }
    shell::TaskbarInputPanel& panel() { return *controller->panels()[0]; }
    double alpha() { return controller->panelAlpha(panel()); }
    bool stripShown() { return controller->edgeTriggerPanels()[0]->isVisible(); }
};

// Away from the bar it stays 400 ms, fades over 250 ms and hides: mouse off, strip in front, the
// model told, the pop-ups dismissed once; the pointer on the bottom line brings it back.
TEST_F(AutoHide, TheBarFadesAfterTheDelayAndTheBottomLineBringsItBack)
{
    build();
    EXPECT_TRUE(controller->autoHideDelayRunning());
    wait(0.39);
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
    wait(0.15);
    EXPECT_GT(alpha(), 0.01) << "mid-fade";
    EXPECT_LT(alpha(), 1.0);
    EXPECT_TRUE(controller->fadeTimerRunning());
    wait(0.2);
    EXPECT_DOUBLE_EQ(alpha(), 0.0);
    EXPECT_FALSE(controller->fadeTimerRunning()) << "no timer runs while hidden";
    EXPECT_FALSE(controller->autoHideDelayRunning());
    EXPECT_TRUE(panel().requestedIgnore());
    EXPECT_TRUE(model.taskbarIsHidden());
    EXPECT_TRUE(stripShown());
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(monitorHidden, QList<bool> { true });
    EXPECT_EQ(menuOpacity.last(), 0.0);

    // Two points above the line: nothing.
    pointAt(700, 897.5);
    controller->autoHideTick();
    EXPECT_DOUBLE_EQ(alpha(), 0.0);
    EXPECT_TRUE(model.taskbarIsHidden());
    pointAt(700, 899.5);
    controller->edgeTriggerEntered();
    EXPECT_FALSE(model.taskbarIsHidden());
    EXPECT_FALSE(stripShown());
    EXPECT_TRUE(controller->isRevealing(panel()));
    wait(0.31);
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
    EXPECT_FALSE(controller->isRevealing(panel()));
    EXPECT_EQ(monitorHidden, (QList<bool> { true, false }));
    // Staying on the bar keeps it; the next hide dismisses the pop-ups once more.
    wait(1.0);
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
    controller->pointerExitedPanel(&panel());
    pointAt(700, 300);
    wait(0.7);
    EXPECT_DOUBLE_EQ(alpha(), 0.0);
    EXPECT_EQ(dismissed, 2);
}

// The bottom line brings the bar back under a pointer that is gone again before the bar is shown
// there: no exit from the bar is ever heard, and the bar hides after the delay all the same.
TEST_F(AutoHide, ABarBroughtBackUnderAPointerThatLeftAtOnceHidesAgain)
{
    build();
    wait(0.8);
    ASSERT_TRUE(model.taskbarIsHidden());
    pointAt(700, 899.5);
    controller->edgeTriggerEntered();
    EXPECT_FALSE(model.taskbarIsHidden());
    pointAt(700, 300);
    wait(1.5);
    EXPECT_DOUBLE_EQ(alpha(), 0.0);
    EXPECT_TRUE(model.taskbarIsHidden()) << "the bar stayed shown with the pointer away";
    EXPECT_TRUE(stripShown());
}

TEST_F(AutoHide, WithoutACompositorAHiddenPanelIsUnmappedAndAFadingOneOpaque)
{
    sim.panelWindows.compositing = false;
    build();
    wait(0.52);
    EXPECT_GT(alpha(), 0.01);
    EXPECT_TRUE(panel().isVisible());
    EXPECT_DOUBLE_EQ(panel().windowOpacity(), 1.0) << "no compositor: drawn opaque";
    wait(0.3);
    EXPECT_FALSE(panel().isVisible());
}

TEST_F(AutoHide, InstantStylesAndNoRefreshRateVanishInOneStep)
{
    for (const auto& [style, rate] : { std::pair { "Instant Hide", 60 }, std::pair { "Ease-Out Fade", 0 } }) {
        model.set(setting::animationStyle, QString::fromLatin1(style));
        model.set(setting::appRefreshRate, rate);
        build();
        wait(0.39);
        EXPECT_DOUBLE_EQ(alpha(), 1.0) << style;
        wait(0.02);
        EXPECT_DOUBLE_EQ(alpha(), 0.0) << style;
        EXPECT_FALSE(controller->fadeTimerRunning()) << style;
    }
}

TEST_F(AutoHide, WhatHoldsAVisibleBarUp)
{
    build();
    // An open group list.
    model.set(state::openGroupedLists, StringSet { u"auto:xterm"_s });
    wait(1.0);
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
    model.set(state::openGroupedLists, StringSet {});
    turn();
    // The workspace list with its menu tracked.
    bool popupHolds = true;
    controller.reset();
    actions.workspacePopupHoldsPointer = [&] { return popupHolds; };
    build();
    wait(1.0);
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
    popupHolds = false;
    wait(1.0);
    EXPECT_DOUBLE_EQ(alpha(), 0.0);
    // The pointer inside the lowest 40 points.
    controller.reset();
    actions.workspacePopupHoldsPointer = {};
    build();
    pointAt(700, 880);
    wait(1.0);
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
}

TEST_F(AutoHide, ADelayOfZeroStillWaitsFiftyMilliseconds)
{
    model.set(setting::autoHideDelayMS, 0);
    build();
    controller->pointerExitedPanel(&panel());
    wait(0.045);
    EXPECT_TRUE(controller->autoHideDelayRunning());
    wait(0.01);
    EXPECT_FALSE(controller->autoHideDelayRunning());
    EXPECT_LT(alpha(), 1.0);
}

TEST_F(AutoHide, HoldOpenEndsOnAPressAnywhereAndTheDelayStartsAfresh)
{
    build();
    controller->holdTaskbarOpenForInteraction();
    controller->holdTaskbarOpenForInteraction();
    EXPECT_EQ(sim.eventMonitors.installed(), 1) << "an earlier hold's monitor is removed first";
    controller->holdTaskbarOpenAtStartup();
    EXPECT_EQ(sim.eventMonitors.installed(), 1);
    wait(2.0);
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
    EXPECT_EQ(sim.eventMonitors.inject({ platform::MonitoredInput::Moved, {} }), 0) << "moves do not end it";
    for (platform::MonitoredInput press :
        { platform::MonitoredInput::LeftDown, platform::MonitoredInput::KeyDown,
            platform::MonitoredInput::Scroll, platform::MonitoredInput::RightDown })
        EXPECT_EQ(sim.eventMonitors.watching(press), 1);
    // Another application becoming active hides nothing during a hold.
    controller->handleApplicationActivation(4242);
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
    sim.eventMonitors.inject({ platform::MonitoredInput::KeyDown, {} });
    turn();
    EXPECT_FALSE(controller->startupInteractionHoldOpen());
    EXPECT_EQ(sim.eventMonitors.installed(), 0);
    wait(0.39);
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
    // The hold counted as the pointer being on the bar: the whole fade runs, it does not snap.
    wait(0.13);
    EXPECT_GT(alpha(), 0.1) << "mid-fade";
    EXPECT_LT(alpha(), 0.99);
    wait(0.3);
    EXPECT_DOUBLE_EQ(alpha(), 0.0);
}

TEST_F(AutoHide, AnotherApplicationBecomingActiveHidesAtOnceButNotThisOne)
{
    build();
    controller->handleApplicationActivation(platform().workspace.ownPid());
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
    controller->handleApplicationActivation(4242);
    EXPECT_DOUBLE_EQ(alpha(), 0.0);
    EXPECT_TRUE(stripShown());
    // A second hide posts and dismisses nothing more.
    const int posts = monitorPosts;
    controller->hideTaskbarPanels();
    EXPECT_EQ(monitorPosts, posts);
    EXPECT_EQ(dismissed, 1);
    // The image editor's hold keeps it from hiding at all.
    controller->showTaskbarPanels();
    wait(0.35);
    model.set(state::settingsImageHoldOpen, true);
    controller->hideTaskbarPanels();
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
}

// "Hold Open" of the Settings image shows a bar that auto-hide had hidden, and keeps it while the
// pointer is away; released, the bar hides again after the delay.
TEST_F(AutoHide, HoldOpenShowsAHiddenBarAndItsEndLetsTheBarHideAgain)
{
    build();
    wait(0.7);
    ASSERT_DOUBLE_EQ(alpha(), 0.0);
    ASSERT_TRUE(model.taskbarIsHidden());
    model.set(state::settingsImageHoldOpen, true);
    turn();
    EXPECT_DOUBLE_EQ(alpha(), 1.0) << "the pointer still far from the edge";
    EXPECT_FALSE(model.taskbarIsHidden());
    EXPECT_FALSE(stripShown());
    wait(1.0);
    EXPECT_DOUBLE_EQ(alpha(), 1.0);

    model.set(state::settingsImageHoldOpen, false);
    turn();
    EXPECT_TRUE(controller->autoHideDelayRunning());
    wait(0.7);
    EXPECT_DOUBLE_EQ(alpha(), 0.0);
    EXPECT_TRUE(model.taskbarIsHidden());
}

TEST_F(AutoHide, ShowingRevealsAHiddenPanelAndJumpsAHalfFadedOne)
{
    build();
    controller->hideTaskbarPanels();
    controller->showTaskbarPanels();
    EXPECT_TRUE(controller->isRevealing(panel()));
    EXPECT_DOUBLE_EQ(controller->drawnAlpha(panel()), 0.0) << "Ease-Out Fade reveals from transparent";
    EXPECT_DOUBLE_EQ(alpha(), 1.0) << "the rules see the reveal's target";
    // A hide while the reveal runs cancels it; no "finished" comes of it.
    int finished = 0;
    model.notificationCenter().observe(notification::taskbarRevealFinished, &model, [&] { ++finished; });
    wait(0.1);
    controller->hideTaskbarPanels();
    EXPECT_FALSE(controller->isRevealing(panel()));
    wait(0.4);
    EXPECT_EQ(finished, 0);
    // Half faded: shown at once.
    controller->showTaskbarPanels();
    wait(0.31);
    EXPECT_EQ(finished, 1);
    wait(0.2);
    ASSERT_GT(alpha(), 0.01);
    ASSERT_LT(alpha(), 1.0);
    controller->showTaskbarPanels();
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
    EXPECT_FALSE(controller->isRevealing(panel()));
    // A reveal of 0 ms shows at once and still says it finished.
    model.set(setting::appContainerFadeInMS, 0);
    controller->hideTaskbarPanels();
    controller->showTaskbarPanels();
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
    EXPECT_EQ(finished, 2);
}

TEST_F(AutoHide, SlidesDrawTheContentMovedWhileTheWindowKeepsItsFrame)
{
    model.set(setting::animationStyle, u"Slide + Fade"_s);
    build();
    wait(0.4); // the delay, and the panel takes the thickness its rows need
    const QRect frame = panel().geometry();
    wait(0.125);
    const QTransform mid = controller->contentTransform(panel());
    EXPECT_GT(mid.dy(), 0) << "a bottom bar slides down";
    EXPECT_LT(mid.dy(), 12);
    EXPECT_EQ(panel().geometry(), frame);
    wait(0.2);
    EXPECT_TRUE(controller->contentTransform(panel()).isIdentity()) << "hidden: drawn plainly again";
    // The reveal starts slid out and transparent and ends in place.
    controller->showTaskbarPanels();
    EXPECT_DOUBLE_EQ(controller->contentTransform(panel()).dy(), 12);
    EXPECT_DOUBLE_EQ(controller->drawnAlpha(panel()), 0.0);
    wait(0.31);
    EXPECT_TRUE(controller->contentTransform(panel()).isIdentity());
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
}

TEST_F(AutoHide, BackOnAFadingBarRevealsItFromHidden)
{
    build();
    wait(0.52);
    ASSERT_TRUE(controller->fadeTimerRunning());
    pointAt(700, 890);
    controller->pointerEnteredPanel(&panel());
    EXPECT_FALSE(controller->fadeTimerRunning());
    EXPECT_TRUE(controller->isRevealing(panel()));
    EXPECT_FALSE(model.taskbarIsHidden());
    wait(0.31);
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
}

TEST_F(AutoHide, DisplaySleepStopsEveryTimerAndWakeBringsTheStripsBack)
{
    build("topL");
    model.set(setting::enableTaskbarCornerActions, true);
    controller->hideTaskbarPanels();
    ASSERT_TRUE(stripShown());
    ASSERT_TRUE(controller->topCornerTriggerPanels()[0]->isVisible());
    model.set(state::systemIsInactive, true);
    turn();
    EXPECT_FALSE(stripShown());
    EXPECT_FALSE(controller->topCornerTriggerPanels()[0]->isVisible());
    EXPECT_TRUE(controller->hiddenEdgeTriggersActive());
    model.set(state::systemIsInactive, false);
    turn();
    EXPECT_TRUE(stripShown());
    EXPECT_TRUE(controller->topCornerTriggerPanels()[0]->isVisible());

    // "leftAlt": corner actions on, but on wake only the strips come back.
    controller.reset();
    build("leftAlt");
    controller->hideTaskbarPanels();
    EXPECT_FALSE(controller->topCornerTriggerPanels()[0]->isVisible());
    model.set(state::systemIsInactive, true);
    turn();
    model.set(state::systemIsInactive, false);
    turn();
    EXPECT_TRUE(stripShown());
    EXPECT_FALSE(controller->topCornerTriggerPanels()[0]->isVisible());
}

TEST_F(AutoHide, RevealWaitsForTheMouseToMoveAPoint)
{
    build();
    controller->hideTaskbarPanels();
    pointAt(700, 500);
    controller->suspendRevealUntilMouseMoves();
    EXPECT_FALSE(stripShown());
    EXPECT_EQ(sim.eventMonitors.watching(platform::MonitoredInput::Moved), 1);
    pointAt(700.6, 500.6);
    sim.eventMonitors.inject({ platform::MonitoredInput::Moved, {} });
    turn();
    EXPECT_FALSE(stripShown());
    pointAt(701.2, 500.2);
    sim.eventMonitors.inject({ platform::MonitoredInput::Moved, {} });
    turn();
    EXPECT_TRUE(stripShown());
    EXPECT_EQ(sim.eventMonitors.installed(), 0);
}

TEST_F(AutoHide, BottomCornersOpenTheStartMenuOrTheOverflow)
{
    QList<QRect> hovered;
    actions.onStartHover = [&](QRect frame) { hovered.append(frame); };
    build();
    int overflow = 0;
    model.notificationCenter().observe(
        notification::openTaskbarOverflowFromCorner, &model, [&] { ++overflow; });
    struct Row {
        const char* location;
        double x;
        int hovers, overflows;
    };
    const Row rows[] = {
        { "bottomL", 1.5, 1, 0 },
        { "bottomL", 1438.5, 0, 1 },
        { "bottomL", 700, 0, 0 },
        { "bottomR", 1.5, 0, 0 },
    };
    for (const Row& r : rows) {
        hovered.clear();
        overflow = 0;
        controller.reset();
        build(r.location);
        controller->hideTaskbarPanels();
        pointAt(r.x, 899.5);
        controller->edgeTriggerEntered();
        EXPECT_FALSE(model.taskbarIsHidden()) << r.location << " " << r.x;
        EXPECT_EQ(hovered.size(), r.hovers) << r.location << " " << r.x;
        EXPECT_EQ(overflow, r.overflows) << r.location << " " << r.x;
    }
}

// "topL": revealed from the top line, it rehides by itself 1.5 s later and then ignores the top
// line until 200 ms have passed and the pointer has moved 2 points.
TEST_F(AutoHide, TheTopEdgeCycle)
{
    build("topL");
    controller->hideTaskbarPanels();
    pointAt(700, 0.5);
    controller->edgeTriggerEntered();
    EXPECT_FALSE(model.taskbarIsHidden());
    EXPECT_TRUE(controller->topEdgeRehideActive());
    wait(1.45);
    EXPECT_DOUBLE_EQ(alpha(), 1.0) << "the pointer on the menu-bar line does not hold it";
    wait(0.35);
    EXPECT_DOUBLE_EQ(alpha(), 0.0);
    EXPECT_FALSE(controller->topEdgeRehideActive());
    // Locked: same place, at once.
    controller->edgeTriggerEntered();
    EXPECT_TRUE(model.taskbarIsHidden());
    wait(0.25);
    controller->edgeTriggerEntered();
    EXPECT_TRUE(model.taskbarIsHidden()) << "the pointer has not moved";
    pointAt(704, 0.5);
    controller->edgeTriggerEntered();
    EXPECT_FALSE(model.taskbarIsHidden());

    // Going on to use the taskbar ends the pending rehide: ordinary auto-hide again.
    pointAt(700, 40);
    controller->pointerEnteredPanel(&panel());
    EXPECT_FALSE(controller->topEdgeRehideActive());
    wait(3.0);
    EXPECT_DOUBLE_EQ(alpha(), 1.0);

    // A wait before showing: leaving the strip early reveals nothing.
    model.set(setting::topMacOSShowWaitMS, 300);
    controller->hideTaskbarPanels();
    pointAt(900, 0.5);
    controller->edgeTriggerEntered();
    wait(0.2);
    controller->edgeTriggerExited();
    wait(0.3);
    EXPECT_TRUE(model.taskbarIsHidden());
    controller->edgeTriggerEntered();
    wait(0.31);
    EXPECT_FALSE(model.taskbarIsHidden());

    // Rehidden again with the pointer resting: once it has left the strip, coming back to the
    // very same point reveals.
    model.set(setting::topMacOSShowWaitMS, 0);
    controller->hideTaskbarPanels();
    pointAt(700, 0.5);
    controller->edgeTriggerEntered();
    wait(1.9);
    ASSERT_TRUE(model.taskbarIsHidden());
    wait(0.25);
    controller->edgeTriggerEntered();
    EXPECT_TRUE(model.taskbarIsHidden()) << "the resting pointer stays locked out";
    pointAt(700, 300);
    controller->edgeTriggerExited();
    pointAt(700, 0.5);
    controller->edgeTriggerEntered();
    EXPECT_FALSE(model.taskbarIsHidden());
}

// Without a menu bar along the top edge, the edge line and the top strip are the bar's own: a
// "topL" bar revealed there stays while the pointer rests on them or slides along the edge, and
// goes by the ordinary delay once the pointer leaves; the same point brings it back.
TEST_F(AutoHide, WithoutAMenuBarTheTopEdgeHoldsTheBar)
{
    sim.systemInfo.missing.insert(platform::DesktopFeature::MenuBar);
    build("topL");
    controller->hideTaskbarPanels();
    pointAt(700, 0);
    controller->edgeTriggerEntered();
    ASSERT_FALSE(model.taskbarIsHidden());
    wait(4.0);
    EXPECT_DOUBLE_EQ(alpha(), 1.0) << "resting on the edge line";
    EXPECT_FALSE(controller->topEdgeRehideActive());
    for (const double x : { 20.0, 1420.0, 700.0 }) {
        pointAt(x, 0);
        wait(1.0);
        EXPECT_DOUBLE_EQ(alpha(), 1.0) << "sliding along the edge, at " << x;
    }
    pointAt(700, 8);
    wait(2.0);
    EXPECT_DOUBLE_EQ(alpha(), 1.0) << "in the top strip";

    pointAt(700, 400);
    controller->pointerExitedPanel(&panel());
    wait(0.8);
    EXPECT_DOUBLE_EQ(alpha(), 0.0);
    pointAt(700, 0);
    controller->edgeTriggerEntered();
    EXPECT_FALSE(model.taskbarIsHidden());
    wait(3.0);
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
}

// A first start (nothing stored yet) with the pointer away from the bar: once the bar has hidden,
// it shows once more as a touch of its edge shows it, then hides by its own rules; a start with
// settings stored never does.
class FirstStart : public test::SimFixture {
protected:
    bool firstStart = true;
    test::CountedRequests requests;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<TaskbarPanelController> controller;

    void build(const char* location)
    {
        sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier)).setStartedEmpty(firstStart);
        model = std::make_unique<AppModel>(platform());
        model->set(setting::taskbarLocation, QString::fromLatin1(location));
        sim.desktop.pointer = QPointF(700, 400);
        QCursor::setPos(700, 400);
        controller = std::make_unique<TaskbarPanelController>(
            *model, platform(), requests, TaskbarPanelController::Actions {});
        controller->rebuildTaskbarPanels();
        QCoreApplication::processEvents();
    }
    void wait(double seconds)
    {
        for (int i = 0; i < static_cast<int>(std::ceil(seconds / 0.005)); ++i) {
            sim.clock.advanceSeconds(0.005);
            QCoreApplication::processEvents();
        }
    }
    double alpha() { return controller->panelAlpha(*controller->panels()[0]); }
};

TEST_F(FirstStart, TheHiddenBarShowsOnceThenHidesByItsOwnRules)
{
    for (const char* location : { "bottomL", "topL" }) {
        SCOPED_TRACE(location);
        build(location);
        EXPECT_TRUE(model->startedWithoutSettings());
        EXPECT_TRUE(controller->firstStartRevealPending());
        QList<bool> hidden;
        model->onChange(state::taskbarIsHidden, model.get(), [&] { hidden.append(model->taskbarIsHidden()); });
        wait(0.8);
        // The Part's hide first, then at once the reveal an edge touch makes.
        EXPECT_EQ(hidden, (QList<bool> { true, false }));
        EXPECT_FALSE(model->taskbarIsHidden());
        EXPECT_FALSE(controller->firstStartRevealPending());
        wait(0.3);
        EXPECT_DOUBLE_EQ(alpha(), 1.0) << "shown whole";
        // The pointer is elsewhere: the bar goes again, and stays away.
        wait(2.5);
        EXPECT_TRUE(model->taskbarIsHidden());
        EXPECT_DOUBLE_EQ(alpha(), 0.0);
        wait(3.0);
        EXPECT_EQ(hidden, (QList<bool> { true, false, true })) << "once only";
    }
}

TEST_F(FirstStart, AStartWithStoredSettingsHidesWithoutTheReveal)
{
    firstStart = false;
    build("bottomL");
    EXPECT_FALSE(model->startedWithoutSettings());
    EXPECT_FALSE(controller->firstStartRevealPending());
    wait(0.8);
    EXPECT_TRUE(model->taskbarIsHidden());
    wait(1.0);
    EXPECT_TRUE(model->taskbarIsHidden());
}

// The conserve-CPU hide. Minutes pass in whole seconds; the pointer rests on the bar, which holds it.
class ConserveCPU : public AutoHide {
protected:
    void buildHeld()
    {
        build();
        pointAt(700, 880);
        turn();
    }
    void waitLong(double seconds)
    {
        for (int i = 0; i < static_cast<int>(std::lround(seconds)); ++i) {
            sim.clock.advanceSeconds(1.0);
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(ConserveCPU, ABarHeldOpenHidesAfterThePeriodAndTheEdgeWaitsForTheMouse)
{
    buildHeld();
    model.set(state::settingsImageHoldOpen, true);
    controller->holdTaskbarOpenForInteraction();
    waitLong(299);
    EXPECT_FALSE(model.taskbarIsHidden());
    EXPECT_TRUE(controller->conserveCPUHidePending());
    waitLong(1);
    EXPECT_TRUE(model.taskbarIsHidden()) << "hidden whatever holds it open";
    EXPECT_DOUBLE_EQ(alpha(), 0.0);
    EXPECT_FALSE(model.settingsImageHoldOpen());
    EXPECT_FALSE(controller->startupInteractionHoldOpen());
    EXPECT_FALSE(controller->conserveCPUHidePending());
    EXPECT_FALSE(controller->conserveCPUOpenedAt()) << "the period ended with the hide";
    // The pointer rests where it was: the strip stays away until it moves a point.
    EXPECT_FALSE(stripShown());
    pointAt(700, 899.5);
    sim.eventMonitors.inject({ platform::MonitoredInput::Moved, {} });
    turn();
    EXPECT_TRUE(stripShown());
}

TEST_F(ConserveCPU, APeriodEndsWithAnyHideAndANewOneStartsAtTheNextShowing)
{
    build();
    const auto start = sim.clock.monotonicNow();
    EXPECT_EQ(controller->conserveCPUOpenedAt(), start);
    waitLong(120);
    EXPECT_TRUE(model.taskbarIsHidden()) << "faded by itself";
    EXPECT_FALSE(controller->conserveCPUOpenedAt());
    EXPECT_FALSE(controller->conserveCPUHidePending()) << "no timer while hidden";
    pointAt(700, 880);
    controller->showTaskbarPanels();
    const auto reshown = sim.clock.monotonicNow();
    EXPECT_EQ(controller->conserveCPUOpenedAt(), reshown);
    waitLong(299);
    EXPECT_FALSE(model.taskbarIsHidden());
    waitLong(1);
    EXPECT_TRUE(model.taskbarIsHidden());
}

TEST_F(ConserveCPU, NewMinutesReTimeTheHideAgainstTheSameStart)
{
    struct Case {
        int minutes;
        double stillOpenAfter; // seconds after the change
        double hiddenAfter;
    };
    for (const Case& c : { Case { 10, 419, 1 }, Case { 1, 0.0, 0.05 }, Case { 0, 0.0, 0.05 } }) {
        SCOPED_TRACE(c.minutes);
        model.set(setting::expertConserveCPUHideMinutes, 5);
        buildHeld();
        waitLong(180);
        model.set(setting::expertConserveCPUHideMinutes, c.minutes);
        waitLong(c.stillOpenAfter);
        EXPECT_FALSE(model.taskbarIsHidden());
        sim.clock.advanceSeconds(c.hiddenAfter);
        QCoreApplication::processEvents();
        EXPECT_TRUE(model.taskbarIsHidden());
        controller.reset();
        model.set(state::taskbarIsHidden, false);
    }
}

TEST_F(ConserveCPU, ADragOrResizeDefersTheHideByAMinute)
{
    buildHeld();
    model.set(state::taskbarDragInProgress, true);
    waitLong(300);
    EXPECT_FALSE(model.taskbarIsHidden());
    EXPECT_TRUE(controller->conserveCPUHidePending());
    model.set(state::taskbarDragInProgress, false);
    ASSERT_TRUE(model.taskResizePauseHandler);
    model.taskResizePauseHandler(true);
    EXPECT_FALSE(controller->autoHideDelayRunning()) << "no auto-hide while resizing";
    waitLong(60);
    EXPECT_FALSE(model.taskbarIsHidden()) << "the first retry meets the resize";
    model.taskResizePauseHandler(false);
    EXPECT_TRUE(controller->autoHideDelayRunning());
    waitLong(59);
    EXPECT_FALSE(model.taskbarIsHidden());
    waitLong(1);
    EXPECT_TRUE(model.taskbarIsHidden());
}

TEST_F(ConserveCPU, NoTimerRunsWithoutAutoHideOrWithTheFeatureOff)
{
    model.set(setting::autoHideEnabled, false);
    build();
    EXPECT_FALSE(controller->conserveCPUHidePending());
    model.set(setting::expertConserveCPUHideMinutes, 2);
    EXPECT_FALSE(controller->conserveCPUHidePending());
    model.set(setting::autoHideEnabled, true);
    EXPECT_TRUE(controller->conserveCPUHidePending());
    model.set(setting::expertConserveCPUHideEnabled, false);
    EXPECT_FALSE(controller->conserveCPUHidePending());
    EXPECT_FALSE(controller->conserveCPUOpenedAt());
}

} // namespace
} // namespace deze::panels
