/*
 * Starts the application on a simulated platform and checks the order of its start-up and quit,
 * its hot keys, taskbar actions, alerts and heavy-load settings. `steps` plays the other parts of
 * the program: it logs their calls and answers from fields the tests set. Work put off to a later
 * turn runs when a test calls `runDue` or `advance`. Many tests note the length of the log first
 * and compare what `callsSince` returns from there, which keeps the start-up calls out.
 */
#include "app/AppDelegate.h"
#include "RecordingSteps.h"
#include "app/Application.h"
#include "app/HeavyLoadProcess.h"
#include "app/RuntimeIssues.h"
#include "model/AppModel.h"
#include "support/Printers.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"

#include <gtest/gtest.h>

using namespace deze;

namespace {

const platform::KeyCombination controlEscape { Qt::Key_Escape, Qt::ControlModifier };
const platform::KeyCombination controlShiftEscape { Qt::Key_Escape, Qt::ControlModifier | Qt::ShiftModifier };

class AppDelegateTest : public test::SimFixture {
protected:
    test::ScriptedAlerts alerts;
    test::RecordingSteps steps;
    int ended = 0;
    int contentPanelsClosed = 0;
    // Declared last and so destroyed first: it holds pointers and callbacks to the members above.
    std::unique_ptr<app::Application> application;

