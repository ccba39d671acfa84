/*
 * Drives the settings window's controller on simulated screens, panel windows and clock, with a
 * recording content in place of the real pages. Opening builds the window, while hiding takes it
 * off the screen at once and leaves its destruction to the next turn, so many tests call turn()
 * between steps. The memory release follows later still, on the simulated clock. Other tests check
 * that the window stays inside the work area and clear of the bars, and how focus, child windows
 * and the taskbar tab act on it. The last tests call the pure geometry helpers directly.
 */
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "panels/SettingsWindowGeometry.h"
#include "panels/views/SettingsPanelController.h"
#include "platform/sim/SimPanelWindows.h"
#include "platform/sim/SimScreens.h"
#include "settings/views/SettingsContent.h"
#include "shell/PanelNotifications.h"
#include "shell/views/ContentModals.h"
#include "support/SimFixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <atomic>

#include <gtest/gtest.h>

namespace deze::panels {
namespace {

using namespace Qt::StringLiterals;

// A content owner that records what the window asks of it.
struct RecordingContent final : settings::SettingsContent {
    int built = 0;
    int settingsTab = 0;
    int colorsTab = 0;
    int editorClosed = 0;
    // A copy of the callbacks the controller hands to its content, so a test can call them as a
    // page would.
    shell::SettingsContentActions actions;
    QWidget* build(AppModel&, const shell::SettingsContentActions& given, QWidget* parent) override
    {
        // Counts windows as well as pages: a second build means that the earlier window was torn
        // down and not reused.
        ++built;
        actions = given;
        auto* page = new QWidget(parent);
        auto* column = new QVBoxLayout(page);
        // The button and the text field are the two focus targets the Escape test looks up by
        // type.
        column->addWidget(new QPushButton(u"A button"_s, page));
        column->addWidget(new QLineEdit(page));
        return page;
    }
    void selectSettingsTab() override { ++settingsTab; }
    void selectApplicationColorsTab() override { ++colorsTab; }
    void closePackageEditor() override { ++editorClosed; }
};

// Members are destroyed in reverse order, so the controller goes first, while the content, modals
// and model it was given still exist. Keep it declared after them.
class SettingsPanel : public test::SimFixture {
protected:
    AppModel model { platform() };
    RecordingContent content;
    shell::ContentModals modals { platform().scheduler };
    // Atomic because the release can run on the model's background work. Tests call waitForDone()
    // before they read it.
    std::atomic<int> released { 0 };
    std::unique_ptr<SettingsPanelController> settings;

    void SetUp() override
    {
        SettingsPanelController::Services services;
        services.content = &content;
        services.releaseMemory = [this] { ++released; };
        settings = std::make_unique<SettingsPanelController>(model, platform(), modals, std::move(services));
    }
    // Waits for a release still running, since its callback writes to this fixture's counter and
    // must not outlive it.
    void TearDown() override { model.backgroundWork().waitForDone(); }
    // One pass of the event loop: work already due on the simulated clock, then Qt's own events.
    // It does not move time forward, so delayed work such as the memory release stays pending.
    void turn()
    {
        sim.clock.runDue();
        QCoreApplication::processEvents();
    }
};

TEST_F(SettingsPanel, OneWindowIsBuiltOnDemandAndTornDownTheTurnAfterItCloses)
{
    // Constructing the controller is enough to make it the current one; no window exists yet.
    EXPECT_EQ(SettingsPanelController::current(), settings.get());
    EXPECT_EQ(settings->panel(), nullptr);
    settings->openSettingsPanel();
    QWidget* first = settings->panel();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), u"Deze Settings"_s);
    EXPECT_EQ(first->minimumSize(), QSize(1080, 560));
    EXPECT_EQ(first->size(), QSize(1180, 810));
    EXPECT_TRUE(model.settingsWindowVisible());
    EXPECT_EQ(sim.panelWindows.placements.at(first->windowHandle()).above, true);
    EXPECT_EQ(sim.panelWindows.activated.back(), first->windowHandle());
    EXPECT_EQ(modals.settingsWindow(), first) << "what opens over it goes above it";
    settings->openSettingsPanel();
    EXPECT_EQ(settings->panel(), first);
    EXPECT_EQ(content.built, 1) << "opening twice keeps one window";

