/*
 * Checks where the start menu stands beside its button, and how its controller opens, animates and
 * closes it. The placement tests are plain arithmetic with y growing upwards; the controller tests
 * use window coordinates with y growing downwards. In those, showStartMenu() installs a click
 * monitor, and presses, Escape, opacity changes or the content's dismiss action put the menu away.
 * Time moves only when a test advances the simulated clock, so a fade can be stopped midway and
 * examined.
 */
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "panels/StartMenuPlacement.h"
#include "panels/views/StartMenuPanelController.h"
#include "platform/sim/SimEventMonitors.h"
#include "platform/sim/SimPanelWindows.h"
#include "shell/PanelNotifications.h"
#include "support/SimFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmapCache>
#include <QWidget>

#include <gtest/gtest.h>

namespace deze::panels {
namespace {

using namespace Qt::StringLiterals;

// Placement, in the bottom-left convention, on a 1440 x 900 screen.
TEST(StartMenuPlacement, BesideTheStartButtonForEachLocation)
{
    const QRectF screen(0, 0, 1440, 900);
    const QRectF visible(0, 0, 1440, 875);
    struct Case {
        const char* location;
        QRectF button;
        // Matters for the topL rows: with the bar showing the menu hangs from the visible frame,
        // 875 - 34 - 524 + 3 = 320, and with it hidden from the screen's top, 900 - 64 - 524 + 3 =
        // 315.
        bool menuBarHidden;
        QRectF frame;
        QRectF startButton;
    };
    // Menus at the right edge are aligned to it, 1440 - 390 = 1050. Beside a side taskbar the menu
    // clears the button's width instead: x = 34 on the left, 1406 - 390 = 1016 on the right.
    const Case cases[] = {
        { "bottomL", { 0, 0, 50, 34 }, false, { 0, 33, 390, 522 }, { 0, 0, 50, 34 } },
        { "bottomR", { 1390, 0, 50, 34 }, false, { 1050, 33, 390, 522 }, { 1390, 0, 50, 34 } },
        { "topL", { 0, 866, 50, 34 }, false, { 0, 875 - 34 - 524 + 3, 390, 524 }, { 0, 866, 50, 34 } },
        { "topL", { 0, 838, 50, 34 }, true, { 0, 900 - 64 - 524 + 3, 390, 524 }, { 0, 838, 50, 34 } },
        { "topR", { 1390, 866, 50, 34 }, false, { 1050, 875 - 34 - 524 + 3, 390, 524 },
            { 1390, 866, 50, 34 } },
        { "topOnTop", { 0, 866, 50, 34 }, false, { 0, 900 - 34 - 524, 390, 524 }, { 0, 866, 50, 34 } },
        { "topOnTopR", { 1390, 866, 50, 34 }, false, { 1050, 342, 390, 524 }, { 1390, 866, 50, 34 } },
        { "leftAlt", { 0, 866, 50, 34 }, false, { 0, 320, 390, 524 }, { 0, 866, 50, 34 } },
        { "leftSide", { 0, 850, 34, 50 }, false, { 34, 376, 390, 524 }, { 0, 850, 34, 50 } },
        { "rightSide", { 1406, 850, 34, 50 }, false, { 1016, 850, 390, 520 }, { 1406, 850, 34, 50 } },
    };
    for (const Case& c : cases) {
        const auto p
            = startmenu::place(QString::fromLatin1(c.location), c.button, screen, visible, c.menuBarHidden);
        EXPECT_EQ(p.frame(), c.frame) << c.location << " hidden bar " << c.menuBarHidden;
        EXPECT_EQ(p.startButtonFrame, c.startButton) << c.location;
    }
    // Slides come from beyond the taskbar's edge.
    EXPECT_EQ(startmenu::slideOffset(u"bottomL", 20), QPointF(0, -20));
    // Positive y is up here, so a top menu starts above its place and a bottom one below. bottomR
    // comes in from the right, not from below.
    EXPECT_EQ(startmenu::slideOffset(u"topL", 20), QPointF(0, 20));
    EXPECT_EQ(startmenu::slideOffset(u"bottomR", 20), QPointF(20, 0));
    EXPECT_EQ(startmenu::slideOffset(u"rightSide", 20), QPointF(20, 0));
    EXPECT_EQ(startmenu::slideOffset(u"leftSide", 20), QPointF(-20, 0));
}

// The sim's screen is 1440 x 900; window coordinates from here on.
class StartMenu : public test::SimFixture {
protected:
    AppModel model { platform() };
    int trashChecks = 0;
    std::unique_ptr<StartMenuPanelController> menu;
    // The bottom-left start button; its menu stands at (0, 345) 390 x 522.
    const QRect button { 0, 866, 50, 34 };
    // The placement (0, 33) 390 x 522 turned into window coordinates: 900 - 33 - 522 = 345. The
    // button follows the same rule, 900 - 0 - 34 = 866.
    const QRect finalFrame { 0, 345, 390, 522 };