    // Builds without starting, so a test can prepare something in between.
    void makeApplication(app::CommandLine commandLine = {})
    {
        app::Application::Options options;
        options.commandLine = std::move(commandLine);
        options.steps = &steps;
        options.targets = &steps;
        // Counts the requests to end, so a test can tell one quit from two and go on afterwards.
        options.endApplication = [this] { ++ended; };
        options.closeContentPanels = [this] { ++contentPanelsClosed; };
        application = std::make_unique<app::Application>(platform(), alerts, std::move(options));
    }
    void start(app::CommandLine commandLine = {})
    {
        makeApplication(std::move(commandLine));
        application->start();
    }
    app::AppDelegate& delegate() { return application->delegate(); }
    // Valid once the start-up has created the model; where it quits earlier, `delegate().model()`
    // is null and this must not be called.
    AppModel& model() { return *delegate().model(); }
    // The stored settings: written before the start to set up a case, read afterwards to see what
    // was saved.
    platform::DefaultsDomain& domain()
    {
        return sim.defaults.domain(QStringLiteral("com.dezesoftware.deze"));
    }
    // Hook calls after the last one named `after`.
    QStringList callsSince(qsizetype from) const { return steps.calls.mid(from); }
};

// Two logs are compared. The launch trace names the delegate's own steps too, such as
// `createModel` and `registerGlobalHotKeys`; the log in `steps` has just the calls that reached
// other parts, so it is shorter.
TEST_F(AppDelegateTest, LaunchRunsEveryStepInTheStartUpOrder)
{
    start();
    const QStringList expected {
        "setToolTipDelay",
        "setAccessibilityMessagingTimeout",
        "applyHeavyLoadProcessSettings",
        "createModel",
        "handleInstallationHandoff",
        "versionCheck",
        "accessoryActivationPolicy",
        "packageHandOver",
        "ensureSingleInstance",
        "installToApplications",
        "noteLoginItem",
        "seedAppearanceDefaults",
        "loadCustomIcons",
        "saveAllSettings",
        "checkInstallationState",
        "registerInstalledCopyWithLaunchServices",
        "registerPackageType",
        "rememberOriginalDockPosition",
        "applyInstallationPreset",
        "restartDockOnStartup",
        "registerNotificationObservers",
        "setToolsWindowModel",
        "createSettingsPanel",
        "createStartMenuPanel",
        "createSwitcher",
        "createTaskbarController",
        "installModelHandlers",
        "importQueuedPackages",
        "installEscapeKeyMonitors",
        "rebuildTaskbarPanels",
        "startModelObservers",
        "startSwitcher",
        "registerGlobalHotKeys",
        "reportPendingRuntimeIssue",
        "queueDeferredCompletion",
    };
    // The clock hasn't been run, so the trace ends with queueing the deferred completion, not with
    // its work.
    EXPECT_EQ(delegate().launchTrace(), expected);

    // The other parts were called in that order, and only those with nothing else in between.
    const QStringList hooks {
        "setAccessibilityMessagingTimeout(1)",
        "handleInstallationHandoff",
        "ensureSingleInstance",
        "installToApplications",
        "seedAppearanceDefaults",
        "loadCustomIcons",
        "checkInstallationState",
        "registerInstalledCopyWithLaunchServices",
        "registerPackageType",
        "applyInstallationPreset",
        "setToolsWindowModel",
        "createSettingsPanel",
        "createStartMenuPanel",
        "createSwitcher",
        "createTaskbarController",
        "installEscapeKeyMonitors",
        "rebuildTaskbarPanels",
        "startModelObservers",
        "startSwitcher",
    };
    // The whole list is compared, so an additional call fails the test as much as a missing one.
    EXPECT_EQ(steps.calls, hooks);

    // What the delegate's own steps leave behind.
    ASSERT_NE(delegate().model(), nullptr);
    EXPECT_TRUE(sim.hotKeys.isRegistered(controlEscape));
    EXPECT_TRUE(sim.hotKeys.isRegistered(controlShiftEscape));
    EXPECT_TRUE(platform().instanceChannel.isPrimary());
    EXPECT_TRUE(model().openPivoHandler && model().openCustomLaunchersHandler
        && model().runningApplicationsOptionsHandler);
    EXPECT_TRUE(sim.processScheduling.activityHeld) << "method two is on by default";
    EXPECT_EQ(sim.processScheduling.foregroundRoleRequests, 1);
    EXPECT_EQ(ended, 0);
}

// This mode is a short errand: it removes the login item and ends before a model, hot keys or the
// instance channel are set up.
TEST_F(AppDelegateTest, UnregisterLoginModeRemovesTheLoginItemAndQuitsBeforeAnythingElse)
{
    sim.loginItems.setRegistered(true);
    app::CommandLine commandLine;
    commandLine.unregisterLogin = true;
    start(commandLine);

    EXPECT_FALSE(sim.loginItems.isRegistered());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(delegate().commandLineUnregisterLoginMode());
    EXPECT_EQ(delegate().model(), nullptr) << "no model, so no settings are touched";
    EXPECT_EQ(steps.calls, (QStringList { "setAccessibilityMessagingTimeout(1)", "resetAutomationGrants" }));
    EXPECT_TRUE(sim.hotKeys.registered().empty());
    EXPECT_FALSE(platform().instanceChannel.isPrimary());

    // The loop's end tears nothing down: nothing was started.
    application->finish();
    // Still the two calls from the start.
    EXPECT_EQ(steps.calls.size(), 2);
}

TEST_F(AppDelegateTest, QuitTearsDownInOrderAndFlushesPendingWrites)
{
    start();
    // Runs the deferred completion now, so that its calls come before the noted position.
    sim.clock.runDue();
    const auto before = steps.calls.size();
    ASSERT_TRUE(model().set(setting::controlEscapeActions, QStringLiteral("Deze Taskbar Only")));
    // Shows that the value isn't stored yet. When it is found there after the quit, without a turn
    // of the clock, the final flush must have written it.
    ASSERT_NE(
        domain().stringValue(QStringLiteral("controlEscapeActions")), QStringLiteral("Deze Taskbar Only"))
        << "the save waits for the next turn";

    application->terminate();
    EXPECT_EQ(callsSince(before),
        (QStringList {
            "endDisplayAwakeAssertion", "removeObserversAndMonitors", "stopSwitcher", "stopModel" }));
    // The trace adds the delegate's own two steps to the four calls above. The hot keys go before
    // the switcher stops, and the flush comes last, after the model has stopped.
    EXPECT_EQ(delegate().launchTrace().mid(delegate().launchTrace().indexOf("endDisplayAwakeAssertion")),
        (QStringList { "endDisplayAwakeAssertion", "removeObserversAndMonitors", "unregisterHotKeys",
            "stopSwitcher", "stopModel", "flushPendingWrites" }));
    EXPECT_EQ(
        domain().stringValue(QStringLiteral("controlEscapeActions")), QStringLiteral("Deze Taskbar Only"));
    EXPECT_TRUE(sim.hotKeys.registered().empty());
    EXPECT_FALSE(platform().instanceChannel.isPrimary());
    EXPECT_EQ(ended, 1);

    // Once only, however the quit arrives again.
    application->terminate();
    application->finish();
    // The count is still four, so neither further call repeated the teardown.
    EXPECT_EQ(callsSince(before).size(), 4);
    EXPECT_EQ(ended, 1);
}

TEST_F(AppDelegateTest, AnotherInstanceAskingToQuitTakesTheSamePath)
{
    start();
    // A second channel with the same name on the same bus plays the other instance.
    sim::SimInstanceChannel second(sim.instanceBus, QStringLiteral("com.dezesoftware.deze"));
    ASSERT_TRUE(second.requestQuit());
    sim.clock.runDue();
    EXPECT_EQ(ended, 1);
    // The quit goes through the ordinary teardown, not just to the end of the application.
    EXPECT_TRUE(steps.calls.contains("stopModel"));
}

TEST_F(AppDelegateTest, PackagesHandedToARunningInstanceEndTheStartUp)
{
    sim::SimInstanceChannel running(sim.instanceBus, QStringLiteral("com.dezesoftware.deze"));
    // The other channel must be primary before the start, or there is no running instance to take
    // the packages.
    ASSERT_TRUE(running.becomePrimary());
    app::CommandLine commandLine;
    commandLine.packagePaths = { home.writeFile(QStringLiteral("pack.qpak"), "PK") };
    start(commandLine);
    EXPECT_EQ(ended, 1);
    // The hand-over comes before the single-instance check, so that check isn't reached either.
    EXPECT_FALSE(steps.calls.contains("ensureSingleInstance"));
    EXPECT_FALSE(steps.calls.contains("createTaskbarController"));
}

TEST_F(AppDelegateTest, PackagesWithNoRunningInstanceAreImportedAfterThePanelsExist)
{
    app::CommandLine commandLine;
    commandLine.packagePaths = { home.writeFile(QStringLiteral("pack.qpak"), "PK") };
    start(commandLine);
    EXPECT_EQ(steps.importedPackages, commandLine.packagePaths);
    const auto imported = steps.calls.indexOf("importPackages");
    // A missing import would give an index of -1 and fail here too.
    EXPECT_GT(imported, steps.calls.indexOf("createTaskbarController"));
    // `value` gives an empty string past the end, so a missing follow-up call fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(steps.calls.value(imported + 1), "reopenSettingsPanel");
}

TEST_F(AppDelegateTest, AFailedSingleInstanceCheckQuitsBeforeThePanels)
{
    // The hot keys are registered later than this check, so a refusal leaves none behind.
    steps.singleInstanceAnswer = false;
    start();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(steps.calls.contains("createSettingsPanel"));
    EXPECT_TRUE(sim.hotKeys.registered().empty());
}

// One value of the setting and the calls that pressing the keys must cause.
struct EscapeCase {
    const char* actions;
    QStringList calls;
};

TEST_F(AppDelegateTest, ControlEscapeDoesWhatItsSettingSays)
{
    // A value that isn't recognised, like the last row, behaves as "Taskbar + Start Menu". "MacOS
    // Dock Only" calls none of the recorded hooks, although the keys stay registered and the press
    // is accepted.
    const std::vector<EscapeCase> cases {
        { "Taskbar + Start Menu", { "showTaskbarPanels", "holdTaskbarOpenForInteraction", "showStartMenu" } },
        { "Taskbar + Menu + Dock",
            { "showTaskbarPanels", "holdTaskbarOpenForInteraction", "showStartMenu" } },
        { "Deze Taskbar Only", { "showTaskbarPanels", "holdTaskbarOpenForInteraction" } },
        { "MacOS Dock Only", {} },
        { "Taskbar + Dock Only", { "showTaskbarPanels", "holdTaskbarOpenForInteraction" } },
        { "something older", { "showTaskbarPanels", "holdTaskbarOpenForInteraction", "showStartMenu" } },
    };
    start();
    for (const auto& c : cases) {
        model().set(setting::controlEscapeActions, QString::fromLatin1(c.actions));
        // One application serves all the rows, so the position is noted again for each.
        const auto before = steps.calls.size();
        ASSERT_TRUE(sim.hotKeys.press(controlEscape));
        sim.clock.runDue();
        EXPECT_EQ(callsSince(before), c.calls) << c.actions;
    }
}

TEST_F(AppDelegateTest, ControlEscapeOnlyDismissesAVisibleSwitcher)
{
    start();
    // A visible switcher takes precedence: the press puts it away and the action in the setting
    // doesn't run.
    steps.switcherVisible = true;
    const auto before = steps.calls.size();
    sim.hotKeys.press(controlEscape);
    sim.clock.runDue();
    EXPECT_EQ(callsSince(before), QStringList { "dismissSwitcher" });
}

TEST_F(AppDelegateTest, ControlEscapeKeysFollowTheirSwitch)
{
    start();
    model().set(setting::controlEscapeHotKeysEnabled, false);
    // The change takes effect within `set`; no turn of the clock is needed.
    EXPECT_TRUE(sim.hotKeys.registered().empty());
    EXPECT_FALSE(sim.hotKeys.press(controlEscape));
    model().set(setting::controlEscapeHotKeysEnabled, true);
    EXPECT_TRUE(sim.hotKeys.isRegistered(controlEscape));
    EXPECT_TRUE(sim.hotKeys.isRegistered(controlShiftEscape));
}

TEST_F(AppDelegateTest, ControlEscapeKeysStayOffWhenSwitchedOffBeforeStart)
{
    // Stored before the start, so this covers the value the model loads, where the test above
    // covers a change while running.
    ASSERT_TRUE(domain().setValue(QStringLiteral("controlEscapeHotKeysEnabled"), false));
    start();
    EXPECT_TRUE(sim.hotKeys.registered().empty());
}

TEST_F(AppDelegateTest, AKeyAnotherProgramHoldsIsTriedAgainAtTheNextRegistration)
{
    sim.hotKeys.refuse(controlEscape);
    start();
    EXPECT_FALSE(sim.hotKeys.isRegistered(controlEscape));
    EXPECT_TRUE(sim.hotKeys.isRegistered(controlShiftEscape));
    // The flag is true although one of the two keys was refused, so it can't be read as both being
    // held.
    EXPECT_TRUE(delegate().controlEscapeHotKeysRegistered());
}

TEST_F(AppDelegateTest, ControlShiftEscapeStartsTheFirstSystemMonitorThatStarts)
{
    start();
    sim.processes.setMissing(QStringLiteral("gnome-system-monitor"));
    sim.hotKeys.press(controlShiftEscape);
    sim.clock.runDue();
    // The failed attempt is recorded as well: two entries, of which the second is the program that
    // started.
    ASSERT_EQ(sim.processes.detached().size(), 2u);
    EXPECT_EQ(sim.processes.detached()[1].program, QStringLiteral("xfce4-taskmanager"));
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(AppDelegateTest, ControlShiftEscapeRunsACommandWithItsArgumentsAndReportsWhenNoneStarts)
{
    start();
    // The quotes keep the blank inside the path; what follows them is split into arguments.
    model().set(
        setting::systemMonitorCommands, QStringList { "htop-missing", "\"/opt/my tools/term\" -e top" });
    sim.processes.setMissing(QStringLiteral("htop-missing"));
    sim.hotKeys.press(controlShiftEscape);
    sim.clock.runDue();
    ASSERT_FALSE(sim.processes.detached().empty());
    EXPECT_EQ(sim.processes.detached().back().program, QStringLiteral("/opt/my tools/term"));
    EXPECT_EQ(sim.processes.detached().back().arguments, (QStringList { "-e", "top" }));

    // Now both commands fail to start, which is what brings up the alert.
    sim.processes.setMissing(QStringLiteral("/opt/my tools/term"));
    sim.hotKeys.press(controlShiftEscape);
    sim.clock.runDue();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, QStringLiteral("Unable to Open a System Monitor"));
}

TEST(SplitCommandLine, BlanksSeparateQuotesKeepTogether)
{
    EXPECT_EQ(app::splitCommandLine("  a  b "), (QStringList { "a", "b" }));
    EXPECT_EQ(app::splitCommandLine("\"x y\" z"), (QStringList { "x y", "z" }));
    // Empty quotes count as an argument of their own, whereas blanks alone, as in the next line,
    // give none.
    EXPECT_EQ(app::splitCommandLine("a \"\""), (QStringList { "a", "" }));
    EXPECT_TRUE(app::splitCommandLine("   ").isEmpty());
}

TEST_F(AppDelegateTest, StartButtonShowsOrPutsAwayTheStartMenu)
{
    start();
    auto before = steps.calls.size();
    steps.taskbarActions.onStart(QRect(0, 760, 48, 40));
    EXPECT_EQ(callsSince(before), (QStringList { "closeWorkspacePopup", "showStartMenu(at)" }));
    steps.startMenuVisible = true;
    before = steps.calls.size();
    steps.taskbarActions.onStart(QRect(0, 760, 48, 40));
    // Hovering while the menu is visible adds no call: the two expected below both come from the
    // press.
    steps.taskbarActions.onStartHover(QRect(0, 760, 48, 40));
    EXPECT_EQ(callsSince(before), (QStringList { "closeWorkspacePopup", "hideTaskbarPanels" }));
    steps.startMenuVisible = false;
    before = steps.calls.size();
    steps.taskbarActions.onStartHover(QRect(0, 760, 48, 40));
    // Unlike a press, hovering doesn't close the workspace popup first.
    EXPECT_EQ(callsSince(before), QStringList { "showStartMenu(at)" });
}

TEST_F(AppDelegateTest, ActionsHandedOutDoNothingOnceTheDelegateIsGone)
{
    start();
    // Copies are taken because the handlers are called after the application, and the model with
    // it, is destroyed.
    auto actions = steps.taskbarActions;
    auto showLauncher = steps.showCustomLauncher;
    auto pivo = model().openPivoHandler;
    application.reset();
    // Noted after the reset, so the calls of the teardown itself don't count.
    const auto before = steps.calls.size();
    actions.onStart(QRect());
    actions.dismissOpenPopups();
    // An action that must return something answers false once the delegate is gone.
    EXPECT_FALSE(actions.startMenuContainsMouse());
    showLauncher();
    pivo();
    EXPECT_EQ(steps.calls.size(), before);
}

TEST_F(AppDelegateTest, DismissingPopupsClosesThemAndHidesTheStartMenuUnlessHeld)
{
    start();
    model().set(state::openGroupedLists, StringSet { "auto:com.example" });
    steps.startMenuVisible = true;
    const int generation = model().taskbarPopupDismissGeneration();
    auto before = steps.calls.size();
    steps.taskbarActions.dismissOpenPopups();
    // The counter goes up by one for each dismissal, and the list opened above is closed with it.
    EXPECT_EQ(model().taskbarPopupDismissGeneration(), generation + 1);
    EXPECT_TRUE(model().openGroupedLists().isEmpty());
    EXPECT_EQ(callsSince(before), (QStringList { "closeWorkspacePopup", "hideStartMenuAtOnce" }));

    // While this is set the start menu stays although it is visible; the workspace popup is closed
    // as before.
    model().set(state::settingsImageHoldOpen, true);
    before = steps.calls.size();
    steps.taskbarActions.dismissOpenPopups();
    EXPECT_EQ(callsSince(before), QStringList { "closeWorkspacePopup" });
}

TEST_F(AppDelegateTest, RunningApplicationsOptionsArePostedAfterTheStartMenuShows)
{
    start();
    int posted = 0;
    model().notificationCenter().observe(
        notification::showRunningApplicationsOptions, &model(), [&posted] { ++posted; });
    steps.switcherVisible = true;
    const auto before = steps.calls.size();
    model().runningApplicationsOptionsHandler();
    // These calls are made at once, with the switcher put away first; the notification is still to
    // come.
    EXPECT_EQ(callsSince(before), (QStringList { "dismissSwitcher", "showTaskbarPanels", "showStartMenu" }));
    // The delay is 0.3 s: nothing at 0.29, and the post arrives with the last 0.01.
    advance(0.29);
    EXPECT_EQ(posted, 0);
    advance(0.01);
    EXPECT_EQ(posted, 1);
}

TEST_F(AppDelegateTest, ModelHandlersReachTheirTargets)
{
    start();
    const auto before = steps.calls.size();
    model().openPivoHandler();
    model().openCustomLaunchersHandler();
    // The launcher window is reached in two ways, through the model's handler and through the
    // function given to `steps`, so its call is expected twice.
    steps.showCustomLauncher();
    steps.taskbarActions.showSettings();
    EXPECT_EQ(callsSince(before),
        (QStringList {
            "openSwitcher", "openCustomLauncherWindow", "openCustomLauncherWindow", "showSettings" }));
}

TEST_F(AppDelegateTest, AManualRestartRequestClosesPanelsAndAsks)
{
    start();
    sim.clock.runDue();
    // The answer is put in before the request, ready for the alert when it is shown.
    alerts.answer(shell::alertSecondButton); // Cancel
    model().notificationCenter().post(notification::manualRestartRequested);
    EXPECT_TRUE(alerts.shown.empty()) << "answered on a later turn";
    sim.clock.runDue();
    EXPECT_TRUE(steps.calls.contains("hideSettingsWindow"));
    // Panels are closed although the restart is then cancelled: that happens for the question, not
    // for the restart.
    EXPECT_EQ(contentPanelsClosed, 1);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, QStringLiteral("Restart Deze?"));
    EXPECT_EQ(ended, 0);
}