    // Hidden and opened in the same turn: the window and its content stay.
    settings->hideSettingsPanel();
    EXPECT_FALSE(model.settingsWindowVisible());
    // Hiding closes the package editor straight away, without waiting for the window to be torn
    // down.
    EXPECT_EQ(content.editorClosed, 1);
    settings->openSettingsPanel();
    turn();
    // Reopening before the turn cancels the pending teardown. Otherwise turn() would destroy a
    // window that is showing again.
    EXPECT_EQ(settings->panel(), first);
    EXPECT_EQ(content.built, 1);

    // Hidden, as the taskbar's settings tab closes it.
    first->resize(1300, 760);
    QPixmap scaledIcon(16, 16);
    scaledIcon.fill(Qt::red);
    // This entry stands for what the window's widgets leave in the application-wide cache, and its
    // key lets the test check later that it was dropped.
    const QPixmapCache::Key scaled = QPixmapCache::insert(scaledIcon);
    QLabel outside(u"Text shown outside the window"_s);
    outside.setFont(QFont(outside.font().family(), 17, QFont::Bold));
    outside.adjustSize();
    // Taken before the close, to prove that emptying shared caches does not change how text
    // outside the window is drawn.
    const QImage outsideBefore = outside.grab().toImage();
    settings->hideSettingsPanel();
    EXPECT_NE(settings->panel(), nullptr) << "still there until the next turn";
    turn();
    EXPECT_EQ(settings->panel(), nullptr);
    // The size is remembered as the window goes, including the height of 760, although the next
    // opening uses only the width.
    EXPECT_EQ(settings->lastContentSize(), QSize(1300, 760));
    // The teardown turn has run but the clock has not moved, so the release is still waiting for
    // its 0.25 s.
    EXPECT_EQ(released.load(), 0);
    sim.clock.advanceSeconds(0.25);
    model.backgroundWork().waitForDone();
    EXPECT_EQ(released.load(), 1) << "memory handed back 0.25 s later";
    QPixmap found;
    EXPECT_FALSE(QPixmapCache::find(scaled, &found)) << "what the window left in Qt's pixmap cache went too";
    EXPECT_EQ(outside.grab().toImage(), outsideBefore) << "a text shown elsewhere draws as before";

    // The next window: the remembered width, the collapsed height.
    settings->openSettingsPanel();
    ASSERT_NE(settings->panel(), nullptr);
    EXPECT_EQ(settings->panel()->size(), QSize(1300, 810));
    EXPECT_EQ(content.built, 2);
    // The user closes it.
    settings->panel()->close();
    EXPECT_FALSE(model.settingsWindowVisible());
    turn();
    EXPECT_EQ(settings->panel(), nullptr);
}

TEST_F(SettingsPanel, OpeningAtAKeyClosesAShownWindowAndOpensItHighlightedOnTheNextTurn)
{
    settings->openSettingsAt(u"search.badge"_s);
    EXPECT_FALSE(model.settingsWindowVisible()) << "opens on the next turn";
    turn();
    ASSERT_TRUE(model.settingsWindowVisible());
    EXPECT_EQ(content.settingsTab, 1);
    EXPECT_EQ(model.settingsContextHighlightTarget(), u"search.badge"_s);
    // The request ID goes up with each request carried out, and is checked together with the
    // target key.
    EXPECT_EQ(model.settingsContextHighlightRequestID(), 1);

    settings->openSettingsAt(u"search.autoHide"_s);
    EXPECT_FALSE(model.settingsWindowVisible()) << "the shown window closes first";
    // The second request has closed the window but not yet taken effect. The ID and the highlight
    // change on the next turn, when the window opens again.
    EXPECT_EQ(model.settingsContextHighlightRequestID(), 1);
    turn();
    EXPECT_TRUE(model.settingsWindowVisible());
    EXPECT_EQ(content.settingsTab, 2);
    EXPECT_EQ(model.settingsContextHighlightTarget(), u"search.autoHide"_s);
    EXPECT_EQ(model.settingsContextHighlightRequestID(), 2);
}

