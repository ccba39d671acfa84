#pragma once

#include "launchers/QuicklyLaunchRow.h"

#include <QMetaObject>

#include <functional>
#include <memory>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell
namespace deze::tracking {
class Tracking;
}
namespace deze::workspaces {
class WindowOperations;
}

namespace deze::launchers {

class QuicklyLaunchItems;
class QuicklyLaunchFolders;
class QuicklyLaunchLocalIcons;
class QuicklyLaunchMaintenance;
class QuicklyLaunchPaths;
class CustomLaunchers;
class FolderMenuPresenter;
class LocalScriptRunner;
class NewWindowMechanics;
class NewWindowMethods;
class QuicklyLaunchRunner;
class RecentsList;
class StartFavorites;

// The launchers: the Quickly Launch row, its folders and order, the local icons, and the Start
// Menu favorites. Owns one object per area; callers use their operations directly, and the
// taskbar's Quickly Launch row asks it through `QuicklyLaunchRow`. While it exists, emptying
// tracking's icon caches drops the built Quickly Launch lists too.
class Launchers final : public QuicklyLaunchRow {
public:
    // `requests` opens the switcher (the switcher item) and the custom launcher window;
    // `folderMenu` shows a folder's items; `scripts` runs the local scripts (none: such items run
    // nothing).
    Launchers(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
        workspaces::WindowOperations& windows, shell::Alerts& alerts, shell::Requests& requests,
        FolderMenuPresenter& folderMenu, LocalScriptRunner* scripts = nullptr);
    ~Launchers() override;
    Launchers(const Launchers&) = delete;
    Launchers& operator=(const Launchers&) = delete;

    QuicklyLaunchItems& items() { return *items_; }
    QuicklyLaunchFolders& folders() { return *folders_; }
    QuicklyLaunchLocalIcons& localIcons() { return *localIcons_; }
    QuicklyLaunchMaintenance& maintenance() { return *maintenance_; }
    StartFavorites& favorites() { return *favorites_; }
    RecentsList& recents() { return *recents_; }
    NewWindowMechanics& mechanics() { return *mechanics_; }
    NewWindowMethods& newWindowMethods() { return *methods_; }
    CustomLaunchers& customLaunchers() { return *custom_; }
    QuicklyLaunchRunner& runner() { return *runner_; }
    QuicklyLaunchPaths& paths() { return *paths_; }

    // What the Quickly Launch row asks.
    QList<QuicklyLaunchItem> rowItems() override;
    std::optional<QuicklyLaunchItem> rowItem(const QString& id) override;
    void runItem(const QuicklyLaunchItem& item) override;
    void placeItems(const QStringList& ids, const QString& target, bool after) override;
    void moveItemOneStep(const QString& id, int offset) override;
    void moveItemToEdge(const QString& id, bool first) override;
    void addDroppedPath(const QString& path) override;
    void showDesktop() override;
    QImage customBadgeImage() override;
    void onItemsChanged(QObject* context, std::function<void()> changed) override;
    QString unavailableReason(const QString& id) override;

private:
    tracking::Tracking& tracking_;
    workspaces::WindowOperations& windows_;
    shell::Alerts& alerts_;
    std::unique_ptr<QuicklyLaunchItems> items_;
    std::unique_ptr<QuicklyLaunchFolders> folders_;
    std::unique_ptr<QuicklyLaunchLocalIcons> localIcons_;
    std::unique_ptr<QuicklyLaunchMaintenance> maintenance_;
    std::unique_ptr<StartFavorites> favorites_;
    std::unique_ptr<RecentsList> recents_;
    std::unique_ptr<NewWindowMechanics> mechanics_;
    std::unique_ptr<NewWindowMethods> methods_;
    std::unique_ptr<CustomLaunchers> custom_;
    std::unique_ptr<QuicklyLaunchRunner> runner_;
    std::unique_ptr<QuicklyLaunchPaths> paths_;
    // Clearing the icon caches drops what the items drew from them.
    QMetaObject::Connection iconCachesCleared_;
};

} // namespace deze::launchers
