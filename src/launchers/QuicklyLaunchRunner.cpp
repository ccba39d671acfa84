/*
 * Runs what a Quickly Launch item or a Start Menu favorite stands for, chosen by its kind. For the
 * kinds that open new windows, the application is first started if it is not running, and only a
 * running one is asked for a window, through the new-window methods. A folder item shows a menu
 * whose choice comes back to the same entry point by ID, and a favorite that names a row item goes
 * there too. Stored launchers are looked up at the time of the click, so an ID that no longer
 * matches does nothing.
 */
#include "launchers/QuicklyLaunchRunner.h"

#include "launchers/CustomLaunchers.h"
#include "launchers/FolderMenuPresenter.h"
#include "launchers/NewWindowMethods.h"
#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "shell/Requests.h"
#include "tracking/Tracking.h"
#include "tracking/utilities/Periphery.h"
#include "workspaces/WindowOperations.h"

#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace deze::launchers {

namespace {
const QString safari = u"com.apple.Safari"_s;
const QString customNewWindowPrefix = u"customNewWindow:"_s;

// An application's desktop entry (or the other platform's bundle) starts the application rather
// than opening as a file: opened as a file, a failed start would go untold.
bool startsAnApplication(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(u"app"_s, Qt::CaseInsensitive) == 0
        || suffix.compare(u"desktop"_s, Qt::CaseInsensitive) == 0;
}
} // namespace

QuicklyLaunchRunner::QuicklyLaunchRunner(AppModel& model, platform::Platform& platform,
    tracking::Tracking& tracking, workspaces::WindowOperations& windows, QuicklyLaunchItems& items,
    QuicklyLaunchFolders& folders, NewWindowMethods& methods, CustomLaunchers& custom,
    shell::Requests& requests, FolderMenuPresenter& folderMenu)
    : model_(model),
      platform_(platform),
      tracking_(tracking),
      windows_(windows),
      items_(items),
      methods_(methods),
      custom_(custom),
      requests_(requests),
      folders_(folders),
      folderMenu_(folderMenu)
{ }

QuicklyLaunchRunner::~QuicklyLaunchRunner() = default;

// Goes by the suffix alone, in any letter case; the file is not opened and need not exist.
bool QuicklyLaunchRunner::isLocalScript(const QString& path)
{
    return QFileInfo(path).suffix().compare(u"dezescript"_s, Qt::CaseInsensitive) == 0;
}

// A built-in item that has an unavailable reason stops before the switch. Otherwise the kinds that
// keep a path or a record go to their own methods, and the rest are handled in place.
void QuicklyLaunchRunner::runQuicklyLaunchItem(const QuicklyLaunchItem& item)
{
    using Kind = QuicklyLaunchItem::Kind;
    // Shown disabled: nothing here plays its part.
    if (QuicklyLaunchItem::isBuiltIn(item.kind) && !items_.unavailableReason(item.id).isEmpty())
        return;
    auto& periphery = tracking_.periphery();
    auto& newWindows = periphery.newWindows;
    switch (item.kind) {
    case Kind::safari:
        // True means the application has just been started, which is the whole effect of this
        // click; the new-window step is for an application that was already running.
        if (newWindows.launchApplicationIfNotRunning(safari, std::nullopt))
            return;
        // The stored method decides how the step is wrapped: the script way is given the
        // application's identifier, the other way goes to the desktop space first. Both end in the
        // same Safari call.
        if (model_.quicklyLaunchSafariNewWindowMethod() == NewWindowMethods::appleScript)
            methods_.runWithAppleScriptSubMethod(safari, [this] { methods_.runSafariNewWindowMethod(); });
        else
            methods_.runOnDesktopSpaceFirst([this] { methods_.runSafariNewWindowMethod(); });
        return;
    case Kind::chrome:
        // Only Safari's stored method counts; the others always take their script.
        if (!newWindows.launchApplicationIfNotRunning(u"com.google.Chrome"_s, std::nullopt))
            methods_.runWithAppleScriptSubMethod(
                u"com.google.Chrome"_s, [&newWindows] { newWindows.openChromeNewWindow(); });
        return;
    case Kind::finder:
        // The condition is negated here, so the new-window step runs only when the application was
        // already running, as in the Safari case.
        if (!newWindows.launchApplicationIfNotRunning(u"com.apple.finder"_s, std::nullopt))
            methods_.runWithAppleScriptSubMethod(
                u"com.apple.finder"_s, [&newWindows] { newWindows.openFinderNewWindow(); });
        return;
    case Kind::textEdit:
        if (!newWindows.launchApplicationIfNotRunning(u"com.apple.TextEdit"_s, std::nullopt))
            methods_.runWithAppleScriptSubMethod(
                u"com.apple.TextEdit"_s, [&newWindows] { newWindows.openTextEditNewDocument(); });
        return;
    case Kind::photos:
        // This kind and the two after it have no new-window step; the application is simply opened
        // by its identifier.
        periphery.opening.openApplicationWithBundleIdentifier(u"com.apple.Photos"_s);
        return;
    case Kind::terminal:
        periphery.opening.openApplicationWithBundleIdentifier(u"com.apple.Terminal"_s);
        return;
    case Kind::screenshot:
        periphery.opening.openApplicationWithBundleIdentifier(u"com.apple.screenshot.launcher"_s);
        return;
    case Kind::piVo:
        requests_.openSwitcher();
        return;
    case Kind::desktop:
        windows_.performOnDesktopSpace();
        return;
    case Kind::custom:
        runCustomItem(item);
        return;
    case Kind::customNewWindow:
        runCustomNewWindowItem(item);
        return;
    case Kind::web:
        runWebItem(item);
        return;
    case Kind::folder:
        showFolderMenu(item);
        return;
    }
}