TEST_F(SettingsPanel, DeveloperOptionsGrowDownwardsInsideTheScreenAndRememberTheirHeight)
{
    settings->openSettingsPanel();
    QWidget* panel = settings->panel();
    // The sim screen's visible area is (0, 25) 1440 x 875: near the bottom a grown window moves up.
    panel->setGeometry(100, 60, 1180, 810);
    settings->setDeveloperOptionsExpanded(true);
    EXPECT_EQ(panel->geometry(), QRect(100, 60, 1180, 810)) << "810 the first time";
    // Grown past the area's foot, it moves up to stay inside.
    panel->resize(1180, 860);
    // The resize alone triggers the move. The area ends at 25 + 875 = 900, and 60 + 860 + 2 for
    // the frame would reach 922, so the top becomes 900 - 2 - 860 = 38.
    EXPECT_EQ(panel->geometry(), QRect(100, 38, 1180, 860));
    settings->setDeveloperOptionsExpanded(false);
    // Collapsing stores the height the user had given the expanded window, which the next
    // expansion restores.
    EXPECT_EQ(settings->expandedContentHeight(), 860);
    EXPECT_EQ(panel->geometry(), QRect(100, 38, 1180, 810)) << "the top edge stays";
    settings->setDeveloperOptionsExpanded(true);
    // Moved up until its frame (2 pixels on the offscreen platform) ends where the area does.
    EXPECT_EQ(panel->geometry(), QRect(100, 38, 1180, 860));
    ASSERT_TRUE(content.actions.resizeForDeveloperOptions);
    // The page's own callback must reach the same state as a direct call to
    // setDeveloperOptionsExpanded().
    content.actions.resizeForDeveloperOptions(false);
    EXPECT_FALSE(settings->developerOptionsAreExpanded());

    // The area ends at y = 900. Growing to 700 from y = 100 ends at 800 and stays put; from y =
    // 300 it would end at 1000, so the top moves up to 200. Shrinking leaves the top alone.
    EXPECT_EQ(settingswindow::resizedKeepingTop({ 0, 100, 10, 500 }, 700, true, QRect(0, 25, 1440, 875)),
        QRect(0, 100, 10, 700));
    EXPECT_EQ(settingswindow::resizedKeepingTop({ 0, 300, 10, 500 }, 700, true, QRect(0, 25, 1440, 875)),
        QRect(0, 200, 10, 700));
    EXPECT_EQ(settingswindow::resizedKeepingTop({ 0, 300, 10, 700 }, 500, false, QRect(0, 25, 1440, 875)),
        QRect(0, 300, 10, 500));
    // Closed while expanded: the next window starts collapsed, the height kept for the next expansion.
    panel->resize(1180, 880);
    settings->setDeveloperOptionsExpanded(true);
    settings->hideSettingsPanel();
    turn();
    settings->openSettingsPanel();
    // The expanded state belongs to one window and is not carried over to the next, unlike the
    // width.
    EXPECT_FALSE(settings->developerOptionsAreExpanded());
    EXPECT_EQ(settings->panel()->height(), 810);
}

