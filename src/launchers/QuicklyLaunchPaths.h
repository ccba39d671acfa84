#pragma once

#include "model/LauncherRecords.h"
#include "platform/OutsideFiles.h"

#include <QList>
#include <QString>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Requests;
}
namespace deze::tracking {
class DeferredCalls;
class Tracking;
} // namespace deze::tracking

namespace deze::launchers {

class CustomLaunchers;
class QuicklyLaunchItems;
struct LaunchAddTargets;

// The files the user adds to the Quickly Launch row, the installed applications offered for
// adding, and bringing the custom launcher window forward. Main thread only.
class QuicklyLaunchPaths {
public:
    // `requests` opens the custom launcher window.
    QuicklyLaunchPaths(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
        QuicklyLaunchItems& items, CustomLaunchers& custom, shell::Requests& requests);
    ~QuicklyLaunchPaths();
    QuicklyLaunchPaths(const QuicklyLaunchPaths&) = delete;
    QuicklyLaunchPaths& operator=(const QuicklyLaunchPaths&) = delete;

    // Why a file is not kept: `file` tells what is wrong with a file of a kind the row keeps (a
    // named pipe called "x.desktop", an entry too large to read); none for a file of another kind,
    // which is refused in silence.
    struct Refusal {
        std::optional<platform::OutsideFileError> file;
    };
    // Keeps the file's real path (links followed) when it is an application entry, a web
    // location file, or with `allowAnyExistingFile` any existing file or folder; the entry id,
    // also for a path kept before, or why not. Nothing but a regular file (or a folder, with
    // leave) is kept: what is kept is read at every start.
    std::expected<QString, Refusal> addCustomQuicklyLaunchPath(
        const QString& path, bool allowAnyExistingFile);
    // The installed system applications as entries, sorted by name; scanned once and kept
    // until `dropBuiltInApps`.
    const QList<QuicklyLaunchItem>& builtInQuicklyLaunchApps();
    void dropBuiltInApps() { builtInAppsCache_.reset(); }
    // Records where a launcher made next goes, opens the window and, a turn later, brings it
    // to the front.
    void showCustomLauncherWindow(const std::optional<LaunchAddTargets>& targets);

    static inline const QString customLauncherWindowTitle = QStringLiteral("Add/Remove Custom Launcher");

private:
    AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    QuicklyLaunchItems& items_;
    CustomLaunchers& custom_;
    shell::Requests& requests_;
    std::optional<QList<QuicklyLaunchItem>> builtInAppsCache_;
    std::unique_ptr<tracking::DeferredCalls> later_;
};

} // namespace deze::launchers
