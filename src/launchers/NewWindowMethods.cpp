/*
 * Picks the way to open a new window from the method's name and carries it out, with optional
 * detours to the desktop before a launcher's action. Each method ends in an opened address, a
 * script, a new instance, a typed shortcut or a menu press, and `NewWindowMechanics` does the menu
 * press and brings applications forward. Starting an application doesn't wait for it to be up, so
 * the shortcut and menu ways poll for a running instance. Steps that must follow one another are
 * spaced by calls on `later_`, which carry their own copies of the arguments.
 */
#include "launchers/NewWindowMethods.h"

#include "launchers/LaunchersLog.h"
#include "launchers/NewWindowMechanics.h"
#include "model/AppModel.h"
#include "platform/InputEvents.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "tracking/RefreshCycle.h"
#include "tracking/Tracking.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "tracking/utilities/Periphery.h"
#include "workspaces/WindowOperations.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace deze::launchers {

namespace {
// Attempts start at 0 and 0 to 11 each wait 0.1 s more, so an application that isn't running after
// about 1.2 s gets no shortcut.
constexpr int lastAttemptThatWaits = 11;
} // namespace

NewWindowMethods::NewWindowMethods(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
    workspaces::WindowOperations& windows, NewWindowMechanics& mechanics)
    : model_(model),
      platform_(platform),
      tracking_(tracking),
      windows_(windows),
      mechanics_(mechanics),
      later_(platform.scheduler)
{ }

// The first test can answer alone; otherwise the current managed workspace decides. When none is
// known, the user counts as being on the desktop.
bool NewWindowMethods::awayFromDesktop() const
{
    if (tracking::isCurrentWorkspaceNonDesktop(model_))
        return true;
    const auto current = tracking::currentManagedWorkspace(model_);
    return current && !current->isDesktopSpace;
}

// Compares `method` with the named constants and returns from the first branch that fits. What is
// left over falls through to the typed shortcut, and that includes `targetedCommandN`, which has
// no branch of its own.
void NewWindowMethods::runNewWindowMethod(const QString& method, const QString& bundleIdentifier,
    const QString& appleScriptCommand, const QStringList& menuItemTitles)
{
    auto& workspace = platform_.workspace;
    if (method == safariStartPageURL || method == finderHomeFolderURL) {
        const QUrl url = method == safariStartPageURL
            ? QUrl(u"x-safari-https://"_s)
            : QUrl::fromLocalFile(platform_.paths.home() + u'/');
        if (!url.isValid())
            return;
        workspace.openUrl(url);
        // The address is opened without naming an application; `bundleIdentifier` only says whose
        // window comes forward 0.35 s later.
        later_.after(platform::seconds(0.35),
            [this, bundleIdentifier] { mechanics_.bringFirstWindowForward(bundleIdentifier); });
        return;
    }
    // Three names for one and the same action; the application comes from `bundleIdentifier`, not
    // from the name.
    if (method == newTextEditInstance || method == newChromeInstance || method == newApplicationInstance) {
        openNewApplicationInstance(bundleIdentifier);
        return;
    }
    if (method == appleScript) {
        tracking_.periphery().scripts.runAppleScriptForApplication(bundleIdentifier, appleScriptCommand);
        return;
    }
    if (method == accessibilityMenu) {
        runAccessibilityMenuMethod(bundleIdentifier, menuItemTitles);
        return;
    }
    // Only the Option variant adds a modifier; every other name that gets here types plain
    // Command-N.
    const std::uint64_t flags = method == targetedOptionCommandN
        ? platform::keys::OptionFlag | platform::keys::CommandFlag
        : platform::keys::CommandFlag;
    // The application must be found on disk even if it is already running; otherwise nothing is
    // started or typed.
    const auto url = workspace.urlForApplication(bundleIdentifier);
    if (!url)
        return;
    // An application that is just starting can't take the shortcut yet, so `postNewWindowShortcut`
    // begins at attempt 0 and looks until an instance is there.
    if (workspace.runningApplications(bundleIdentifier).isEmpty())
        workspace.openApplication(*url, platform::OpenConfiguration { .activates = true });
    postNewWindowShortcut(bundleIdentifier, flags, 0);
}

// Hands over both the script and the menu title, because the method chosen in the settings decides
// which of them is used.
void NewWindowMethods::runSafariNewWindowMethod()
{
    runNewWindowMethod(
        model_.quicklyLaunchSafariNewWindowMethod(), u"com.apple.Safari"_s, u"make new document"_s, { u"New Window"_s });
}

