/*
 * Passes the column's entries on to the platform's services and to window tracking's helpers,
 * keeping no results of its own. Opening a folder is the entry that builds a script here, and
 * clearing the highlight is the one that writes to the model. The power dialog is left to the
 * PowerOptions member.
 */
#include "startmenu/PlacesActions.h"

#include "launchers/RoleApplications.h"
#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Scripting.h"
#include "platform/SystemInfo.h"
#include "tracking/utilities/Periphery.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

PlacesActions::PlacesActions(
    AppModel& model, platform::Platform& platform, shell::Alerts& alerts, tracking::Periphery& periphery)
    : model_(model),
      platform_(platform),
      power_(model, platform.sessionActions, alerts),
      periphery_(periphery)
{ }

QString PlacesActions::fullUserName() const
{
    return platform_.systemInfo.fullUserName();
}

// The folders are asked for at each call, so a list kept by the caller doesn't follow a later
// change. Whether they exist is not checked here; the iCloud path is simply put together below the
// home folder.
QList<Place> PlacesActions::places() const
{
    const QString home = platform_.paths.home();
    return {
        { u"Computer"_s, u"/"_s },
        { u"Home Folder"_s, home },
        { u"Documents"_s, platform_.paths.documents() },
        { u"Downloads"_s, platform_.paths.downloads() },
        { u"Desktop"_s, platform_.paths.desktop() },
        { u"iCloud"_s, QDir(home).filePath(u"Library/Mobile Documents/com~apple~CloudDocs"_s) },
    };
}

QString PlacesActions::finderWindowScript(const QString& path)
{
    // The path stands inside a quoted AppleScript string, so it has to be escaped: a double quote
    // in a folder's name would otherwise end the string early and break the script.
    return u"tell application \"Finder\" to make new Finder window to POSIX file \""_s
        + tracking::ScriptActions::escapedForScript(path) + u'"';
}

void PlacesActions::openFolderInFinder(const QString& path)
{
    // The folder travels beside the script as its one value.
    platform_.scripting.run({ .target = {}, .text = finderWindowScript(path), .values = { path } });
    // Asked for without looking at how the script went, so the file manager is called to the front
    // even if no window was made.
    periphery_.opening.activateFinderSoon();
}

void PlacesActions::openAirDrop()
{
    if (QFileInfo::exists(airDropPath))
        periphery_.opening.openApplicationAtURL(airDropPath, std::nullopt);
}

void PlacesActions::openApplication(const QString& bundleIdentifier)
{
    periphery_.opening.openApplicationWithBundleIdentifier(bundleIdentifier);
}

QString PlacesActions::unavailableReason(const QString& bundleIdentifier) const
{
    // Each of the column's identifiers has its own sentence: no stored name is shown.
    return launchers::RoleApplication::resolve(platform_.workspace, bundleIdentifier, bundleIdentifier)
        .unavailable;
}

void PlacesActions::openTrashFolder()
{
    periphery_.scripts.openTrashFolder();
}

void PlacesActions::showTrashInfoWindow()
{
    periphery_.scripts.showTrashInfoWindow();
}

void PlacesActions::confirmAndEmptyTrash()
{
    periphery_.scripts.confirmAndEmptyTrash();
}

// Both kinds of highlight are withdrawn. The media one is cleared through the latest request id:
// if that is 7, the mark becomes 7, and a later request with a higher id is not covered by it.
void PlacesActions::clearSettingsHighlight()
{
    // A media request still pending is withdrawn too.
    model_.set(state::mediaSettingsHighlightClearedThroughID, model_.mediaSettingsHighlightRequestID());
    model_.set(state::settingsContextHighlightTarget, QString());
    // The id goes up, say from 4 to 5, so the request shows as a change even when the target was
    // empty before. It is set after the target, so that code reacting to the new id finds the
    // target already cleared.
    model_.set(state::settingsContextHighlightRequestID, model_.settingsContextHighlightRequestID() + 1);
}

} // namespace deze::startmenu