// On a 1280 x 800 screen whose bar reserves the bottom 39 pixels the 810-pixel window would pass
// the work area: it opens shrunk to it, centred across, its content scrolling; the developer
// options grow it no further.
// Escape closes the window from any focus that does not take it: a button, a text field.
TEST_F(SettingsPanel, EscapeClosesTheWindowWhereverTheFocusIs)
{
    for (const bool onButton : { true, false }) {
        SCOPED_TRACE(onButton ? "a button" : "a text field");
        settings->openSettingsPanel();
        QWidget* panel = settings->panel();
        ASSERT_NE(panel, nullptr);
        // The window has to be on screen before the focus and the key press mean anything.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        QWidget* focus = onButton ? static_cast<QWidget*>(panel->findChild<QPushButton*>())
                                  : static_cast<QWidget*>(panel->findChild<QLineEdit*>());
        ASSERT_NE(focus, nullptr);
        focus->setFocus(Qt::TabFocusReason);
        // The key goes to the child, not to the window, so the test covers the way from the
        // focused widget up to the window.
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(model.settingsWindowVisible());
        EXPECT_FALSE(panel->isVisible());
        // Lets the hidden window be destroyed, so the second pass finds the text field in a newly
        // built page.
        turn();
    }
}

TEST_F(SettingsPanel, TheWindowFitsTheWorkAreaOfASmallScreen)
{
    // The work area is 39 pixels shorter than the screen, 800 - 39 = 761, as if a bar had reserved
    // the bottom edge.
    static_cast<sim::SimScreens&>(sim.desktop.screens())
        .setScreens({ platform::ScreenInfo { .identifier = u"small"_s,
            .frame = QRectF(0, 0, 1280, 800),
            .visibleFrame = QRectF(0, 0, 1280, 800),
            .scale = 1.0,
            .pixelSize = QSize(1280, 800),
            .workArea = QRectF(0, 0, 1280, 761) } });
    settings->openSettingsPanel();
    QWidget* panel = settings->panel();
    ASSERT_NE(panel, nullptr);
    // The offscreen platform frames windows with 2 pixels all round.
    const QRect area(0, 0, 1280, 761);
    // The frame is 1180 + 2 * 2 = 1184 wide and centred: (1280 - 1184) / 2 = 48. Its height is cut
    // to the 761 pixels available, which leaves 757 for the content.
    EXPECT_EQ(panel->frameGeometry(), QRect(48, 0, 1184, 761));
    EXPECT_EQ(panel->minimumSize(), QSize(1080, 560)) << "the smallest size still fits";
    EXPECT_EQ(panel->findChild<QScrollArea*>(), nullptr) << "the pages scroll, not the window";
    EXPECT_EQ(settings->content()->parentWidget(), panel);

    // Starts below the limit, so the expansion has room to grow and the work area is what stops
    // it.
    panel->resize(1180, 700);
    settings->setDeveloperOptionsExpanded(true);
    EXPECT_TRUE(area.contains(panel->frameGeometry())) << "grown only to the work area";
    EXPECT_EQ(panel->frameGeometry().height(), 761);

    // A screen smaller than the smallest size: the minimum gives way.
    settings->hideSettingsPanel();
    // The old window must be gone first, so that the next opening builds one for the new screen.
    turn();
    static_cast<sim::SimScreens&>(sim.desktop.screens())
        .setScreens({ platform::ScreenInfo { .identifier = u"tiny"_s,
            .frame = QRectF(0, 0, 1024, 600),
            .visibleFrame = QRectF(0, 0, 1024, 600),
            .workArea = QRectF(0, 0, 1024, 570) } });
    settings->openSettingsPanel();
    EXPECT_EQ(settings->panel()->frameGeometry(), QRect(0, 0, 1024, 570));
    // Only the side that does not fit gives way: 1024 - 4 = 1020 is below 1080, while 570 - 4 =
    // 566 still holds the minimum height of 560.
    EXPECT_EQ(settings->panel()->minimumSize(), QSize(1020, 560));
}

