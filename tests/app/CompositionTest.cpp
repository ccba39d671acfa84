/*
 * Runs the whole program, as app::Composition builds it, on a simulated desktop and checks its
 * start, its wiring and its end. A test prepares the simulated platform and the answers to alerts
 * first, then starts the composition and moves the simulated clock to let queued work run. The
 * launch trace records the named steps of both start-up and teardown, so many tests compare slices
 * of it, next to what the simulation was left holding. The end of the event loop is a counter,
 * which shows that a quit took place and that it did so once. The last test leaves the composition
 * unstarted and checks the heavy-load rules against a bare model.
 */
#include "app/views/Composition.h"
#include "app/ControlEscapeKeys.h"
#include "app/HeavyLoadProcess.h"
#include "app/RuntimeIssues.h"
#include "app/views/CompositionParts.h"
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchRunner.h"
#include "model/AppModel.h"
#include "panels/views/StartMenuPanelController.h"
#include "panels/views/TaskbarCPUConservationSetting.h"
#include "panels/views/TaskbarPanelController.h"
#include "platform/InputEvents.h"
#include "settings/LaunchListWindowController.h"
#include "settings/SettingsTabState.h"
#include "settings/views/CardFrame.h"
#include "settings/views/LaunchListView.h"
#include "settings/views/SettingsTabView.h"
#include "settings/views/TabChrome.h"
#include "settings/views/help/HelpTab.h"
#include "shell/views/ContentModals.h"
#include "shell/views/TabHeader.h"
#include "startmenu/commands/views/CustomCommandsManager.h"
#include "startmenu/views/FindAnythingField.h"
#include "startmenu/views/SearchResultsList.h"
#include "startmenu/views/StartMenuRowButton.h"
#include "support/Printers.h"
#include "support/RecordedLog.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "support/SimFixture.h"
#include "switcher/PivoSwitcherController.h"
#include "switcher/views/PivoViewControls.h"
#include "taskbar/groups/views/AllWindowsGlyphViews.h"
#include "taskbar/groups/views/TiltIconsControl.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/status/DisplayAwakeSession.h"
#include "taskbar/status/views/BatteryIndicatorView.h"
#include "taskbar/status/views/StatusPopover.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/utilities/ScriptActions.h"
#include "workspaces/Workspaces.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QMenu>
#include <QPixmapCache>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

const platform::KeyCombination controlEscape { Qt::Key_Escape, Qt::ControlModifier };
const platform::KeyCombination controlShiftEscape { Qt::Key_Escape, Qt::ControlModifier | Qt::ShiftModifier };

// The full teardown in order. Tests compare the trace with this list as a whole, so a step that is
// added, dropped or moved has to be changed here too.
const QStringList quitSteps { "removeObserversAndMonitors", "unregisterHotKeys", "endDisplayAwakeAssertion",
    "stopModel", "flushPendingWrites" };

// The whole program on the simulated desktop, with an event loop end that is only counted.
class CompositionTest : public test::SimFixture {
protected:
    // Answers are queued here before the call that raises the alert, and the alerts raised can be
    // read back from its list afterwards.
    test::ScriptedAlerts alerts;
    test::ScriptedDialogs dialogs;
    shell::ContentModals modals { platform().scheduler };
    // Counts calls of endApplication instead of leaving a loop, so a quit that ran twice would
    // show as 2.
    int ended = 0;
    // Declared last so that it is destroyed first: it was handed the alerts, dialogs and modals
    // above, and its callback writes to the counter, so these have to outlive it.
    std::unique_ptr<app::Composition> composition;

    // Builds the composition without starting it, for tests that must put something in place
    // between the two. The new object is constructed before the assignment destroys an earlier
    // one, so tests that start a second time in one body reset the pointer first.
    void make(app::CommandLine commandLine = {})
    {
        app::Composition::Options options;
        options.commandLine = std::move(commandLine);
        options.endApplication = [this] { ++ended; };
        composition
            = std::make_unique<app::Composition>(platform(), alerts, dialogs, modals, std::move(options));
    }
    void start(app::CommandLine commandLine = {})
    {
        make(std::move(commandLine));
        composition->start();
    }
    // Usable once the createModel step has run. In the mode that removes the login item there is
    // no model, so that test asks the composition for the pointer instead.
    AppModel& model() { return *composition->model(); }
    const QStringList& trace() const { return composition->launchTrace(); }
    // Drops the first `from` steps. A test notes the trace's size before an action and then sees
    // just the steps the action added.
    QStringList traceSince(qsizetype from) const { return trace().mid(from); }
    // The domain the program's settings live in. Values written here before start() are what the
    // model finds when it is created.
    platform::DefaultsDomain& domain()
    {
        return sim.defaults.domain(QStringLiteral("com.dezesoftware.deze"));
    }
};

TEST_F(CompositionTest, LaunchBuildsEverythingInTheStartUpOrder)
{
    start();
    // The order carries rules that other tests rely on: packageHandOver and ensureSingleInstance
    // come before build and registerGlobalHotKeys, so a start that ends at either of them has made
    // no panels and taken no keys.
    const QStringList expected {
        "setAccessibilityMessagingTimeout",
        "applyHeavyLoadProcessSettings",
        "createModel",
        "handleHandoff",
        "versionCheck",
        "packageHandOver",
        "ensureSingleInstance",
        "seedAppearanceDefaults",
        "saveAllSettings",
        "registerNotificationObservers",
        "build",
        "installToApplications",
        "noteLoginItem",
        "checkInstallationState",
        "registerInstalledCopyWithLaunchServices",
        "registerPackageType",
        "rememberOriginalDockPosition",
        "applyInstallationPreset",
        "storeDockRestartSetting",
        "registerSettingsModel",
        "loadCustomIcons",
        "rebuildTaskbarPanels",
        "startModelObservers",
        "startSwitcher",
        "importPackageFiles",
        "registerGlobalHotKeys",
        "reportPendingRuntimeIssue",
        "queueInstallationCompletion",
    };
    EXPECT_EQ(trace(), expected);
    // The questions that follow an installation come once the program is set up.
    advance(0);
    // completeInstallation is missing from the list above because queueInstallationCompletion
    // merely queues it. It joins the trace when the clock next runs what is due.
    EXPECT_EQ(trace().last(), "completeInstallation");

    // What the steps leave behind.
    ASSERT_NE(composition->model(), nullptr);
    EXPECT_NE(composition->delegate(), nullptr);
    ASSERT_NE(composition->parts(), nullptr);
    EXPECT_FALSE(composition->parts()->panels.taskbar.panels().empty()) << "a panel on every screen";
    EXPECT_TRUE(sim.hotKeys.isRegistered(controlEscape));
    EXPECT_TRUE(sim.hotKeys.isRegistered(controlShiftEscape));
    EXPECT_TRUE(sim.hotKeys.isRegistered({ Qt::Key_Tab, Qt::ControlModifier }))
        << "the switcher is on by default";
    EXPECT_TRUE(platform().instanceChannel.isPrimary());
    // The test set no value for this key, so its presence shows that saveAllSettings writes
    // defaults as well as changed settings.
    EXPECT_TRUE(domain().contains(QStringLiteral("controlEscapeActions"))) << "every setting saved";
    EXPECT_TRUE(sim.processScheduling.activityHeld) << "method two is on by default";
    EXPECT_EQ(sim.processScheduling.foregroundRoleRequests, 1);
    EXPECT_EQ(ended, 0);
}