void NewWindowMethods::runWithAppleScriptSubMethod(const QString& bundleIdentifier, std::function<void()> action)
{
    // The setting is in milliseconds and the delays are in seconds: 350 becomes 0.35. Dividing by
    // 1000.0 keeps the fraction.
    const double wait = model_.quicklyLaunchAppleScriptWaitMS() / 1000.0;
    const QString process = model_.quicklyLaunchAppleScriptProcess();
    // Read once, before any switch of workspace, so that the checks below agree on where the user
    // was at the start.
    const bool away = awayFromDesktop();
    // Already on the desktop with this setting on, the action runs at once, without the
    // preparatory step or the wait. The process "None" also turns off raising the window
    // afterwards.
    if (model_.quicklyLaunchOnlyUseSubMethodWhenWSOpen() && !away) {
        if (action)
            action();
        if (model_.quicklyLaunchAppleScriptBringToFront() && process != u"None")
            tracking_.raiseFocusedWindowOfApplication(bundleIdentifier);
        return;
    }
    if (process == u"None") {
        windows_.performAfterDelay(wait, std::move(action), bundleIdentifier);
    } else if (process == u"Desktop WS") {
        // The switch is asked for before the delay starts, so the wait gives it time to happen. On
        // the desktop already, or with no desktop workspace known, only the wait remains.
        if (away)
            if (const auto desktop = tracking::desktopManagedWorkspace(model_))
                emit tracking_.refreshCycle().switchToManagedWorkspace(*desktop);
        windows_.performAfterDelay(wait, std::move(action), bundleIdentifier);
    } else {
        // Takes every other value of the setting, not just "Show Desktop".
        windows_.performLauncherOnDesktopSpace(wait, std::move(action), bundleIdentifier);
    }
}

void NewWindowMethods::runOnDesktopSpaceFirst(std::function<void()> action)
{
    // Being on the desktop and having no desktop workspace to go to both give an empty value here,
    // and in both cases the action runs at once.
    const auto desktop = awayFromDesktop() ? tracking::desktopManagedWorkspace(model_) : std::nullopt;
    if (!desktop) {
        if (action)
            action();
        return;
    }
    emit tracking_.refreshCycle().switchToManagedWorkspace(*desktop);
    // The action is moved into the delayed call, which runs after this method has returned.
    later_.after(platform::seconds(0.2), [action = std::move(action)] {
        if (action)
            action();
    });
}

void NewWindowMethods::openNewApplicationInstance(const QString& bundleIdentifier)
{
    const auto url = platform_.workspace.urlForApplication(bundleIdentifier);
    if (!url)
        return;
    platform_.workspace.openApplication(*url,
        platform::OpenConfiguration { .activates = true, .createsNewApplicationInstance = true },
        [this](std::optional<std::int32_t> pid) {
            if (!pid) {
                qCWarning(lcLaunchers, "Deze Quickly Launch new instance failed: %s",
                    qUtf8Printable(u"the application could not be started"_s));
                return;
            }
            // Looks the instance up by its process id, because several instances now share the
            // bundle identifier and the first of them may be an older one.
            if (const auto app = platform_.workspace.runningApplication(*pid))
                mechanics_.bringApplicationForward(*app);
        });
}

void NewWindowMethods::postNewWindowShortcut(
    const QString& bundleIdentifier, std::uint64_t modifierFlags, int attempt)
{
    const auto apps = platform_.workspace.runningApplications(bundleIdentifier);
    if (apps.isEmpty()) {
        if (attempt > lastAttemptThatWaits)
            return;
        later_.after(platform::seconds(0.1), [this, bundleIdentifier, modifierFlags, attempt] {
            postNewWindowShortcut(bundleIdentifier, modifierFlags, attempt + 1);
        });
        return;
    }
    const platform::RunningApplication app = apps.front();
    platform_.workspace.unhide(app.pid);
    platform_.workspace.activate(app.pid, platform::ActivationOption::AllWindows);
    // Gives the activation 0.18 s before the keys are sent. The final step follows 0.25 s after
    // them, so about 0.43 s after the activation.
    later_.after(platform::seconds(0.18), [this, app, modifierFlags] {
        auto& input = platform_.inputEvents;
        auto down = input.createKeyboardEvent(platform::keys::N, true);
        auto up = input.createKeyboardEvent(platform::keys::N, false);
        // A press is posted only if its release could be made too, so no key is left down in the
        // application.
        if (down && up) {
            down->flags = modifierFlags;
            up->flags = modifierFlags;
            input.postToPid(*down, app.pid);
            input.postToPid(*up, app.pid);
        }
        later_.after(platform::seconds(0.25), [this, app] { mechanics_.bringApplicationForward(app); });
    });
}

void NewWindowMethods::runAccessibilityMenuMethod(const QString& bundleIdentifier, const QStringList& menuItemTitles)
{
    // Menus can't be pressed without the Accessibility permission, so the script way stands in.
    // The call goes back through `runNewWindowMethod` with a different method, so it can't loop
    // back here.
    if (!model_.accessibilityTrusted()) {
        runNewWindowMethod(appleScript, bundleIdentifier, QString(), menuItemTitles);
        return;
    }
    const auto url = platform_.workspace.urlForApplication(bundleIdentifier);
    if (!url)
        return;
    if (platform_.workspace.runningApplications(bundleIdentifier).isEmpty())
        platform_.workspace.openApplication(*url, platform::OpenConfiguration { .activates = true });
    // Also covers an application started just above: the mechanics poll from attempt 0 until it
    // runs.
    mechanics_.pressMenuItemWhenRunning(bundleIdentifier, menuItemTitles, 0);
}

void NewWindowMethods::bringFirstWindowForward(const QString& bundleIdentifier)
{
    mechanics_.bringFirstWindowForward(bundleIdentifier);
}

} // namespace deze::launchers