// The window keeps clear of the bar, which an auto-hiding bar does not reserve, and follows the
// work area when it changes: the bar moved to the top, and back to an edge it reserves.
TEST_F(SettingsPanel, TheWindowKeepsClearOfTheBarAndFollowsTheWorkArea)
{
    QList<QRect> bars { QRect(0, 760, 1280, 40) };
    SettingsPanelController::Services services;
    services.content = &content;
    // Captured by reference, so later changes to the list reach the controller the next time it
    // asks for the bars.
    services.taskbarFrames = [&bars] { return bars; };
    settings = std::make_unique<SettingsPanelController>(model, platform(), modals, std::move(services));
    auto& screens = static_cast<sim::SimScreens&>(sim.desktop.screens());
    const auto screenWith = [](QRectF workArea) {
        return platform::ScreenInfo { .identifier = u"main"_s,
            .frame = QRectF(0, 0, 1280, 800),
            .visibleFrame = QRectF(0, 0, 1280, 800),
            .scale = 1.0,
            .pixelSize = QSize(1280, 800),
            .workArea = workArea };
    };
    // Auto-hiding: the work area is the whole screen, yet the window stops above the bar.
    screens.setScreens({ screenWith(QRectF(0, 0, 1280, 800)) });
    settings->openSettingsPanel();
    QWidget* panel = settings->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(QRect(0, 0, 1280, 760).contains(panel->frameGeometry()))
        << panel->frameGeometry().y() << "+" << panel->frameGeometry().height();

    // The bar goes to the top: a moment later the window is below it.
    bars = { QRect(0, 0, 1280, 40) };
    // Editing the list announces nothing by itself. The changed setting is what prompts the
    // controller to look at the bars again.
    model.set(setting::taskbarLocation, u"topL"_s);
    turn();
    // The window follows after a short delay, so the clock has to move, with a turn on either side
    // to deliver the change and its results.
    sim.clock.advanceSeconds(0.3);
    turn();
    EXPECT_TRUE(QRect(0, 40, 1280, 760).contains(panel->frameGeometry())) << panel->frameGeometry().y();

    // Shown and reserving its edge: the work area says so, and the window follows.
    bars.clear();
    // With no bar frames left, the work area is the only limit, so this step shows that a screen
    // change alone moves the window.
    screens.setScreens({ screenWith(QRectF(0, 0, 1280, 700)) });
    turn();
    sim.clock.advanceSeconds(0.3);
    turn();
    EXPECT_TRUE(QRect(0, 0, 1280, 700).contains(panel->frameGeometry())) << panel->frameGeometry().height();
}

TEST_F(SettingsPanel, ChildWindowsAreLiftedAboveItAndGoWithIt)
{
    settings->openSettingsPanel();
    QWidget* panel = settings->panel();
    auto* child = new QDialog(panel);
    child->show();
    // A top-level window without a parent, so nothing links it to the settings window.
    QWidget stranger(nullptr, Qt::Window);
    stranger.show();
    ASSERT_NE(child->windowHandle(), nullptr);
    EXPECT_EQ(child->windowHandle()->transientParent(), panel->windowHandle());
    // Both windows are offered, and the controller has to tell them apart itself. A raised window
    // gets an entry in the recorded placements.
    settings->raiseSettingsChildWindow(*child->windowHandle());
    settings->raiseSettingsChildWindow(*stranger.windowHandle());
    EXPECT_TRUE(sim.panelWindows.placements.at(child->windowHandle()).above);
    EXPECT_FALSE(sim.panelWindows.placements.contains(stranger.windowHandle())) << "unrelated windows stay";

    settings->updateSettingsFocus(child->windowHandle());
    EXPECT_TRUE(model.settingsWindowFocused()) << "a child of the window is key";
    settings->updateSettingsFocus(stranger.windowHandle());
    EXPECT_FALSE(model.settingsWindowFocused());

    settings->hideSettingsPanel();
    // The child is hidden within the call itself, before any turn has destroyed the window.
    EXPECT_FALSE(child->isVisible()) << "children go with the window";
    EXPECT_TRUE(stranger.isVisible());
}