TEST_F(CompositionTest, OpeningTheStartMenuReadsWhetherTheTrashHoldsAnything)
{
    // The answer is in place before the start, so the script finds it whenever it is run. Its
    // output "3" stands for three things in the trash, which the model keeps just as a yes or no.
    sim.scripting.answer(
        tracking::ScriptActions::trashCountScript, { .succeeded = true, .output = u"3"_s, .error = {} });
    start();
    ASSERT_NE(composition->parts(), nullptr);
    // False after the start-up, so the later true must come from opening the menu.
    EXPECT_FALSE(model().trashHasContents());
    composition->parts()->panels.startMenu.showStartMenu(QRect(0, 766, 40, 34));
    // The script runs on a queue of its own thread.
    for (int i = 0; i < 2000 && !model().trashHasContents(); ++i) {
        // The result comes back from another thread to this one's event loop, so events have to be
        // processed here. The short sleep gives the worker time, and the limit of 2000 rounds
        // turns a result that never comes into a failure instead of a hang.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    EXPECT_TRUE(model().trashHasContents());
}

// The running program hosts the Find Anything field and its results in the Start Menu's list
// column: typing chooses the Search list, and a result opens its application.
TEST_F(CompositionTest, TheStartMenuFindsAnInstalledApplicationAsTheUserTypes)
{
    // Two applications are listed though one matches "xterm", so waiting for exactly one row also
    // shows that the editor was filtered out.
    sim.installedApplications.applications = { { u"/apps/xterm.desktop"_s, u"XTerm"_s },
        { u"/apps/org.example.editor.desktop"_s, u"Editor"_s } };
    sim.desktop.installApplication(
        u"/apps/xterm.desktop"_s, sim::SimApplication { .bundleIdentifier = u"xterm"_s, .name = u"XTerm"_s });
    start();
    ASSERT_NE(composition->parts(), nullptr);
    composition->parts()->panels.startMenu.showStartMenu(QRect(0, 766, 40, 34));
    startmenu::FindAnythingField* field = nullptr;
    startmenu::SearchResultsList* results = nullptr;
    // The field and the list are searched for below every top-level widget, because the menu is a
    // window of its own. The first match of each is kept.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!field)
            field = top->findChild<startmenu::FindAnythingField*>();
        if (!results)
            results = top->findChild<startmenu::SearchResultsList*>();
    }
    ASSERT_NE(field, nullptr);
    ASSERT_NE(results, nullptr);

    // Sends the characters one by one as key events, so the search is driven by the field's own
    // handling of typing rather than by setting its text.
    QTest::keyClicks(&field->lineEdit(), u"xterm"_s);
    // The catalogue is read aside at the first search; its rows follow when it is in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return results->rows().size() == 1u; }));
    // isVisibleTo asks whether the list would show along with its window, so the check does not
    // depend on that window being on the screen.
    EXPECT_TRUE(results->isVisibleTo(results->window()));
    // Empties the record of desktop actions, so that what is taken after the click was caused by
    // the click.
    sim.desktop.takeActions();
    results->rows().front()->click();
    EXPECT_TRUE(sim.desktop.takeActions().contains(u"open-application /apps/xterm.desktop"_s));
}

// A new light-mode colour reaches what was drawn with the old one: the Quickly Launch row at once,
// the task icons once the changes have settled.
TEST_F(CompositionTest, TheSettingsWindowShowsItsTabsAndItsPagesCloseIt)
{
    start();
    ASSERT_NE(composition->parts(), nullptr);
    app::CompositionParts& parts = *composition->parts();
    // A single call with a page's title is expected to show the window and select the Help tab;
    // the test does neither itself.
    composition->openHelp(u"Basic Use"_s);
    ASSERT_TRUE(model().settingsWindowVisible());
    // qobject_cast gives null for any other class, so the assertion below it checks the type of
    // the content as well as its presence.
    auto* frame = qobject_cast<settings::LaunchListView*>(parts.settingsWindow.settingsPanel.content());
    ASSERT_NE(frame, nullptr) << "the window holds the tab frame";
    EXPECT_EQ(parts.views.launchList.state().tab(), settings::LaunchListTab::help);
    ASSERT_NE(frame->currentPage(), nullptr);
    EXPECT_NE(qobject_cast<settings::HelpTab*>(frame->currentPage()), nullptr);

    // Its Close hides the window; without a window nothing is left to hide.
    auto* close = frame->currentPage()->findChild<QPushButton*>(u"tabCloseButton"_s);
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_FALSE(model().settingsWindowVisible());
    // Two outcomes are accepted: the panel is gone altogether, or it still exists and is hidden.
    // The first half also guards the call on the pointer.
    EXPECT_FALSE(parts.settingsWindow.settingsPanel.panel()
        && parts.settingsWindow.settingsPanel.panel()->isVisible());
}