void QuicklyLaunchRunner::showFolderMenu(const QuicklyLaunchItem& folder)
{
    // The menu can outlive the runner, so the callback holds a weak reference to the flag. The
    // flag goes with the runner, and the check must come before any member is used.
    std::weak_ptr<bool> alive = alive_;
    folderMenu_.showFolderMenu(folders_.quicklyLaunchItems(folder.id), [this, alive](const QString& id) {
        if (alive.expired())
            return;
        // Chosen by id: looked up again, so an item removed while the menu was open runs nothing.
        if (const auto item = items_.quicklyLaunchItem(id))
            runQuicklyLaunchItem(*item);
    });
}

void QuicklyLaunchRunner::runCustomItem(const QuicklyLaunchItem& item)
{
    // An item without a path, or with an empty one, has nothing to open.
    if (!item.path || item.path->isEmpty())
        return;
    const QString& path = *item.path;
    // Scripts are sorted out first, because any path that is neither a script nor an application
    // is opened as a file below.
    if (isLocalScript(path)) {
        // The service may be unset; the script is then not run, and it is not opened as a file
        // either.
        if (services.runLocalScript)
            services.runLocalScript(path);
        return;
    }
    if (startsAnApplication(path))
        platform_.workspace.openApplication(path, platform::OpenConfiguration {});
    else
        platform_.workspace.openUrl(QUrl::fromLocalFile(path));
}

void QuicklyLaunchRunner::runCustomNewWindowItem(const QuicklyLaunchItem& item)
{
    // The item ID is the prefix plus the launcher's own ID: "customNewWindow:abc" is looked up as
    // "abc".
    const QString launcherID = item.id.mid(customNewWindowPrefix.size());
    const auto& launchers = model_.customNewWindowLaunchers();
    const auto it = std::ranges::find_if(launchers, [&](const auto& l) { return l.id == launcherID; });
    if (it == launchers.end())
        return;
    // Copied from the model's list, because the callback below may run after that list has
    // changed; it then carries its own copy as well.
    const CustomNewWindowLauncher launcher = *it;
    if (tracking_.periphery().newWindows.launchApplicationIfNotRunning(
            launcher.bundleIdentifier, launcher.applicationPath))
        return;
    auto run = [this, launcher] { custom_.runCustomNewWindowLauncher(launcher); };
    // Only the wrapping differs between the two ways; the launcher run inside it is the same. The
    // callback is moved in, so it must not be used after this.
    if (launcher.method == NewWindowMethods::appleScript)
        methods_.runWithAppleScriptSubMethod(launcher.bundleIdentifier, std::move(run));
    else
        methods_.runOnDesktopSpaceFirst(std::move(run));
}

void QuicklyLaunchRunner::runWebItem(const QuicklyLaunchItem& item)
{
    // The address of a web item is kept in its path. The callback takes a copy of it, so it does
    // not depend on the item passed in.
    if (!item.path)
        return;
    auto& newWindows = tracking_.periphery().newWindows;
    if (newWindows.launchApplicationIfNotRunning(safari, std::nullopt))
        return;
    // The script escapes the address (backslashes doubled, then quotes) where it builds the text.
    methods_.runWithAppleScriptSubMethod(
        safari, [&newWindows, address = *item.path] { newWindows.openSafariNewDocument(address); });
}

// Tries the favorite by kind and falls back to its bundle identifier where the kind gave no
// result. Row items and paths return within their own branch, so they never reach the fallback.
void QuicklyLaunchRunner::openStartFavorite(const StartFavorite& favorite)
{
    if (favorite.kind == u"quicklyLaunch") {
        // Looked up by ID at the click; a favorite whose item is gone does nothing.
        if (const auto item = items_.quicklyLaunchItem(favorite.value))
            runQuicklyLaunchItem(*item);
        return;
    }
    if (favorite.kind == u"window") {
        // The stored ID must match a running task. When none does, control leaves the branch
        // without returning and reaches the fallback below, which can open the application
        // instead.
        for (const auto& task : model_.runningApps())
            if (task.id == favorite.value) {
                windows_.activateRunningAppItem(task, true);
                return;
            }
    } else if (favorite.kind == u"path") {
        // The three cases exclude each other: an application is opened together with the
        // favorite's identifier, a plain file goes to the workspace, and a script needs the script
        // service to be set.
        if (startsAnApplication(favorite.value))
            tracking_.periphery().opening.openApplicationAtURL(favorite.value, favorite.bundleIdentifier);
        else if (!isLocalScript(favorite.value))
            platform_.workspace.openUrl(QUrl::fromLocalFile(favorite.value));
        else if (services.runLocalScript)
            services.runLocalScript(favorite.value);
        return;
    }
    // Reached by a window favorite whose window is not found and by kinds not named above; without
    // an identifier nothing happens.
    if (favorite.bundleIdentifier)
        tracking_.periphery().opening.openApplicationWithBundleIdentifier(*favorite.bundleIdentifier);
}

} // namespace deze::launchers
