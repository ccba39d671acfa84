#pragma once

#include <QRect>
#include <QStringList>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}

namespace deze::app {

// What the installation check found at this start.
enum class InstallationOutcome {
    Unchanged,
    FreshInstall,
    InPlaceUpgrade,
    DeveloperRun,
};

// The closures the taskbar controller gets at its creation; each does nothing once the delegate
// is gone.
struct TaskbarControllerActions {
    std::function<void(QRect)> onStart;
    std::function<void(QRect)> onStartHover;
    std::function<void()> showSettings;
    std::function<void()> openPivo;
    std::function<bool()> startMenuContainsMouse;
    std::function<void(double)> setStartMenuOpacity;
    std::function<void()> dismissOpenPopups;
};

// The steps of start-up and quit that other parts of the program carry out, in the order the
// application delegate calls them. Each default does nothing, says so in one debug line, and
// answers so the start goes on; the parts plug in by overriding. Quit steps may come without the
// matching start (a start that ended early) and must then do nothing.
class LaunchSteps {
public:
    virtual ~LaunchSteps() = default;

    // Before launch finishes.
    virtual void setAccessibilityMessagingTimeout(double seconds);
    virtual void resetAutomationGrants();

    // When launch finishes. A true answer means the hand-over runs and calls `continueStartUp`
    // once the original copy has gone; false runs the start-up at once.
    virtual bool handleInstallationHandoff(std::function<void()> continueStartUp);
    // False: this copy must not go on; the delegate quits.
    virtual bool ensureSingleInstance();
    virtual bool installToApplications(AppModel& model);
    virtual void seedAppearanceDefaults(AppModel& model);
    virtual void loadCustomIcons(AppModel& model);
    // Includes the installation steps for what it found (the permission onboarding flags).
    virtual InstallationOutcome checkInstallationState(AppModel& model);
    virtual void registerInstalledCopyWithLaunchServices();
    virtual void registerPackageType();
    virtual void applyInstallationPreset(AppModel& model);
    virtual void setToolsWindowModel(AppModel& model);
    virtual void createSettingsPanel(AppModel& model, std::function<void()> showCustomLauncher);
    virtual void createStartMenuPanel(AppModel& model, std::function<void()> showSettings);
    virtual void createSwitcher(AppModel& model);
    virtual void createTaskbarController(AppModel& model, const TaskbarControllerActions& actions);
    virtual void importPackages(const QStringList& paths);
    virtual void reopenSettingsPanel();
    virtual void installEscapeKeyMonitors();
    virtual void rebuildTaskbarPanels();
    virtual void startModelObservers(AppModel& model);
    virtual void startSwitcher();
    // The deferred completion after a fresh install or an upgrade.
    virtual void applyInstallerDemoPresetIfWanted(AppModel& model);
    // False when the login registration could not be renewed.
    virtual bool refreshOpenAtLoginRegistration();

    // Restart.
    virtual void saveWorkspaceBackup();

    // Quit, in this order.
    virtual void endDisplayAwakeAssertion();
    virtual void removeObserversAndMonitors();
    virtual void stopSwitcher();
    virtual void stopModel();
};

// The panels, menus and switcher that the delegate's actions drive (hot keys, the taskbar's
// start button, the model's handlers). Each default does nothing and says so in one debug line.
class ControllerTargets {
public:
    virtual ~ControllerTargets() = default;

    virtual bool isStartMenuVisible();
    virtual bool startMenuContainsMouse();
    // At `anchor` (the start button's frame), or at the taskbar's start button.
    virtual void showStartMenu(std::optional<QRect> anchor);
    virtual void hideStartMenu();
    // Out at once: no fade, click monitors removed.
    virtual void hideStartMenuAtOnce();
    virtual void setStartMenuOpacity(double opacity);
    // The taskbar's frame when one is shown.
    virtual std::optional<QRect> showTaskbarPanels();
    virtual void hideTaskbarPanels();
    virtual void holdTaskbarOpenForInteraction();
    virtual void closeWorkspacePopup();
    virtual bool isSwitcherVisible();
    virtual void dismissSwitcher();
    virtual void openSwitcher();
    // The settings window on its Settings tab.
    virtual void showSettings();
    virtual void hideSettingsWindow();
    virtual void openCustomLauncherWindow();
};

} // namespace deze::app