// Every tab but macOS Tweaks has the page its subsystem declares, each under the window's header;
// the Settings tab holds the program's cards in their order, and each opens on its own rows.
TEST_F(CompositionTest, TheSettingsWindowHoldsThePagesAndCardsOfItsLists)
{
    using settings::LaunchListTab;
    start();
    app::CompositionParts& parts = *composition->parts();
    composition->showSettingsWindow();
    ASSERT_TRUE(model().settingsWindowVisible());
    auto* frame = qobject_cast<settings::LaunchListView*>(parts.settingsWindow.settingsPanel.content());
    ASSERT_NE(frame, nullptr);
    struct Case {
        LaunchListTab tab;
        const char* page; // the class of the page; none: the tab shows disabled
        // The page wears the window's tab header.
        bool header;
    };
    // A null page covers two cases that the loop treats differently. The tweaks tab has a disabled
    // button and is never selected; the packager tab is enabled and selected, but its page is
    // recognised by object name instead of class.
    const Case cases[] = {
        { LaunchListTab::all, "deze::settings::LaunchAllItemsView", false },
        { LaunchListTab::quicklyLaunch, "deze::launchers::QuicklyLaunchEditorView", true },
        { LaunchListTab::favorites, "deze::launchers::StartMenuFavoritesEditorView", true },
        { LaunchListTab::customCommands, "deze::startmenu::CustomCommandsManager", true },
        { LaunchListTab::settings, "deze::settings::SettingsTabView", false },
        { LaunchListTab::tweaks, nullptr, false },
        { LaunchListTab::homebrew, "deze::tools::DezeHomebrewView", true },
        { LaunchListTab::packager, nullptr, false },
        { LaunchListTab::help, "deze::settings::HelpTab", false },
        { LaunchListTab::appIcons, "deze::appearance::ApplicationWindowColorsView", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(settings::launchListTabTitle(c.tab).toStdString());
        ASSERT_NE(frame->tabButton(c.tab), nullptr);
        EXPECT_EQ(frame->tabButton(c.tab)->isEnabled(), c.tab != LaunchListTab::tweaks);
        if (c.tab == LaunchListTab::tweaks)
            continue;
        // The tab is chosen through the shared state, not by clicking its button. The frame has to
        // follow that state, and events are processed before its current page is read.
        parts.views.launchList.state().selectTab(c.tab);
        QApplication::processEvents();
        QWidget* page = frame->currentPage();
        ASSERT_NE(page, nullptr);
        if (c.tab == LaunchListTab::packager) {
            EXPECT_EQ(page->objectName(), u"packageEditorTab"_s);
            continue;
        }
        // Comparing the class name as text needs no header for each page. The meta-object reports
        // the name with its namespaces, so the table must spell them out.
        EXPECT_STREQ(page->metaObject()->className(), c.page);
        if (c.header) {
            EXPECT_NE(page->findChild<shell::TabHeader*>(), nullptr);
        }
    }

    parts.views.launchList.state().selectTab(LaunchListTab::settings);
    QApplication::processEvents();
    auto* tab = qobject_cast<settings::SettingsTabView*>(frame->currentPage());
    ASSERT_NE(tab, nullptr);
    // Reads the cards afresh at each call, since expanding the developer row changes the list: six
    // names before the click, eight after it.
    const auto names = [tab] {
        QStringList all;
        for (settings::CardFrame* card : tab->cards())
            all.append(card->objectName());
        return all;
    };
    const QStringList options { u"card.application"_s, u"card.taskbarOptions"_s, u"card.behaviorAnimation"_s,
        u"card.transparencyIconsColors"_s, u"card.notificationsBadges"_s, u"card.pivoSwitcherOptions"_s };
    EXPECT_EQ(names(), options);
    tab->developerRow().chevron().click();
    EXPECT_EQ(names(), (options + QStringList { u"card.developerExpert"_s, u"card.maintenance"_s }));

    // Each option card opens on its rows, with the controls the other folders make for it.
    settings::SettingsTabState& state = tab->state();
    // These flags are written straight into the state, which draws nothing by itself, so refresh()
    // has to follow before the bodies are looked at. The expert section has a field of its own and
    // is opened separately.
    for (const auto flag : { shell::SettingsCardFlag::taskbarOptions,
             shell::SettingsCardFlag::behaviorAnimation, shell::SettingsCardFlag::appearance,
             shell::SettingsCardFlag::notifications, shell::SettingsCardFlag::piVo })
        state.cardExpanded(flag) = true;
    state.expertSettingsExpanded = true;
    tab->refresh();
    // The cards are asked for again after the refresh instead of being kept from before. An empty
    // body would mean that a card opened without its rows.
    for (settings::CardFrame* card : tab->cards()) {
        SCOPED_TRACE(card->objectName().toStdString());
        ASSERT_NE(card->body(), nullptr);
        EXPECT_FALSE(card->body()->findChildren<QWidget*>().isEmpty());
    }
    // One control from each of several subsystems is looked for, which shows that their
    // contributions really reached the tab. findChild searches the whole tree below it, whichever
    // card holds the control.
    EXPECT_NE(tab->findChild<StacksGlyphWithoutLabelsToggle*>(), nullptr);
    EXPECT_NE(tab->findChild<TiltIconsControl*>(), nullptr);
    EXPECT_NE(tab->findChild<switcher::PivoViewControls*>(), nullptr);
    EXPECT_NE(tab->findChild<panels::TaskbarCPUConservationSetting*>(), nullptr);
}

// The Commands tab has its page: the manager of the saved commands, built anew once a flow
// asked for it (a new submenu named in its dialog), and its Close hides the window.
TEST_F(CompositionTest, TheCommandsTabManagesTheSavedCommands)
{
    start();
    app::CompositionParts& parts = *composition->parts();
    composition->showSettingsTab(shell::LaunchListTab::customCommands);
    ASSERT_TRUE(model().settingsWindowVisible());
    auto* frame = qobject_cast<settings::LaunchListView*>(parts.settingsWindow.settingsPanel.content());
    ASSERT_NE(frame, nullptr);
    auto* tab = frame->tabButton(settings::LaunchListTab::customCommands);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->isEnabled());
    auto* page = qobject_cast<startmenu::CustomCommandsManager*>(frame->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->commands().size(), 4) << "the first start's entries";

    // Queued before the click because the click itself raises the dialog. The text plays the name
    // typed into it.
    alerts.answer(shell::AlertAnswer { .response = shell::alertFirstButton, .text = u"Tools"_s });
    page->findChild<QPushButton*>(u"customCommandsNewSubmenu"_s)->click();
    // The page is replaced on a later turn, so the clock runs first and then the deferred
    // deletions are sent by hand, as no event loop is running to do it. From here on `page` may
    // point to a deleted widget, which is why the current page is fetched again.
    sim.clock.runDue();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* rebuilt = qobject_cast<startmenu::CustomCommandsManager*>(frame->currentPage());
    ASSERT_NE(rebuilt, nullptr);
    // Four entries from the first start and the new submenu make five, with the new one at the
    // end.
    ASSERT_EQ(rebuilt->commands().size(), 5);
    EXPECT_EQ(rebuilt->commands().back().name, u"Tools"_s);

    rebuilt->findChild<QPushButton*>(u"tabCloseButton"_s)->click();
    EXPECT_FALSE(model().settingsWindowVisible());
}

