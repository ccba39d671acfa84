#pragma once

#include "platform/Scripting.h"
#include "shell/Alerts.h"
#include "tracking/utilities/ScriptQueue.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::tracking {

class ApplicationOpening;

// Scripts to other applications (on their own serial queue under heavy-load method two), the
// Trash actions and the Finder search. Outside values (addresses, folders, bundle identifiers)
// are escaped in the script text and travel beside it as single values.
class ScriptActions {
public:
    static inline const QString trashInfoScript
        = QStringLiteral("tell application \"Finder\" to open information window of trash");
    static inline const QString emptyTrashScript
        = QStringLiteral("tell application \"Finder\" to empty trash");
    static inline const QString trashCountScript
        = QStringLiteral("tell application \"Finder\" to count items of trash");

    ScriptActions(
        AppModel& model, platform::Platform& platform, ApplicationOpening& opening, shell::Alerts& alerts);
    ~ScriptActions();

    // The text inside an AppleScript string literal.
    static QString escapedForScript(const QString& text);
    // Letters, digits, hyphens, periods (reverse DNS) and underscores (desktop-file ids).
    static bool isValidBundleIdentifier(const QString& identifier);
    // The "tell application id" block around the commands; nothing for an identifier that is not
    // valid.
    static std::optional<QString> applicationScriptText(
        const QString& bundleIdentifier, const QString& commands);

    // The commands may carry outside values already escaped; `values` names them once more.
    void runAppleScriptForApplication(
        const QString& bundleIdentifier, const QString& commands, const QStringList& values = {});
    void openTrashFolder();
    void showTrashInfoWindow();
    void confirmAndEmptyTrash();
    // False when the text is blank or the system has no file search to show.
    bool searchInFinder(const QString& query);
    // Refreshes trashHasContents; at most one check in flight.
    void checkTrashContents();
    bool trashCheckInFlight() const { return trashCheckInFlight_; }

    // Launcher services: the work item of the script queue, and a folder as a new Finder tab.
    // A script that fails is told to the user with the reason it gives.
    void runQuicklyLaunchAppleScript(const platform::Script& script);
    static shell::Alert scriptFailureAlert(const QString& applicationName, const QString& error);
    void openFolderInNewFinderTab(const QString& folder);
    static QString newFinderTabScript(const QString& folder);

    // Waits for both queues (tests, shutdown).
    void waitForQueues();

private:
    platform::ScriptResult runNow(const platform::Script& script);
    void tellScriptFailure(const platform::Script& script, const platform::ScriptResult& result);
    void applyTrashCount(const platform::ScriptResult& result);

    AppModel& model_;
    platform::Platform& platform_;
    ApplicationOpening& opening_;
    shell::Alerts& alerts_;
    std::unique_ptr<ScriptQueue> appleEvents_;
    std::unique_ptr<ScriptQueue> trashState_;
    bool trashCheckInFlight_ = false;
    // Answers of the Trash queue reach this object only while it lives; dropped first.
    std::shared_ptr<ScriptActions*> self_;
};

} // namespace deze::tracking