    void SetUp() override
    {
        // The location is set before the controller exists, so the first opening already places
        // the menu for a bottom-left button.
        model.set(setting::taskbarLocation, u"bottomL"_s);
        StartMenuPanelController::Services services;
        services.checkTrashContents = [this] { ++trashChecks; };
        menu = std::make_unique<StartMenuPanelController>(model, platform(), std::move(services));
    }
    // Moves the clock in 5 ms steps, handling events after each, so an animation runs through its
    // frames instead of jumping to the end. The step count is rounded up, so 0.1 s takes about 20
    // steps.
    void wait(double seconds)
    {
        const int steps = static_cast<int>(std::ceil(seconds / 0.005));
        for (int i = 0; i < steps; ++i) {
            sim.clock.advanceSeconds(0.005);
            QCoreApplication::processEvents();
        }
    }
    // Injects a press as the system-wide monitor would report it, then runs what it made due, so
    // the outcome can be checked right after the call.
    void press(platform::MonitoredInput kind, QPointF at)
    {
        sim.eventMonitors.inject({ kind, at });
        sim.clock.runDue();
        QCoreApplication::processEvents();
    }
    QRect frame() const { return menu->panel().geometry(); }
};

TEST_F(StartMenu, OpensInEachStyleFromItsStartStateAndClosesBackToItsFrame)
{
    struct Case {
        const char* style;
        double openAlpha; // at the first moment
        QRect openFrame;
        double closeAlphaNearEnd; // a frame before the close ends
        QRect closeFrame; // where the close ends
        double closeSeconds;
    };
    // Scale + Fade insets by 3 on each side and travels "Left" by 16; slides come up by 20.
    const QRect scaled = QRect(3, 348, 384, 516).translated(-16, 0);
    // Slide Only keeps full opacity while it moves, and the fades keep the frame still. Short Fade
    // + Snap is over sooner, after 0.25 * 0.82 = 0.205 s.
    const Case cases[] = {
        { "Ease-Out Fade", 0, finalFrame, 0.0, finalFrame, 0.25 },
        { "Linear Fade", 0, finalFrame, 0.0, finalFrame, 0.25 },
        { "Scale + Fade", 0, scaled, 0.0, scaled, 0.25 },
        { "Slide + Fade", 0, finalFrame.translated(0, 20), 0.0, finalFrame.translated(0, 20), 0.25 },
        { "Slide Only", 1, finalFrame.translated(0, 20), 1.0, finalFrame.translated(0, 20), 0.25 },
        { "Short Fade + Snap", 0, finalFrame, 0.12, finalFrame, 0.25 * 0.82 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        model.set(setting::animationStyle, QString::fromLatin1(c.style));
        int opened = 0;
        const auto connection
            = model.notificationCenter().observe(notification::startMenuDidOpen, &model, [&] { ++opened; });
        menu->showStartMenu(button);
        // The notification arrives within showStartMenu() itself, before any animation frame has
        // run.
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_DOUBLE_EQ(menu->alpha(), c.openAlpha);
        EXPECT_EQ(frame(), c.openFrame);
        EXPECT_TRUE(menu->clickMonitorInstalled());
        wait(0.31);
        EXPECT_DOUBLE_EQ(menu->alpha(), 1.0);
        EXPECT_EQ(frame(), finalFrame);
        EXPECT_FALSE(menu->animating());

        menu->hideStartMenu();
        EXPECT_TRUE(menu->isFadingOut());
        // The monitor goes as the close begins, not as it ends, so a press during the fade does
        // not ask for a second close.
        EXPECT_FALSE(menu->clickMonitorInstalled());
        // Stops 0.02 s before the end, when the menu must still be up. A linear fade then has 0.02
        // / 0.25 = 0.08 of its opacity left, within the tolerance of 0.15.
        wait(c.closeSeconds - 0.02);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_NEAR(menu->alpha(), c.closeAlphaNearEnd, 0.15);
        wait(0.04); // the last frame lands up to a frame late
        EXPECT_FALSE(menu->isVisible());
        EXPECT_FALSE(menu->isFadingOut());
        // A slide or scale ends away from the final frame, so the controller has to put the frame
        // back once the menu is hidden.
        EXPECT_EQ(frame(), finalFrame) << "the next opening starts from the full frame";
        // The observer holds a reference to this pass's counter. Left connected, it would write to
        // a dead variable on the next opening.
        QObject::disconnect(connection);
    }
    // One check for each of the six openings; closing adds none.
    EXPECT_EQ(trashChecks, 6);
}

TEST_F(StartMenu, InstantStylesAndZeroDurationsShowAndGoAtOnce)
{
    // A fade-in of 0 ms skips the opening animation, so the menu is opaque and in place without
    // the clock moving.
    model.set(setting::appContainerFadeInMS, 0);
    menu->showStartMenu(button);
    EXPECT_DOUBLE_EQ(menu->alpha(), 1.0);
    EXPECT_EQ(frame(), finalFrame);
    // Each tuple has one reason to close at once: a refresh rate of 0, a duration of 0, or a style
    // that does not animate. The other two values would allow an animation or do not matter.
    for (const auto& [style, rate, ms] : { std::tuple { "Ease Fade", 0, 250 },
             std::tuple { "Ease Fade", 60, 0 }, std::tuple { "Instant Hide", 60, 250 } }) {
        model.set(setting::animationStyle, QString::fromLatin1(style));
        model.set(setting::appRefreshRate, rate);
        model.set(setting::animationDurationMS, ms);
        menu->showStartMenu(button);
        ASSERT_TRUE(menu->isVisible());
        menu->hideStartMenu();
        EXPECT_FALSE(menu->isVisible()) << style << rate << ms;
        EXPECT_FALSE(menu->clickMonitorInstalled());
    }
}

TEST_F(StartMenu, PressesElsewhereCloseItButTheStartButtonsLeftClickIsItsOwn)
{
    // With this style a close is finished when the press returns, so visibility can be checked
    // without waiting.
    model.set(setting::animationStyle, u"Instant Hide"_s);
    menu->showStartMenu(button);
    EXPECT_EQ(menu->startButtonFrame(), button);
    // (20, 880) lies inside the button at (0, 866) 50 x 34. The controller leaves a left press
    // there to the button; closing the menu here as well would make the button's own click act on
    // a closed menu.
    press(platform::MonitoredInput::LeftDown, QPointF(20, 880));
    EXPECT_TRUE(menu->isVisible()) << "left on the start button";
    press(platform::MonitoredInput::LeftDown, QPointF(100, 500));
    EXPECT_TRUE(menu->isVisible()) << "inside the menu";
    press(platform::MonitoredInput::RightDown, QPointF(20, 880));
    EXPECT_FALSE(menu->isVisible()) << "right on the start button";

    menu->showStartMenu(button);
    QWidget popup(nullptr, Qt::Window);
    // A plain window stands for the pop-up, and this object name is its only link to the menu.
    popup.setObjectName(u"dezeCustomCommandsPopup"_s);
    popup.setGeometry(600, 300, 100, 100);
    popup.show();
    // The point is outside the menu, which ends at x = 390, and inside the pop-up, so only the
    // exception for the pop-up keeps the menu open.
    press(platform::MonitoredInput::LeftDown, QPointF(650, 350));
    EXPECT_TRUE(menu->isVisible()) << "the custom commands pop-up belongs to the menu";
    popup.hide();

    model.set(setting::lockApplicationsContainerToTaskbar, true);
    press(platform::MonitoredInput::LeftDown, QPointF(900, 300));
    press(platform::MonitoredInput::RightDown, QPointF(20, 880));
    EXPECT_TRUE(menu->isVisible()) << "locked to the taskbar";
    model.set(setting::lockApplicationsContainerToTaskbar, false);
    // The same press that the lock ignored now closes the menu, and no monitor stays installed
    // after it.
    press(platform::MonitoredInput::LeftDown, QPointF(900, 300));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(sim.eventMonitors.installed(), 0);
}

// A closed menu hands what it used back to the system, once it is gone.
TEST_F(StartMenu, AClosedMenuHandsItsMemoryBack)
{
    model.set(setting::animationStyle, u"Instant Hide"_s);
    // Compared as a difference, so releases counted before the menu opened do not matter.
    const int before = sim.processScheduling.freedMemoryReleases;
    menu->showStartMenu(button);
    // Waits longer than the whole delay with the menu open, to show that the countdown does not
    // start at the opening.
    wait(StartMenuPanelController::releaseDelaySeconds + 0.5);
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, before) << "kept while open";
    // What its styled controls drew into Qt's pixmap cache, under keys no later paint asks for.
    QPixmap drawn(16, 16);
    drawn.fill(Qt::red);
    const QString key = u"drawn while the menu showed"_s;
    ASSERT_TRUE(QPixmapCache::insert(key, drawn));
    press(platform::MonitoredInput::LeftDown, QPointF(900, 300));
    ASSERT_FALSE(menu->isVisible());
    // The pixmap cache is emptied as the menu closes, with no wait. Only the release to the system
    // is delayed.
    EXPECT_FALSE(QPixmapCache::find(key, &drawn));
    wait(StartMenuPanelController::releaseDelaySeconds - 0.1);
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, before);
    // Goes from 0.1 s before the delay ends to 0.1 s after it, and exactly one release must fall
    // in between.
    wait(0.2);
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, before + 1);
}