// Every way to a tab takes the one request: the Start Menu goes, the tab is selected, the window
// shows; the Homebrew tab reads its tool checks again each time it is asked for.
TEST_F(CompositionTest, ATabRequestHidesTheStartMenuSelectsTheTabAndShowsTheWindow)
{
    start();
    app::CompositionParts& parts = *composition->parts();
    // The starting value does not matter, so it is noted and the rest is counted from it: +1 after
    // the first request for Homebrew, still +1 after another tab, +2 after the second request.
    const qint64 revision = parts.packages.homebrew.statusRevision();
    parts.panels.startMenu.showStartMenu(QRect(0, 766, 40, 34));
    ASSERT_TRUE(parts.panels.startMenu.isVisible());
    composition->showSettingsTab(shell::LaunchListTab::homebrew);
    // Gives the menu two simulated seconds to go away before it is checked.
    advance(2);
    EXPECT_FALSE(parts.panels.startMenu.isVisible());
    EXPECT_EQ(parts.views.launchList.state().tab(), settings::LaunchListTab::homebrew);
    EXPECT_TRUE(model().settingsWindowVisible());
    EXPECT_EQ(parts.packages.homebrew.statusRevision(), revision + 1);

    composition->showSettingsTab(shell::LaunchListTab::quicklyLaunch);
    EXPECT_EQ(parts.views.launchList.state().tab(), settings::LaunchListTab::quicklyLaunch);
    EXPECT_EQ(parts.packages.homebrew.statusRevision(), revision + 1) << "only its own tab reads them again";
    composition->showSettingsTab(shell::LaunchListTab::homebrew);
    EXPECT_EQ(parts.packages.homebrew.statusRevision(), revision + 2);
}

TEST_F(CompositionTest, AFavoriteThatStandsForAQuicklyLaunchFolderPopsUpItsMenu)
{
    start();
    ASSERT_NE(composition->parts(), nullptr);
    app::CompositionParts& parts = *composition->parts();
    auto& folders = parts.desktop.launchers.folders();
    const auto folder = folders.createQuicklyLaunchFolder(u"Tools"_s);
    // The new folder's identifier comes back as a value that may be missing, so it is checked
    // before being read.
    ASSERT_TRUE(folder);
    folders.moveQuicklyLaunchItems({ u"finder"_s }, *folder);
    // The favorite is tied to the folder twice: its id is the folder's identifier with "ql:" in
    // front, and its value is the bare identifier. The kind marks it as a Quickly Launch favorite.
    parts.desktop.launchers.runner().openStartFavorite(StartFavorite { .id = u"ql:"_s + *folder,
        .name = u"Tools"_s,
        .kind = u"quicklyLaunch"_s,
        .value = *folder,
        .bundleIdentifier = std::nullopt,
        .parentID = std::nullopt,
        .order = std::nullopt });
    // The menu can be examined here because opening the favorite returns while the menu is up; a
    // call that waited for a choice would block the test.
    QMenu* menu = parts.desktop.folderMenu.openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    // The action's data carries the identifier of the item that was moved into the folder, which
    // does not depend on the text shown.
    EXPECT_EQ(menu->actions().front()->data().toString(), u"finder"_s);
}

TEST_F(CompositionTest, ALightModeChangeDropsThePreparedImagesAndRedrawsTheIconsOnceSettled)
{
    start();
    auto& items = composition->parts()->desktop.launchers.items();
    auto& icons = composition->parts()->core.tracking.appIcons();
    // A plain, nearly colourless square, which the tinting accepts as a glyph: the entry made from
    // it has a mask. Without that first tint there would be nothing prepared for the change to
    // drop.
    QImage grey(16, 16, QImage::Format_ARGB32);
    grey.fill(QColor(150, 150, 155));
    ASSERT_TRUE(icons.customIcons().glyphTint().entry(grey).mask) << "a glyph was tinted once";
    (void)items.cachedQuicklyLaunchItems();
    // No application has this identifier, so nothing would store the image again by itself. Its
    // absence later shows that the stored icons were dropped.
    icons.store(u"marker"_s, grey);

    model().set(setting::useLightColorMode, true);
    // Checked before the clock moves, so the Quickly Launch items must be dropped within the
    // setting change itself.
    EXPECT_FALSE(items.hasCachedItems());
    // Brackets the delay: the icons are still stored after 0.3 seconds and gone after 0.4, so the
    // redraw falls between the two.
    advance(0.3);
    EXPECT_TRUE(icons.cached(u"marker"_s)) << "not yet";
    advance(0.1);
    EXPECT_FALSE(icons.cached(u"marker"_s)) << "the application icons were drawn again";
}

// What the program logs at its default level is for a user and a bug report: the windows' titles
// the bar shows are the user's own and stay out of it, and a status pop-up that opens on hover
// (it takes no focus) is not asked to take the focus, which Qt would refuse with a warning.
TEST_F(CompositionTest, TheDefaultLogNamesNoWindowAndAHoverPopUpWarnsOfNothing)
{
    // Made before the start so that lines logged during the launch are recorded too.
    test::RecordedLog log;
    // The power source is set before the start, as the test later needs a visible battery
    // indicator to hover over.
    sim.power.setSources({ { 45.0, 100.0, false, platform::acPowerState } });
    start();
    model().set(setting::mediaSliderDisplay, u"Taskbar"_s);
    sim.desktop.addWindow(
        sim.desktop.addApplication(u"org.example.mail"_s, u"Mail"_s).pid, u"Inbox of Ada Lovelace"_s);
    sim.desktop.addWindow(
        sim.desktop.addApplication(u"org.example.editor"_s, u"Editor"_s).pid, u"Re: the engine's notes"_s);
    advance(5);
    QCoreApplication::processEvents();

    taskbar::BatteryIndicatorView* battery = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (!battery && top->isVisible())
            battery = top->findChild<taskbar::BatteryIndicatorView*>();
    ASSERT_NE(battery, nullptr);
    // The event is sent straight to the indicator, so no real pointer has to move. The simulated
    // second that follows lets the delay of the hover pass.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(battery, &enter);
    advance(1);
    QCoreApplication::processEvents();
    ASSERT_NE(battery->popover(), nullptr);
    EXPECT_TRUE(battery->popover()->isVisible());

    // The second title is searched for without its "Re: " prefix, so a line that logged just a
    // part of it would be found as well.
    for (const QString& title : { u"Inbox of Ada Lovelace"_s, u"the engine's notes"_s })
        EXPECT_EQ(log.linesWith(title), QStringList {}) << title.toStdString();
    // This is the call Qt names in its warning when a window that takes no focus is asked to
    // become active.
    EXPECT_EQ(log.linesWith(u"requestActivate"_s), QStringList {});
    // Keeps the checks above from passing for nothing: if the windows had never reached the model,
    // their titles would be missing from the log anyway.
    EXPECT_EQ(model().runningApps().size(), 2) << "the bar had both windows to show";
}

