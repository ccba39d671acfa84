/*
 * Stands in for both the launch steps and the controller's targets, so one list shows the order of
 * calls across the two. Each action adds its name and does nothing else; where an answer is needed
 * it is either a field the test sets beforehand or a fixed value. Callbacks that a test may want
 * to fire are kept in fields. The visibility flags change only when the test changes them, never
 * through the show and hide calls.
 */
#pragma once

#include "app/LaunchSteps.h"

#include <QStringList>

#include <functional>

namespace deze::test {

// Steps and targets that record each call by name, answering as the test sets.
class RecordingSteps final : public app::LaunchSteps, public app::ControllerTargets {
public:
    // Oldest first. Tests compare these exact strings, so renaming an entry changes what they must
    // expect.
    QStringList calls;
    // This and the answers below are read at the moment of the call, so a test sets them before
    // the step runs.
    app::InstallationOutcome installation = app::InstallationOutcome::Unchanged;
    bool singleInstanceAnswer = true;
    bool startMenuVisible = false;
    bool switcherVisible = false;
    bool refreshLoginAnswer = true;
    // Gathers the paths of all importPackages() calls, since `calls` holds only the name.
    QStringList importedPackages;
    app::TaskbarControllerActions taskbarActions;
    // Empty until createSettingsPanel() has run; calling an empty std::function throws.
    std::function<void()> showCustomLauncher;

    void setAccessibilityMessagingTimeout(double seconds) override
    {
        // The number is written in its shortest usual form: 0.5 gives "(0.5)" and 2.0 gives "(2)".
        calls << QStringLiteral("setAccessibilityMessagingTimeout(%1)").arg(seconds);
    }
    void resetAutomationGrants() override { calls << QStringLiteral("resetAutomationGrants"); }
    // Answers that no hand-off took place and drops the callback, so a launch goes on to its next
    // step.
    bool handleInstallationHandoff(std::function<void()>) override
    {
        calls << QStringLiteral("handleInstallationHandoff");
        return false;
    }
    bool ensureSingleInstance() override
    {
        // Recorded before the answer is given, so a refused launch still shows that the question
        // was asked.
        calls << QStringLiteral("ensureSingleInstance");
        return singleInstanceAnswer;
    }
    bool installToApplications(AppModel&) override
    {
        // Success is fixed here; unlike the installation state, a test cannot change it.
        calls << QStringLiteral("installToApplications");
        return true;
    }
    void seedAppearanceDefaults(AppModel&) override { calls << QStringLiteral("seedAppearanceDefaults"); }
    void loadCustomIcons(AppModel&) override { calls << QStringLiteral("loadCustomIcons"); }
    app::InstallationOutcome checkInstallationState(AppModel&) override
    {
        calls << QStringLiteral("checkInstallationState");
        return installation;
    }
    void registerInstalledCopyWithLaunchServices() override
    {
        calls << QStringLiteral("registerInstalledCopyWithLaunchServices");
    }
    void registerPackageType() override { calls << QStringLiteral("registerPackageType"); }
    void applyInstallationPreset(AppModel&) override { calls << QStringLiteral("applyInstallationPreset"); }
    void setToolsWindowModel(AppModel&) override { calls << QStringLiteral("setToolsWindowModel"); }
    void createSettingsPanel(AppModel&, std::function<void()> show) override
    {
        calls << QStringLiteral("createSettingsPanel");
        // The callback is kept so that a test can play the settings panel asking for the launcher
        // window.
        showCustomLauncher = std::move(show);
    }
    // The callback passed here is not kept, so a test cannot fire it.
    void createStartMenuPanel(AppModel&, std::function<void()>) override
    {
        calls << QStringLiteral("createStartMenuPanel");
    }
    void createSwitcher(AppModel&) override { calls << QStringLiteral("createSwitcher"); }
    void createTaskbarController(AppModel&, const app::TaskbarControllerActions& actions) override
    {
        calls << QStringLiteral("createTaskbarController");
        // Copied, because the reference need not stay valid after the call.
        taskbarActions = actions;
    }
    void importPackages(const QStringList& paths) override
    {
        calls << QStringLiteral("importPackages");
        // Appended, so the paths of several calls add up in order.
        importedPackages += paths;
    }
    void reopenSettingsPanel() override { calls << QStringLiteral("reopenSettingsPanel"); }
    void installEscapeKeyMonitors() override { calls << QStringLiteral("installEscapeKeyMonitors"); }
    void rebuildTaskbarPanels() override { calls << QStringLiteral("rebuildTaskbarPanels"); }
    void startModelObservers(AppModel&) override { calls << QStringLiteral("startModelObservers"); }
    void startSwitcher() override { calls << QStringLiteral("startSwitcher"); }
    void applyInstallerDemoPresetIfWanted(AppModel&) override
    {
        calls << QStringLiteral("applyInstallerDemoPresetIfWanted");
    }
    bool refreshOpenAtLoginRegistration() override
    {
        // The call is recorded whether the answer is true or false.
        calls << QStringLiteral("refreshOpenAtLoginRegistration");
        return refreshLoginAnswer;
    }
    void saveWorkspaceBackup() override { calls << QStringLiteral("saveWorkspaceBackup"); }
    void endDisplayAwakeAssertion() override { calls << QStringLiteral("endDisplayAwakeAssertion"); }
    void removeObserversAndMonitors() override { calls << QStringLiteral("removeObserversAndMonitors"); }
    void stopSwitcher() override { calls << QStringLiteral("stopSwitcher"); }
    void stopModel() override { calls << QStringLiteral("stopModel"); }

    // The visibility questions leave no entry in `calls`, so the list holds actions alone and does
    // not depend on how often the state is asked.
    bool isStartMenuVisible() override { return startMenuVisible; }
    void showStartMenu(std::optional<QRect> anchor) override
    {
        // The entry tells whether an anchor was given, but not which rectangle it was.
        calls << (anchor ? QStringLiteral("showStartMenu(at)") : QStringLiteral("showStartMenu"));
    }
    void hideStartMenu() override { calls << QStringLiteral("hideStartMenu"); }
    void hideStartMenuAtOnce() override { calls << QStringLiteral("hideStartMenuAtOnce"); }
    std::optional<QRect> showTaskbarPanels() override
    {
        calls << QStringLiteral("showTaskbarPanels");
        // A fixed bar 1280 wide and 40 high whose lower edge lies at 760 + 40 = 800. It is always
        // present, so the case without a rectangle cannot be played with this class.
        return QRect(0, 760, 1280, 40);
    }
    void hideTaskbarPanels() override { calls << QStringLiteral("hideTaskbarPanels"); }
    void holdTaskbarOpenForInteraction() override
    {
        calls << QStringLiteral("holdTaskbarOpenForInteraction");
    }
    void closeWorkspacePopup() override { calls << QStringLiteral("closeWorkspacePopup"); }
    // openSwitcher() and dismissSwitcher() do not touch this flag; a test that needs the state to
    // follow sets it between the calls.
    bool isSwitcherVisible() override { return switcherVisible; }
    void dismissSwitcher() override { calls << QStringLiteral("dismissSwitcher"); }
    void openSwitcher() override { calls << QStringLiteral("openSwitcher"); }
    void showSettings() override { calls << QStringLiteral("showSettings"); }
    void hideSettingsWindow() override { calls << QStringLiteral("hideSettingsWindow"); }
    void openCustomLauncherWindow() override { calls << QStringLiteral("openCustomLauncherWindow"); }
};

} // namespace deze::test