TEST_F(AppDelegateTest, AGrantedPermissionOffersARestartThatSavesAndQuits)
{
    start();
    sim.clock.runDue();
    model().set(setting::controlEscapeActions, QStringLiteral("MacOS Dock Only"));
    alerts.answer(shell::alertFirstButton);
    model().notificationCenter().post(notification::accessibilityGrantedRestartRequested);
    sim.clock.runDue();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, QStringLiteral("Restart Deze?"));
    // One program is started by the restart, and the running instance then quits.
    ASSERT_EQ(sim.processes.detached().size(), 1u);
    EXPECT_TRUE(steps.calls.contains("saveWorkspaceBackup"));
    // The setting changed just before the restart must have reached the store.
    EXPECT_EQ(
        domain().stringValue(QStringLiteral("controlEscapeActions")), QStringLiteral("MacOS Dock Only"));
    EXPECT_TRUE(domain().contains(QStringLiteral("dezeIntentionalRestartTimestamp")));
    EXPECT_EQ(ended, 1) << "the old instance quits the ordinary way";
    EXPECT_TRUE(steps.calls.contains("stopModel"));
}

TEST_F(AppDelegateTest, RecordedRuntimeIssuesArePostedAsNotifications)
{
    start();
    int posted = 0;
    model().notificationCenter().observe(
        notification::runtimeIssueRecorded, &model(), [&posted] { ++posted; });
    application->runtimeIssues().recordRuntimeIssue("Title", "Detail", false, true);
    // Recorded once, posted once, and within the call: the clock isn't run.
    EXPECT_EQ(posted, 1);
}