TEST_F(CompositionTest, UnregisterLoginModeRemovesTheLoginItemAndQuitsBeforeAnythingElse)
{
    sim.loginItems.setRegistered(true);
    // One record is the package type in mixed case, the other an unrelated type. Just the first
    // may go, so the match has to ignore case and leave other records alone.
    sim.fileTypes.records = { u"Application/X-QPAK"_s, u"text/plain"_s };
    (void)sim.defaults.domain(u"com.dezesoftware.deze"_s)
        .setValue(u"registeredDezeBundlePath"_s, u"/x/Deze.app"_s);
    app::CommandLine commandLine;
    commandLine.unregisterLogin = true;
    start(commandLine);

    EXPECT_FALSE(sim.loginItems.isRegistered());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(composition->unregisterLoginMode());
    EXPECT_EQ(composition->model(), nullptr) << "no model, so no settings are touched";
    // The whole trace is compared, so the mode may neither create a model nor take any step of the
    // ordinary start or teardown.
    EXPECT_EQ(trace(),
        (QStringList { "setAccessibilityMessagingTimeout", "applyHeavyLoadProcessSettings",
            "unregisterLoginItem", "resetAutomationGrants", "removeQPAKHandlerRecords", "endApplication" }));
    EXPECT_EQ(sim.fileTypes.records, QStringList { u"text/plain"_s })
        << "the package handler records went too";
    EXPECT_EQ(sim.fileTypes.unregistered, QStringList { sim.processes.ownExecutable() });
    EXPECT_FALSE(sim.defaults.domain(u"com.dezesoftware.deze"_s).value(u"registeredDezeBundlePath"_s));
    EXPECT_TRUE(sim.hotKeys.registered().empty());
    EXPECT_FALSE(platform().instanceChannel.isPrimary());
    // The Automation grants were asked to be reset, and nothing but that tool was run.
    QStringList runs;
    for (const auto& request : sim.processes.requests())
        runs.append(request.program + u' ' + request.arguments.join(u' '));
    // Two checks complete each other: this one demands that the reset was run, and the loop below
    // it fails for any program or service other than that.
    EXPECT_TRUE(runs.contains(u"/usr/bin/tccutil reset AppleEvents com.dezesoftware.deze"_s))
        << runs.join(u'\n').toStdString();
    for (const QString& run : runs)
        EXPECT_TRUE(run.startsWith(u"/usr/bin/tccutil reset AppleEvents "_s)) << run.toStdString();
    EXPECT_TRUE(sim.processes.detached().empty()) << "nothing else was started";

    // The loop's end tears nothing down: nothing was started.
    composition->finish();
    // Still the six steps listed above, so finish() added none.
    EXPECT_EQ(trace().size(), 6);
}

TEST_F(CompositionTest, QuitTearsDownInReverseAndFlushesPendingWrites)
{
    start();
    // Lets the queued installation step run first. Otherwise it could still join the trace after
    // its size has been noted and be mistaken for a part of the quit.
    sim.clock.runDue();
    const auto before = trace().size();
    // What the store has written, not what it holds in memory.
    const auto saved = [this] {
        // Reads stored() instead of value(), because a value waiting to be saved would already
        // show in memory and hide a missing flush.
        return sim.defaults.domain(QStringLiteral("com.dezesoftware.deze"))
            .stored()
            .value(QStringLiteral("controlEscapeActions"));
    };
    ASSERT_TRUE(model().set(setting::controlEscapeActions, QStringLiteral("Deze Taskbar Only")));
    // Guards the later check: had the change been written at once, finding it after the quit would
    // say nothing about flushPendingWrites.
    ASSERT_NE(saved(), QStringLiteral("Deze Taskbar Only")) << "the save waits for the next turn";

    composition->quit();
    EXPECT_EQ(traceSince(before), quitSteps);
    EXPECT_EQ(saved(), QStringLiteral("Deze Taskbar Only"));
    EXPECT_TRUE(sim.hotKeys.registered().empty());
    EXPECT_FALSE(platform().instanceChannel.isPrimary());
    EXPECT_EQ(composition->parts(), nullptr) << "every component and view is gone";
    EXPECT_NE(composition->model(), nullptr) << "the model outlives what works on it";
    EXPECT_EQ(ended, 1);

    // Once only, however the quit arrives again.
    composition->quit();
    // Plays the end of the event loop that normally follows a quit. Neither the second quit nor
    // this call may add a step or end the application again.
    composition->finish();
    EXPECT_EQ(traceSince(before).size(), quitSteps.size());
    EXPECT_EQ(ended, 1);
}

// A quit asked for from inside a window's own loop (a termination signal while an alert or the
// installer window is up) leaves what runs that window in place until its loop has given back;
// the teardown comes once the program's loop has ended.
TEST_F(CompositionTest, AQuitFromInsideAWindowsLoopTearsDownOnlyOnceTheLoopsHaveEnded)
{
    start();
    const qsizetype before = trace().size();
    bool partsWhileInside = false;
    bool partsAfterTheWindow = false;
    QEventLoop program;
    // Two nested loops: the outer one stands for the program's, the inner one for that of an alert
    // or a window. Each timer fires as soon as its loop runs, so the quit arrives two loops deep.
    QTimer::singleShot(0, &program, [&] {
        QEventLoop window;
        QTimer::singleShot(0, &window, [&] {
            composition->quit();
            partsWhileInside = composition->parts() != nullptr;
            window.quit();
        });
        window.exec();
        // Read once the inner loop has returned but while the outer one still runs, so the parts
        // must survive until the program's loop is over too.
        partsAfterTheWindow = composition->parts() != nullptr;
        program.quit();
    });
    program.exec();
    EXPECT_TRUE(partsWhileInside);
    EXPECT_TRUE(partsAfterTheWindow);
    EXPECT_TRUE(composition->isEnding());
    EXPECT_EQ(ended, 1) << "the loops were told to end";

    // With both loops over, finish() carries out the postponed teardown. The trace since the note
    // then holds exactly the quit steps, so none of them ran early or twice.
    composition->finish();
    EXPECT_EQ(composition->parts(), nullptr);
    EXPECT_EQ(trace().mid(before), quitSteps);
}

TEST_F(CompositionTest, QuittingEndsTheDisplayHold)
{
    start();
    sim.clock.runDue();
    ASSERT_NE(composition->parts(), nullptr);
    composition->parts()->desktop.displayAwake.begin(std::nullopt);
    // Confirms that a hold exists, so that the empty list after the quit means it was released.
    ASSERT_TRUE(sim.displayAwake.held.size() == 1);
    composition->quit();
    EXPECT_TRUE(sim.displayAwake.held.isEmpty());
    // One release for one hold: ending the session twice during the teardown would count 2.
    EXPECT_EQ(sim.displayAwake.releases.size(), 1);
}

