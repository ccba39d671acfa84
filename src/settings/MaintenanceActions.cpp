/*
 * Puts a question before each of two clean-ups and starts the work only when confirm returns true.
 * Both hand the model, the alerts and a copy of the locations to the cleaner's run functions. The
 * Safari path first asks the running browser to quit and then defers its clean-up through the
 * scheduler, so it returns without waiting for the files. The model and the alerts are held by
 * reference and must outlive the started work.
 */
#include "settings/MaintenanceActions.h"

#include "model/AppModel.h"
#include "platform/Scheduler.h"
#include "platform/SystemInfo.h"
#include "platform/Workspace.h"
#include "shell/Alerts.h"

#include <QCoreApplication>

#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// Matched exactly, letter case included, against each running application's bundle identifier.
const QString safari = u"com.apple.Safari"_s;

// Falls back to the application object, so a clean-up started with a null `context` still has an
// object to report through.
QObject* reportContext(const MaintenanceCleanups& c)
{
    return c.context ? c.context : QCoreApplication::instance();
}

} // namespace

void confirmClearTemporaryFiles(const MaintenanceCleanups& c)
{
    // Without macOS's own update data the clean-up empties the temporary and cache folders only.
    if (!c.model.desktopOffers(platform::DesktopFeature::MacOSServices)) {
        // Only the wording differs between the two questions; the same runTemporaryCleanup
        // follows, and it asks the model again which summary to show.
        const bool clear = c.alerts.confirm({
            .style = shell::AlertStyle::Warning,
            .messageText = u"Clear Temporary Files?"_s,
            .informativeText
            = u"This clears your own temporary files and your cache folder (~/.cache), which programs "
              u"rebuild when they need them.\n\nIt does NOT remove Deze files, documents, saved passwords, "
              u"backups or other personal files, nor change system permissions. Protected or in-use files "
              u"are skipped."_s,
            .buttons = { u"Clear Temporary Files"_s, u"Cancel"_s },
        });
        if (clear)
            runTemporaryCleanup(c.model, c.alerts, c.where, reportContext(c));
        return;
    }
    const bool clear = c.alerts.confirm({
        .style = shell::AlertStyle::Warning,
        .messageText = u"Clear MacOS Temporary Files?"_s,
        .informativeText
        = u"This clears current-user temporary/cache files that macOS and apps can rebuild, plus leftover "
          u"macOS "
          u"installation/update data that is safe to discard after an update. It also removes downloaded "
          u"\"Install macOS …\" installer apps from /Applications.\n\nIt does NOT remove Deze files, "
          u"documents, "
          u"saved passwords, Time Machine backups, personal files, or change system permissions. "
          u"macOS-protected "
          u"or in-use update files are skipped."_s,
        .buttons = { u"Clear Temporary Files"_s, u"Cancel"_s },
    });
    if (clear)
        runTemporaryCleanup(c.model, c.alerts, c.where, reportContext(c));
}

void confirmClearSafariCache(const MaintenanceCleanups& c)
{
    const bool clear = c.alerts.confirm({
        .style = shell::AlertStyle::Warning,
        .messageText = u"Clear Safari web Cache/History?"_s,
        .informativeText
        = u"This quits Safari if it is running, then removes Safari browsing-history databases, WebKit/cache "
          u"data, favicons, and other rebuildable web-cache files for the current user.\n\nSaved passwords "
          u"are "
          u"stored in Keychain and are NOT deleted. Bookmarks are not deleted. Cookies/login data are not "
          u"intentionally removed."_s,
        .buttons = { u"Clear Safari Cache/History"_s, u"Cancel"_s },
    });
    // Nothing has happened up to here, so a refusal leaves Safari running and its files in place.
    if (!clear)
        return;
    // The identifier itself, never the application playing its role here: the user's own browser
    // is not quit for a clean-up that finds nothing of it.
    for (const platform::RunningApplication& app : c.workspace.runningApplications())
        if (app.bundleIdentifier == safari && !app.isTerminated)
            (void)c.workspace.terminate(app.pid);
    // Safari gets its moment to quit whether it runs or not; the clean-up does not wait for it.
    (void)c.scheduler.singleShot(std::chrono::milliseconds(450),
        [&model = c.model, &alerts = c.alerts, where = c.where, context = reportContext(c)] {
            // Runs from the timer, so the lambda has its own copy of the locations and the context
            // pointer and refers to the model and the alerts themselves, not to the caller's
            // `MaintenanceCleanups`, which may be gone by then.
            runSafariCleanup(model, alerts, where, context);
        });
}

} // namespace deze::settings