TEST_F(AppDelegateTest, AFreshInstallAsksToOpenAtLogin)
{
    steps.installation = app::InstallationOutcome::FreshInstall;
    alerts.answer(shell::alertFirstButton);
    start();
    EXPECT_TRUE(alerts.shown.empty()) << "the question waits until the start-up is done";
    // The question belongs to the deferred completion, which runs here.
    sim.clock.runDue();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, QStringLiteral("Open Deze at Login?"));
    EXPECT_EQ(alerts.shown[0].alert.buttons, (QStringList { "Enable", "Not Now" }));
    // The first button, "Enable", was the answer, so the login item is now registered.
    EXPECT_TRUE(sim.loginItems.isRegistered());
    EXPECT_EQ(steps.calls.last(), "applyInstallerDemoPresetIfWanted");
}

TEST_F(AppDelegateTest, OpenAtLoginThatFailsIsReported)
{
    steps.installation = app::InstallationOutcome::FreshInstall;
    sim.loginItems.failure = platform::LoginItemError::WriteFailed;
    alerts.answer(shell::alertFirstButton);
    start();
    sim.clock.runDue();
    // The first alert is the question itself, the second reports that registering failed.
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].alert.messageText, QStringLiteral("Open at Login could not be enabled."));
    EXPECT_EQ(alerts.shown[1].alert.informativeText,
        QStringLiteral("Deze will continue normally. You can try again from Deze Settings."));
}