TEST_F(CompositionTest, WhatTheStartUpFreedGoesBackToTheSystemOnceItsFirstRefreshesSettled)
{
    // Releases are counted from here, so whatever the fixture did before the start does not
    // matter.
    const int before = sim.processScheduling.freedMemoryReleases;
    start();
    sim.clock.runDue();
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, before);
    EXPECT_EQ(sim.processScheduling.startUpCodeReleases, 0);
    // What the first windows drew their icon into.
    QPixmap drawn(64, 64);
    drawn.fill(Qt::red);
    const QString key = u"drawn at start"_s;
    ASSERT_TRUE(QPixmapCache::insert(key, drawn));
    // A size the first windows measured a text at: any font of that size shares its engine while
    // Qt's font cache keeps it.
    const auto measuredAt = [] {
        QFont font;
        font.setPixelSize(23);
        return QRawFont::fromFont(font);
    };
    // Two raw fonts are equal when they share one font engine. Keeping this one alive holds the
    // old engine, so after the release a newly made font of size 23 has to differ from it; the
    // assertion below shows that they were shared before.
    const QRawFont measured = measuredAt();
    ASSERT_TRUE(measured == measuredAt());
    sim.clock.advanceSeconds(app::Composition::startUpHeapReleaseSeconds);
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, before + 1);
    EXPECT_EQ(sim.processScheduling.startUpCodeReleases, 1) << "the code only the start ran goes too";
    EXPECT_FALSE(QPixmapCache::find(key, &drawn)) << "the pixmap cache goes back with the rest";
    EXPECT_FALSE(measured == measuredAt()) << "so do the font engines the cache alone held";
    // A further minute must leave both counters alone, which rules out a repeating timer.
    sim.clock.advanceSeconds(60);
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, before + 1) << "once, not on a timer";
    EXPECT_EQ(sim.processScheduling.startUpCodeReleases, 1);
}

// Opening or closing many windows brings back the code and the font faces the start-up let go;
// they go again once the bursts are over, not after each window, and not while windows keep
// coming.
TEST_F(CompositionTest, WhatABurstOfWindowsBroughtBackGoesOnceTheWindowListHasRested)
{
    start();
    sim.clock.runDue();
    // Gets the release that follows the start out of the way, so the counts below begin at 1 and
    // each later step is due to windows.
    advance(app::Composition::startUpHeapReleaseSeconds);
    ASSERT_EQ(sim.processScheduling.startUpCodeReleases, 1);
    const auto releases = [this] { return sim.processScheduling.startUpCodeReleases; };
    // The model's list has an entry for each window here, not for each application: three windows
    // of one terminal count as 3.
    const auto windows = [this] { return model().runningApps().size(); };
    // The window list reaches the model through queued refreshes.
    const auto pass = [this](double seconds) {
        // Moves in quarter seconds and processes events after each. One long step would let the
        // clock pass the rest period while the refreshes still waited in the queue. 0.25 has an
        // exact binary form, so pass(1) makes exactly four steps.
        for (double t = 0; t < seconds; t += 0.25) {
            advance(0.25);
            QCoreApplication::processEvents();
        }
    };
    const std::int32_t pid = sim.desktop.addApplication(u"org.example.terminal"_s, u"Terminal"_s).pid;

    // A few windows are what any hour brings.
    for (int i = 0; i < 3; ++i)
        sim.desktop.addWindow(pid, u"few %1"_s.arg(i));
    // Three times the rest period, so that a release wrongly started by three windows would have
    // had time to show.
    pass(app::Composition::restReleaseSeconds * 3);
    ASSERT_EQ(windows(), 3);
    EXPECT_EQ(releases(), 1) << "fewer windows than a burst";

    // A burst, one window a second: the list never rests until the last.
    std::vector<std::uint32_t> burst;
    // Five windows more than the threshold, so the burst passes it with a margin and keeps going.
    // The count must stay at 1 even after the threshold is crossed, because each new window starts
    // the rest again.
    for (qsizetype i = 0; i < app::Composition::restReleaseWindows + 5; ++i) {
        // The window numbers are kept so that the same windows can be closed later.
        burst.push_back(sim.desktop.addWindow(pid, u"burst %1"_s.arg(i)).number);
        pass(1);
        EXPECT_EQ(releases(), 1) << "while windows still come, at window " << i;
    }
    pass(app::Composition::restReleaseSeconds);
    // All windows are in the model: the three from before and those of the burst.
    ASSERT_EQ(windows(), 3 + qsizetype(burst.size()));
    EXPECT_EQ(releases(), 2) << "once the list has rested";
    pass(60);
    EXPECT_EQ(releases(), 2) << "once per burst, not on a timer";

    // Closing them is a burst too.
    for (std::uint32_t window : burst)
        sim.desktop.closeWindow(window);
    pass(app::Composition::restReleaseSeconds * 3);
    // Back to the first three. Closing as many windows as the burst opened counts as a burst of
    // its own and brings the third release.
    ASSERT_EQ(windows(), 3);
    EXPECT_EQ(releases(), 3);
}

TEST_F(CompositionTest, TheMagnifierFollowsTheMethodAndTheTrackingAsksItForUpdates)
{
    start();
    model().set(setting::taskbarMagnificationMode, u"Swell"_s);
    sim.clock.runDue();
    ASSERT_NE(composition->parts(), nullptr);
    TaskbarSwellCoordinator* swell = &composition->parts()->views.swell;
    EXPECT_TRUE(swell->magnificationEnabled());
    // The clock is not moved after this change, so the coordinator has to switch off and stop
    // monitoring within the change itself.
    model().set(setting::taskbarMagnificationMode, u"None"_s);
    EXPECT_FALSE(swell->magnificationEnabled());
    EXPECT_FALSE(swell->isMonitoring());
    // Tracking's requests for an update reach the coordinator (the connection is there to undo).
    EXPECT_TRUE(QObject::disconnect(&composition->parts()->core.tracking,
        &tracking::Tracking::swellUpdateRequested, swell, &TaskbarSwellCoordinator::scheduleUpdate));
}

TEST_F(CompositionTest, QuitRequestsFromTheComponentsAndOtherInstancesTakeTheSamePath)
{
    start();
    // The first button confirms the quit question that tracking raises on the next line.
    alerts.answer(shell::alertFirstButton);
    composition->parts()->core.tracking.confirmQuit();
    EXPECT_EQ(ended, 1) << "tracking's quit question";
    // Just the tail of the trace is compared, because the start-up steps come before it.
    EXPECT_EQ(trace().mid(trace().size() - quitSteps.size()), quitSteps);

    // The first composition is destroyed before the second is made, so the two never exist side by
    // side, and the counter starts again at 0.
    composition.reset();
    ended = 0;
    start();
    // A second channel on the same bus with the same identifier plays another instance. Its
    // request is answered when the clock runs, not during the call.
    sim::SimInstanceChannel second(sim.instanceBus, QStringLiteral("com.dezesoftware.deze"));
    ASSERT_TRUE(second.requestQuit());
    sim.clock.runDue();
    EXPECT_EQ(ended, 1) << "a later instance's quit request";
    EXPECT_TRUE(trace().contains("stopModel"));
}

