/*
 * Supplies the default bodies for the start-up and quit steps and for the panel actions. Each one
 * logs its own name with the part it waits for, and those with a result return a fixed neutral
 * answer. No default keeps state, touches the model or calls a closure it is given, so they can
 * run in any order and any number of times. An override replaces the whole default, log line
 * included.
 */
#include "app/LaunchSteps.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLaunchSteps, "deze.app")

namespace deze::app {

namespace {
// The second text must end in its own verb, since the format goes on with "not in this build yet":
// "the installer is" reads "the installer is not in this build yet".
void notProvided(const char* step, const char* by)
{
    qCDebug(lcLaunchSteps, "%s: nothing done, %s not in this build yet", step, by);
}
} // namespace

void LaunchSteps::setAccessibilityMessagingTimeout(double)
{
    notProvided("setAccessibilityMessagingTimeout", "the Accessibility layer is");
}

void LaunchSteps::resetAutomationGrants()
{
    notProvided("resetAutomationGrants", "the installer is");
}

// The closure is dropped uncalled, which fits the answer false: the caller then runs the start-up
// itself. Answering true here would leave the start waiting for a call that never comes.
bool LaunchSteps::handleInstallationHandoff(std::function<void()>)
{
    notProvided("handleInstallationHandoff", "the installer is");
    return false;
}

// True lets the start go on; it does not mean that other copies were looked for. False would make
// the delegate quit.
bool LaunchSteps::ensureSingleInstance()
{
    notProvided("ensureSingleInstance", "the single-instance check is");
    return true;
}

// True although nothing is installed, so the default does not hold up the start.
bool LaunchSteps::installToApplications(AppModel&)
{
    notProvided("installToApplications", "the installer is");
    return true;
}

void LaunchSteps::seedAppearanceDefaults(AppModel&)
{
    notProvided("seedAppearanceDefaults", "the appearance assets are");
}

void LaunchSteps::loadCustomIcons(AppModel&)
{
    notProvided("loadCustomIcons", "the appearance assets are");
}

// Of the four outcomes this is the one that reports neither a new install, an upgrade nor a
// developer run, in keeping with a check that looked at nothing.
InstallationOutcome LaunchSteps::checkInstallationState(AppModel&)
{
    notProvided("checkInstallationState", "the installer is");
    return InstallationOutcome::Unchanged;
}

void LaunchSteps::registerInstalledCopyWithLaunchServices()
{
    notProvided("registerInstalledCopyWithLaunchServices", "the installer is");
}

void LaunchSteps::registerPackageType()
{
    notProvided("registerPackageType", "the package support is");
}

void LaunchSteps::applyInstallationPreset(AppModel&)
{
    notProvided("applyInstallationPreset", "the installer is");
}

void LaunchSteps::setToolsWindowModel(AppModel&)
{
    notProvided("setToolsWindowModel", "the settings window is");
}

// The closure for the custom launcher is discarded with the call, so nothing can reach it later
// through this default.
void LaunchSteps::createSettingsPanel(AppModel&, std::function<void()>)
{
    notProvided("createSettingsPanel", "the settings panel is");
}

void LaunchSteps::createStartMenuPanel(AppModel&, std::function<void()>)
{
    notProvided("createStartMenuPanel", "the Start Menu panel is");
}

void LaunchSteps::createSwitcher(AppModel&)
{
    notProvided("createSwitcher", "the window switcher is");
}

// The actions come by reference and are not copied here; an override that needs them after the
// call must keep its own copy.
void LaunchSteps::createTaskbarController(AppModel&, const TaskbarControllerActions&)
{
    notProvided("createTaskbarController", "the taskbar controller is");
}

// The paths are neither stored nor queued, so a later call does not bring them back.
void LaunchSteps::importPackages(const QStringList&)
{
    notProvided("importPackages", "the package import is");
}

void LaunchSteps::reopenSettingsPanel()
{
    notProvided("reopenSettingsPanel", "the settings panel is");
}

void LaunchSteps::installEscapeKeyMonitors()
{
    notProvided("installEscapeKeyMonitors", "the panels are");
}

void LaunchSteps::rebuildTaskbarPanels()
{
    notProvided("rebuildTaskbarPanels", "the taskbar panels are");
}

void LaunchSteps::startModelObservers(AppModel&)
{
    notProvided("startModelObservers", "the refresh cycle is");
}

void LaunchSteps::startSwitcher()
{
    notProvided("startSwitcher", "the window switcher is");
}

void LaunchSteps::applyInstallerDemoPresetIfWanted(AppModel&)
{
    notProvided("applyInstallerDemoPresetIfWanted", "the preset support is");
}

// True stands for "nothing failed", because false tells the caller that the login registration
// could not be renewed.
bool LaunchSteps::refreshOpenAtLoginRegistration()
{
    notProvided("refreshOpenAtLoginRegistration", "the installer is");
    return true;
}

// Nothing is written, and with no return value the debug line is the sole sign of it.
void LaunchSteps::saveWorkspaceBackup()
{
    notProvided("saveWorkspaceBackup", "the workspaces are");
}

// This and the quit steps after it release nothing, so they also hold up when the matching start
// never ran.
void LaunchSteps::endDisplayAwakeAssertion()
{
    notProvided("endDisplayAwakeAssertion", "the status area is");
}

void LaunchSteps::removeObserversAndMonitors()
{
    notProvided("removeObserversAndMonitors", "the refresh cycle is");
}

void LaunchSteps::stopSwitcher()
{
    notProvided("stopSwitcher", "the window switcher is");
}

void LaunchSteps::stopModel()
{
    notProvided("stopModel", "the refresh cycle is");
}

// False agrees with showStartMenu below, which shows nothing; an override of one needs the other
// to match, or the answer and the screen drift apart.
bool ControllerTargets::isStartMenuVisible()
{
    notProvided("isStartMenuVisible", "the Start Menu panel is");
    return false;
}

// With no menu on screen the mouse cannot be inside it, hence false.
bool ControllerTargets::startMenuContainsMouse()
{
    notProvided("startMenuContainsMouse", "the Start Menu panel is");
    return false;
}

// The anchor is ignored, whether it holds a frame or is empty.
void ControllerTargets::showStartMenu(std::optional<QRect>)
{
    notProvided("showStartMenu", "the Start Menu panel is");
}

void ControllerTargets::hideStartMenu()
{
    notProvided("hideStartMenu", "the Start Menu panel is");
}

void ControllerTargets::hideStartMenuAtOnce()
{
    notProvided("hideStartMenuAtOnce", "the Start Menu panel is");
}

void ControllerTargets::setStartMenuOpacity(double)
{
    notProvided("setStartMenuOpacity", "the Start Menu panel is");
}

// An empty result means no taskbar is shown, so callers must check it before using the frame.
std::optional<QRect> ControllerTargets::showTaskbarPanels()
{
    notProvided("showTaskbarPanels", "the taskbar panels are");
    return std::nullopt;
}

void ControllerTargets::hideTaskbarPanels()
{
    notProvided("hideTaskbarPanels", "the taskbar panels are");
}

void ControllerTargets::holdTaskbarOpenForInteraction()
{
    notProvided("holdTaskbarOpenForInteraction", "the taskbar panels are");
}

void ControllerTargets::closeWorkspacePopup()
{
    notProvided("closeWorkspacePopup", "the workspace pop-up is");
}

// False matches openSwitcher below, which opens nothing, so callers see no switcher to dismiss.
bool ControllerTargets::isSwitcherVisible()
{
    notProvided("isSwitcherVisible", "the window switcher is");
    return false;
}

void ControllerTargets::dismissSwitcher()
{
    notProvided("dismissSwitcher", "the window switcher is");
}

void ControllerTargets::openSwitcher()
{
    notProvided("openSwitcher", "the window switcher is");
}

void ControllerTargets::showSettings()
{
    notProvided("showSettings", "the settings window is");
}

void ControllerTargets::hideSettingsWindow()
{
    notProvided("hideSettingsWindow", "the settings window is");
}

void ControllerTargets::openCustomLauncherWindow()
{
    notProvided("openCustomLauncherWindow", "the custom launcher window is");
}

} // namespace deze::app
