#pragma once

#include "model/LauncherRecords.h"
#include "tracking/utilities/LauncherServices.h"

#include <memory>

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
class Tracking;
}
namespace deze::workspaces {
class WindowOperations;
}

namespace deze::launchers {

class CustomLaunchers;
class FolderMenuPresenter;
class LocalScriptRunner;
class NewWindowMethods;
class QuicklyLaunchFolders;
class QuicklyLaunchItems;

// What a click on a Quickly Launch item or a Start Menu favorite does, by its kind: open an
// application, file or folder, give a running browser, file manager or editor a new window the
// way set for it, run a launcher, show the desktop or open the switcher. Failures are silent.
class QuicklyLaunchRunner final : public tracking::LauncherServices {
public:
    // `requests` opens the switcher (the switcher item); `folderMenu` shows a folder's items;
    // `scripts` runs the local scripts (none: such items run nothing).
    QuicklyLaunchRunner(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
        workspaces::WindowOperations& windows, QuicklyLaunchItems& items, QuicklyLaunchFolders& folders,
        NewWindowMethods& methods, CustomLaunchers& custom, shell::Requests& requests,
        FolderMenuPresenter& folderMenu, LocalScriptRunner* scripts = nullptr);
    ~QuicklyLaunchRunner() override;

    void runQuicklyLaunchItem(const QuicklyLaunchItem& item) override;
    void openStartFavorite(const StartFavorite& favorite);

    static bool isLocalScript(const QString& path);

private:
    void runCustomItem(const QuicklyLaunchItem& item);
    void runCustomNewWindowItem(const QuicklyLaunchItem& item);
    void runWebItem(const QuicklyLaunchItem& item);
    void showFolderMenu(const QuicklyLaunchItem& folder);

    AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    workspaces::WindowOperations& windows_;
    QuicklyLaunchItems& items_;
    NewWindowMethods& methods_;
    CustomLaunchers& custom_;
    shell::Requests& requests_;
    QuicklyLaunchFolders& folders_;
    FolderMenuPresenter& folderMenu_;
    LocalScriptRunner* scripts_;
    // A folder menu still open when the runner goes runs nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::launchers