TEST_F(CompositionTest, PackagesHandedToARunningInstanceEndTheStartUpBeforeTheComponents)
{
    sim::SimInstanceChannel running(sim.instanceBus, QStringLiteral("com.dezesoftware.deze"));
    // The role is taken before the composition starts, which makes the composition the later
    // instance.
    ASSERT_TRUE(running.becomePrimary());
    app::CommandLine commandLine;
    // A file is really written and its full path given, since the parsed command line is filled in
    // by hand here.
    commandLine.packagePaths = { home.writeFile(QStringLiteral("pack.qpak"), "PK") };
    start(commandLine);
    EXPECT_EQ(ended, 1);
    // Everything after packageHandOver must be the teardown. ensureSingleInstance does not appear,
    // so the user is not asked about the running instance when the packages could be handed to it.
    EXPECT_EQ(trace().mid(trace().indexOf("packageHandOver") + 1), quitSteps);
    EXPECT_EQ(composition->parts(), nullptr) << "nothing was built";
    EXPECT_TRUE(sim.hotKeys.registered().empty());

    composition->finish();
    EXPECT_EQ(ended, 1);
}

TEST_F(CompositionTest, ASecondInstanceThatIsCancelledQuitsBeforeItsPanelsAndHotKeys)
{
    sim::SimInstanceChannel running(sim.instanceBus, QStringLiteral("com.dezesoftware.deze"), 5151);
    ASSERT_TRUE(running.becomePrimary());
    // The second button cancels the question about the instance that is already running.
    alerts.answer(shell::alertSecondButton);
    start();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, QStringLiteral("🏃 Deze is already running."));
    EXPECT_EQ(ended, 1);
    // The start-up stops right at the question: the next steps in the trace are those of the quit,
    // with nothing of build or registerGlobalHotKeys between them.
    EXPECT_EQ(trace().mid(trace().indexOf("ensureSingleInstance") + 1), quitSteps);
    EXPECT_EQ(composition->parts(), nullptr);
    EXPECT_TRUE(sim.hotKeys.registered().empty()) << "the running instance keeps its keys";
    EXPECT_TRUE(running.isPrimary());
}

TEST_F(CompositionTest, ASecondInstanceThatReplacesTheRunningOneStartsOnceItIsGone)
{
    sim::SimInstanceChannel running(sim.instanceBus, QStringLiteral("com.dezesoftware.deze"), 5151);
    ASSERT_TRUE(running.becomePrimary());
    // The running instance exists twice in the simulation, as a holder of the channel and as a
    // process with the same identifier, 5151. On the quit request it gives up both, as a real
    // program would when it ends.
    sim.processes.addProcess(5151);
    QObject::connect(&running, &platform::InstanceChannel::quitRequested, &running, [&] {
        running.resign();
        sim.processes.endProcess(5151);
    });
    alerts.answer(shell::alertFirstButton);
    start();
    // start() has returned while the launch is paused, so the rest of the steps must be continued
    // from the clock. A tenth of a second is enough for it to notice that the other is gone.
    EXPECT_EQ(trace().last(), "ensureSingleInstance") << "waits for the running one to go";
    EXPECT_EQ(composition->parts(), nullptr);
    advance(0.1);
    EXPECT_EQ(trace().last(), "completeInstallation");
    EXPECT_NE(composition->parts(), nullptr);
    EXPECT_TRUE(sim.hotKeys.isRegistered(controlEscape));
    EXPECT_TRUE(platform().instanceChannel.isPrimary());
    EXPECT_EQ(ended, 0);
}

TEST_F(CompositionTest, AnUnwritablePreferencesFileIsRepairedBeforeTheModelReadsItsSettings)
{
    const QString folder = platform().paths.preferences();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/com.dezesoftware.deze.plist");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<plist/>");
    }
    // Takes away the owner's right to write. The file was opened in a block of its own above, so
    // it is closed and its text written before this happens.
    ASSERT_TRUE(QFile::setPermissions(
        file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    (void)domain().setValue(QStringLiteral("groupingMode"), QStringLiteral("never"));
    (void)domain().setValue(QStringLiteral("didSeedDefaultAppColors"), true);
    // The domain now holds "never" and a mark that the colours were seeded. The repair has to drop
    // both: the model then reads its default, "always", and without the mark the colours are
    // seeded again.
    start();
    EXPECT_EQ(model().groupingMode(), QStringLiteral("always")) << "the model starts from its defaults";
    EXPECT_EQ(domain().stringValue(QStringLiteral("groupingMode")), QStringLiteral("always"))
        << "and the start-up stores them";
    EXPECT_TRUE(domain().contains(QStringLiteral("defaultAppColors")))
        << "the appearance defaults are seeded again";
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown[0].alert.informativeText.contains(QStringLiteral("was not writable")));

    // A writable file is left as it is.
    composition.reset();
    alerts.shown.clear();
    // The counterpart: with the owner's write right in place, the stored "never" must survive the
    // start.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    (void)domain().setValue(QStringLiteral("groupingMode"), QStringLiteral("never"));
    start();
    EXPECT_EQ(model().groupingMode(), QStringLiteral("never"));
}

TEST_F(CompositionTest, ControlEscapeShowsTheTaskbarAndHoldsItOpen)
{
    start();
    composition->parts()->panels.taskbar.hideTaskbarPanels();
    // Makes sure the taskbar is hidden first, so that the key press has something to change.
    ASSERT_TRUE(model().taskbarIsHidden());
    ASSERT_TRUE(sim.hotKeys.press(controlEscape));
    sim.clock.runDue();
    EXPECT_FALSE(model().taskbarIsHidden());
}

TEST_F(CompositionTest, ControlEscapeClosesAShownSwitcherAndDoesNothingElse)
{
    start();
    // Reports Control as held down, as it would be when a user presses these combinations.
    sim.hotKeys.setModifierFlags(platform::keys::ControlFlag);
    ASSERT_TRUE(sim.hotKeys.press({ Qt::Key_Tab, Qt::ControlModifier }));
    sim.clock.runDue();
    ASSERT_TRUE(composition->parts()->panels.switcher.isVisible());
    // Hidden so that the ordinary effect of Control-Escape would be visible. If the key closed the
    // switcher and also did its usual work, the taskbar would come back.
    composition->parts()->panels.taskbar.hideTaskbarPanels();
    ASSERT_TRUE(sim.hotKeys.press(controlEscape));
    sim.clock.runDue();
    EXPECT_FALSE(composition->parts()->panels.switcher.isVisible());
    EXPECT_TRUE(model().taskbarIsHidden()) << "the taskbar stays as it was";
}

