/*
 * Opens the system launcher or the folders that hold applications, through the platform's
 * workspace service. Most candidate paths go through the replaceable exists check first, so a
 * missing one is passed over. The stored folder list decides what the App Folder action opens;
 * without one, the user's folder opens and the system folder follows as a Finder tab. That second
 * step waits in later_, which cancels it when this object goes.
 */
#include "tracking/utilities/AppFolder.h"

#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "tracking/actions/ApplicationOpening.h"
#include "tracking/utilities/ScriptActions.h"

#include "BuildConfig.h"

#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace deze::tracking {

AppFolder::AppFolder(
    const AppModel& model, platform::Platform& platform, ApplicationOpening& opening, ScriptActions& scripts)
    : exists([](const QString& path) { return QFileInfo::exists(path); }),
      model_(model),
      platform_(platform),
      opening_(opening),
      scripts_(scripts),
      later_(platform.scheduler)
{ }

void AppFolder::openFolder(const QString& path)
{
    platform_.workspace.openUrl(QUrl::fromLocalFile(path));
}

void AppFolder::openMacOSLauncher()
{
    // The first path that exists wins and ends the search. Only when none does is the launcher
    // looked up by bundle identifier, and if that also finds nothing the call does nothing.
    for (const auto& path : { u"/System/Applications/Apps.app"_s, u"/System/Applications/Launchpad.app"_s,
             u"/Applications/Launchpad.app"_s })
        if (exists(path)) {
            platform_.workspace.openApplication(path, platform::OpenConfiguration {});
            return;
        }
    if (auto url = platform_.workspace.urlForApplication(u"com.apple.launchpad.launcher"_s))
        platform_.workspace.openApplication(*url, platform::OpenConfiguration {});
}

void AppFolder::performAppFolderBehavior()
{
    if (model_.dezeAppFolderBehavior() == u"macOS Launcher"_s) {
        openMacOSLauncher();
        return;
    }
    // Kept out of the settings table: an absent list and an empty one open different folders.
    const auto stored = platform_.defaults.domain(QString::fromLatin1(build::bundleIdentifier))
                            .value(u"dezeAppFolderSelectedPaths"_s);
    if (!stored) {
        const QString user = platform_.paths.userApplications();
        const QString system = u"/Applications"_s;
        if (exists(user)) {
            openFolder(user);
            opening_.activateFinderSoon();
            // The tab script types its shortcut into the application in front, so the first
            // folder's window and Finder's activation get a quarter second of lead.
            later_.after(
                platform::seconds(0.25), [this, system] { scripts_.openFolderInNewFinderTab(system); });
        } else {
            openFolder(system);
            opening_.activateFinderSoon();
        }
        return;
    }
    // A stored list of /Applications, /A, /B opens as /A, /B, /Applications: the others keep their
    // order. An empty list opens nothing.
    QStringList first;
    QStringList last;
    for (const auto& path : stored->toStringList())
        (path == u"/Applications"_s ? last : first).append(path);
    for (const auto& path : first + last)
        if (exists(path))
            openFolder(path);
}

void AppFolder::openUserApplicationsFolder()
{
    const QString user = platform_.paths.userApplications();
    if (exists(user)) {
        openFolder(user);
        opening_.activateFinderSoon();
    } else if (beep) {
        // Calling an unset std::function throws, hence the test before the beep.
        beep();
    }
}

} // namespace deze::tracking