TEST_F(AppDelegateTest, AnUpgradeRenewsALoginItemThatWasOn)
{
    steps.installation = app::InstallationOutcome::InPlaceUpgrade;
    // Makes the renewal fail, so that its report can be checked.
    steps.refreshLoginAnswer = false;
    sim.loginItems.setRegistered(true);
    start();
    sim.clock.runDue();
    EXPECT_EQ(steps.calls.last(), "refreshOpenAtLoginRegistration");
    // The single alert is the failure report: after an upgrade the question of a fresh install
    // isn't asked.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, QStringLiteral("Open at Login could not be enabled."));
}

TEST_F(AppDelegateTest, APendingRuntimeIssueIsShownDuringStartUp)
{
    makeApplication();
    // Recorded between building and starting, so the issue is already waiting when the start-up
    // looks for one.
    application->runtimeIssues().recordRuntimeIssue("Earlier", "Kept for this start", false, true);
    application->start();
    // Shown before any turn of the clock, so it belongs to the start-up itself and not to the
    // deferred completion.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, QStringLiteral("Deze Runtime Issue"));
    EXPECT_TRUE(alerts.shown[0].alert.informativeText.contains("Kept for this start"));
}

// An empty method means that its key isn't stored, so the default applies.
struct HeavyLoadCase {
    std::optional<bool> methodOne;
    std::optional<bool> methodTwo;
    bool activity;
    bool foreground;
};