TEST_F(CompositionTest, AManualRestartRequestClosesPanelsAndAsks)
{
    start();
    sim.clock.runDue();
    // An open modal that the restart request has to close before it asks its question.
    const QUuid open = modals.present(QStringLiteral("Open"), new QWidget, QSize(200, 100));
    alerts.answer(shell::alertSecondButton); // Cancel
    model().notificationCenter().post(notification::manualRestartRequested);
    // Posting returns before anything is shown; the question waits for the clock's next turn.
    EXPECT_TRUE(alerts.shown.empty()) << "answered on a later turn";
    sim.clock.runDue();
    EXPECT_FALSE(modals.isOpen(open));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, QStringLiteral("Restart Deze?"));
    // The question was cancelled, so the program goes on running.
    EXPECT_EQ(ended, 0);
}

TEST_F(CompositionTest, AGrantedPermissionOffersARestartThatSavesAndQuits)
{
    start();
    sim.clock.runDue();
    // A setting changed right before the restart, to be found in the store afterwards although no
    // time is given for an ordinary save.
    model().set(setting::controlEscapeActions, QStringLiteral("MacOS Dock Only"));
    alerts.answer(shell::alertFirstButton);
    model().notificationCenter().post(notification::accessibilityGrantedRestartRequested);
    sim.clock.runDue();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, QStringLiteral("Restart Deze?"));
    // Exactly one process is started apart from this one. The backup and the time stamp checked
    // below have to be stored by then, as the next start works from what is in the domain.
    ASSERT_EQ(sim.processes.detached().size(), 1u);
    EXPECT_TRUE(domain().contains(QStringLiteral("restartWorkspaceBackup"))) << "the workspaces' backup";
    EXPECT_EQ(
        domain().stringValue(QStringLiteral("controlEscapeActions")), QStringLiteral("MacOS Dock Only"));
    EXPECT_TRUE(domain().contains(QStringLiteral("dezeIntentionalRestartTimestamp")));
    EXPECT_EQ(ended, 1) << "the old instance quits the ordinary way";
    EXPECT_TRUE(trace().contains("stopModel"));
}

TEST_F(CompositionTest, RuntimeIssuesOfTheComponentsAreLoggedAndThoseKeptArePosted)
{
    // The text lacks its closing brace and so is not valid JSON, which makes the workspaces report
    // that their backup cannot be restored.
    ASSERT_TRUE(
        domain().setValue(QStringLiteral("restartWorkspaceBackup"), QByteArray("{\"taskbarTables\": 7")));
    start();
    QFile log(composition->runtimeIssues().logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Workspace Backup Not Restored"))
        << "the workspaces' report, logged only";
    // The report from the start-up goes to the log without putting up an alert.
    EXPECT_TRUE(alerts.shown.empty());

    int notified = 0;
    // The observer is added after the start, so the count covers the one issue recorded below and
    // not the report about the backup.
    model().notificationCenter().observe(
        notification::runtimeIssueRecorded, &model(), [&notified] { ++notified; });
    composition->runtimeIssues().recordRuntimeIssue("Title", "Detail", false, true);
    EXPECT_EQ(notified, 1);
}

TEST_F(CompositionTest, APendingRuntimeIssueIsShownDuringStartUp)
{
    // Built but not started, so that the issue can be recorded ahead of the
    // reportPendingRuntimeIssue step, which is to show it.
    make();
    composition->runtimeIssues().recordRuntimeIssue("Earlier", "Kept for this start", false, true);
    composition->start();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, QStringLiteral("Deze Runtime Issue"));
    EXPECT_TRUE(alerts.shown[0].alert.informativeText.contains("Kept for this start"));
}

TEST_F(CompositionTest, AGoneCompositionLeavesNoKeysOrPanelsBehind)
{
    start();
    // Destroyed without a quit before it, so the destructor alone has to give the keys back.
    composition.reset();
    EXPECT_TRUE(sim.hotKeys.registered().empty());
    // A press reports whether a registered combination took it, so false here confirms the empty
    // list from the other side.
    EXPECT_FALSE(sim.hotKeys.press(controlEscape));
}

// A missing optional means the setting is not stored at all, which differs from a stored false: it
// leaves the default to decide.
struct HeavyLoadCase {
    std::optional<bool> methodOne;
    std::optional<bool> methodTwo;
    bool activity;
    bool foreground;
};

TEST_F(CompositionTest, HeavyLoadProcessStepsFollowTheMethodsAsTheModelReadsThem)
{
    // With nothing stored, method two works and method one does not. The activity is held when
    // either method is on. The foreground role is requested when method two is on without method
    // one, so the second and fifth rows expect the activity alone.
    const std::vector<HeavyLoadCase> cases {
        { std::nullopt, std::nullopt, true, true },
        { true, std::nullopt, true, false },
        { false, false, false, false },
        { false, true, true, true },
        { true, true, true, false },
    };
    for (const auto& c : cases) {
        auto& d = domain();
        // The domain is shared by all rows, so both keys are removed first; otherwise a missing
        // value would still find the one stored by the row before.
        d.remove(QStringLiteral("expertOptimizeHeavyLoads"));
        d.remove(QStringLiteral("expertHeavyLoadMethodTwo"));
        if (c.methodOne)
            (void)d.setValue(QStringLiteral("expertOptimizeHeavyLoads"), *c.methodOne);
        if (c.methodTwo)
            (void)d.setValue(QStringLiteral("expertHeavyLoadMethodTwo"), *c.methodTwo);
        // A new model for each row, so that it reads the domain as it stands now. The two static
        // functions work on the domain without a model and have to agree with it, since the
        // settings are applied before the model is created.
        AppModel readers(platform());
        EXPECT_EQ(app::HeavyLoadProcess::methodOneEffective(d), readers.heavyLoadOptimizationEnabled());
        EXPECT_EQ(app::HeavyLoadProcess::methodTwoEffective(d), readers.heavyLoadMethodTwoEnabled());

        // New for each row, so its counters start at zero.
        sim::SimProcessScheduling scheduling;
        app::HeavyLoadProcess process(scheduling);
        // Applied twice on purpose: the second call must find the activity already held and not
        // begin another, so the count stays at 1.
        process.applyHeavyLoadProcessSettings(d);
        process.applyHeavyLoadProcessSettings(d);
        EXPECT_EQ(scheduling.activityHeld, c.activity);
        EXPECT_EQ(scheduling.activitiesBegun, c.activity ? 1 : 0) << "never stacked";
        EXPECT_EQ(scheduling.foregroundRoleRequests > 0, c.foreground);
        // Turning both methods off has to end an activity that is held, and must do no harm when
        // none is, as in the third row.
        process.applyHeavyLoadProcessSettings(false, false);
        EXPECT_FALSE(scheduling.activityHeld);
    }
}

} // namespace