TEST_F(SettingsPanel, TheTaskbarTabTogglesAndTheColoursPageOpensNextTurn)
{
    EXPECT_FALSE(settings->toggleSettingsPanelFromTaskbar()) << "no window";
    // The post returns before the window is there. One turn later it is open, with the settings
    // tab and then the colours page each selected once.
    model.notificationCenter().post(notification::openApplicationColorsThroughSettings);
    turn();
    EXPECT_TRUE(settings->panel() && settings->panel()->isVisible());
    EXPECT_EQ(content.settingsTab, 1);
    EXPECT_EQ(content.colorsTab, 1);

    settings->reopenSettingsPanel();
    // The tab is selected during the call, while the turn that follows must not tear down the
    // window just reopened.
    EXPECT_EQ(content.settingsTab, 2);
    turn();
    EXPECT_TRUE(settings->panel()->isVisible()) << "reopened in the same turn";
    EXPECT_TRUE(model.settingsWindowVisible());

    // Not the active window here: the tab brings it front and the settings stay shown.
    EXPECT_TRUE(settings->toggleSettingsPanelFromTaskbar());
    EXPECT_TRUE(settings->panel()->isVisible());
    // After Show Desktop the click brings them back and clears the mark.
    model.set(state::settingsReshowAfterShowDesktop, true);
    EXPECT_TRUE(settings->toggleSettingsPanelFromTaskbar());
    EXPECT_TRUE(settings->panel()->isVisible());
    EXPECT_FALSE(model.settingsReshowAfterShowDesktop());
    ASSERT_TRUE(content.actions.done);
    content.actions.done();
    EXPECT_FALSE(model.settingsWindowVisible());
    // A hidden settings window counts as none: the toggle returns false, as it did before the
    // first opening.
    EXPECT_FALSE(settings->toggleSettingsPanelFromTaskbar());
}

TEST(SettingsWindowGeometry, TheAreaClearOfBarsLosesEachBarsEdge)
{
    const QRect screen(0, 0, 1280, 800);
    const struct {
        QRect bar;
        QRect clear;
    } cases[] = {
        { QRect(0, 760, 1280, 40), QRect(0, 0, 1280, 760) },
        { QRect(0, 0, 1280, 32), QRect(0, 32, 1280, 768) },
        { QRect(0, 0, 60, 800), QRect(60, 0, 1220, 800) },
        { QRect(1220, 0, 60, 800), QRect(0, 0, 1220, 800) },
        // A bar on another screen.
        { QRect(1280, 760, 1280, 40), screen },
    };
    // The bar's position decides which side is cut. A bar at y = 760 leaves a height of 760, and
    // one 60 wide at x = 0 moves the left edge to 60 and leaves 1280 - 60 = 1220.
    for (const auto& c : cases)
        EXPECT_EQ(settingswindow::clearOfBars(screen, { c.bar }), c.clear) << c.bar.y();
    EXPECT_EQ(settingswindow::clearOfBars(QRect(0, 0, 1280, 760), { QRect(0, 760, 1280, 40) }),
        QRect(0, 0, 1280, 760))
        << "a reserved edge is out of the work area already";
}

TEST(SettingsWindowGeometry, RandomOriginsKeepTheBoxInside)
{
    const QRect area(10, 20, 300, 200);
    // The random number scales the free space, not the area: 300 - 100 = 200 across and 200 - 50 =
    // 150 down. So 1.0 gives (10 + 200, 20 + 150) and the box still ends inside.
    for (const auto& [u, expected] : { std::pair { 0.0, QPoint(10, 20) }, std::pair { 1.0, QPoint(210, 170) },
             std::pair { 0.5, QPoint(110, 95) } })
        EXPECT_EQ(settingswindow::randomOriginInRect({ 100, 50 }, area, [u] { return u; }), expected);
    // A box larger than the area has no free space, so the origin falls back to the area's corner
    // whatever the random number is.
    EXPECT_EQ(settingswindow::randomOriginInRect({ 500, 500 }, area, [] { return 0.7; }), QPoint(10, 20));
}

} // namespace
} // namespace deze::panels