TEST_F(AppDelegateTest, HeavyLoadProcessStepsFollowTheMethodsAsTheModelReadsThem)
{
    // The activity is held when either method is on. The foreground role is requested when method
    // two is on and method one is not: both stored as true give the activity alone, and with
    // nothing stored method two's default gives both.
    const std::vector<HeavyLoadCase> cases {
        { std::nullopt, std::nullopt, true, true },
        { true, std::nullopt, true, false },
        { false, false, false, false },
        { false, true, true, true },
        { true, true, true, false },
    };
    for (const auto& c : cases) {
        auto& d = domain();
        // The rows share one store, so values left by the row before must go first.
        d.remove(QStringLiteral("expertOptimizeHeavyLoads"));
        d.remove(QStringLiteral("expertHeavyLoadMethodTwo"));
        if (c.methodOne)
            (void)d.setValue(QStringLiteral("expertOptimizeHeavyLoads"), *c.methodOne);
        if (c.methodTwo)
            (void)d.setValue(QStringLiteral("expertHeavyLoadMethodTwo"), *c.methodTwo);
        // Built after the values are stored, so that the model reads the same ones; both readings
        // must agree, defaults included.
        AppModel readers(platform());
        EXPECT_EQ(app::HeavyLoadProcess::methodOneEffective(d), readers.heavyLoadOptimizationEnabled());
        EXPECT_EQ(app::HeavyLoadProcess::methodTwoEffective(d), readers.heavyLoadMethodTwoEnabled());

        sim::SimProcessScheduling scheduling;
        app::HeavyLoadProcess process(scheduling);
        process.applyHeavyLoadProcessSettings(d);
        // Applied twice on purpose: the second time must not begin another activity.
        process.applyHeavyLoadProcessSettings(d);
        EXPECT_EQ(scheduling.activityHeld, c.activity);
        EXPECT_EQ(scheduling.activitiesBegun, c.activity ? 1 : 0) << "never stacked";
        EXPECT_EQ(scheduling.foregroundRoleRequests > 0, c.foreground);
        // Turning both methods off ends the activity, whichever row began it.
        process.applyHeavyLoadProcessSettings(false, false);
        EXPECT_FALSE(scheduling.activityHeld);
    }
}

} // namespace