// Escape wherever the keys are in the menu closes it, as a press elsewhere does; other keys
// leave it, and a menu locked to the taskbar stays.
TEST_F(StartMenu, EscapeClosesIt)
{
    QLineEdit* field = nullptr;
    StartMenuPanelController::Services services;
    // Runs during the first showStartMenu(), which is why the field is still null until then.
    services.content = [&](AppModel&, const StartMenuContentActions&, QWidget* parent) {
        auto* content = new QWidget(parent);
        field = new QLineEdit(content);
        return content;
    };
    menu = std::make_unique<StartMenuPanelController>(model, platform(), std::move(services));
    model.set(setting::animationStyle, u"Instant Hide"_s);
    // As the window system hands a key to the focused widget: what it leaves goes up its parents.
    const auto key = [](QWidget* to, int code, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(to, &press);
    };
    menu->showStartMenu(button);
    ASSERT_NE(field, nullptr);
    key(field, Qt::Key_A, u"a"_s);
    key(field, Qt::Key_Return);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(field->text(), u"a"_s);
    // The field has the key first and does not use Escape, so it goes up to the menu. The letter
    // typed before stayed in the field.
    key(field, Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(sim.eventMonitors.installed(), 0);

    model.set(setting::lockApplicationsContainerToTaskbar, true);
    menu->showStartMenu(button);
    // Sent to the panel itself, to show that the lock holds without a focused child as well.
    key(&menu->panel(), Qt::Key_Escape);
    EXPECT_TRUE(menu->isVisible()) << "locked to the taskbar";
}

TEST_F(StartMenu, TheSettingsHoldKeepsItAndTheTaskbarsFadeMovesIt)
{
    menu->showStartMenu(button);
    wait(0.31);
    // A close that the hold interrupts comes back whole.
    menu->hideStartMenu();
    // 0.1 s into a 0.25 s close the menu is partly faded. The hold must stop that animation and
    // also restore the opacity, the frame and the click monitor.
    wait(0.1);
    model.set(state::settingsImageHoldOpen, true);
    wait(0.2);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_DOUBLE_EQ(menu->alpha(), 1.0);
    EXPECT_EQ(frame(), finalFrame);
    EXPECT_TRUE(menu->clickMonitorInstalled());
    menu->hideStartMenu();
    // While the hold is on, neither a close nor an opacity from the taskbar's fade gets through.
    menu->setOpacity(0.3);
    EXPECT_TRUE(menu->isVisible()) << "held";
    EXPECT_DOUBLE_EQ(menu->alpha(), 1.0);
    model.set(state::settingsImageHoldOpen, false);

    menu->setOpacity(0.4);
    EXPECT_DOUBLE_EQ(menu->alpha(), 0.4);
    EXPECT_DOUBLE_EQ(menu->panel().windowOpacity(), 0.4);
    // An opacity this close to zero counts as closed: the menu is hidden and its monitor removed,
    // so no invisible window is left to take presses.
    menu->setOpacity(0.005);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(menu->clickMonitorInstalled());
}

TEST_F(StartMenu, TheContentsActionsAndTheWindowKind)
{
    int builds = 0;
    int openingsSeen = 0;
    QWidget* content = nullptr;
    StartMenuContentActions given;
    StartMenuPanelController::Services services;
    services.content = [&](AppModel&, const StartMenuContentActions& actions, QWidget* parent) {
        // Keeps a copy of the actions, so the test can call dismiss after the build has returned.
        given = actions;
        ++builds;
        content = new QWidget(parent);
        // What the content does as the menu opens it does on the first opening too.
        model.notificationCenter().observe(notification::startMenuDidOpen, content, [&] { ++openingsSeen; });
        return content;
    };
    menu = std::make_unique<StartMenuPanelController>(model, platform(), std::move(services));
    EXPECT_EQ(builds, 0) << "a menu never opened is never built";
    menu->showStartMenu(button);
    EXPECT_EQ(builds, 1);
    // The content subscribed while it was being built, so the opening notification has to be
    // posted after the build for this first count to arrive.
    EXPECT_EQ(openingsSeen, 1);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->window(), &menu->panel());
    ASSERT_FALSE(sim.panelWindows.marked.empty());
    EXPECT_EQ(sim.panelWindows.marked.back().kind, platform::PanelKind::Utility);
    const auto placement = sim.panelWindows.placements.at(menu->panel().windowHandle());
    EXPECT_TRUE(placement.allDesktops);
    EXPECT_TRUE(placement.above);
    ASSERT_FALSE(sim.panelWindows.activated.empty()) << "takes the focus through the window manager";
    EXPECT_EQ(sim.panelWindows.activated.back(), menu->panel().windowHandle());
    EXPECT_EQ(menu->level(), 25);
    // No time passes between the call and the check, so dismiss skips the closing animation that
    // hideStartMenu() would play.
    given.dismiss();
    EXPECT_FALSE(menu->isVisible()) << "put away at once";
    // A current workspace task stands for a full-screen space. The next opening then takes level
    // 1000, one below the 1001 the taskbar's panel has there.
    model.set(state::managedWorkspaceTasks,
        QList<ManagedWorkspaceTask> { ManagedWorkspaceTask { .id = u"fs"_s, .isCurrent = true } });
    menu->showStartMenu(button);
    EXPECT_EQ(menu->level(), 1000) << "over a full-screen workspace";
    EXPECT_EQ(builds, 1) << "kept after the first opening";
    // The content is kept between openings, so its subscription still works and counts the second
    // one.
    EXPECT_EQ(openingsSeen, 2);
    given.dismiss();
    EXPECT_FALSE(menu->isVisible());
}

} // namespace
} // namespace deze::panels
