#pragma once

#include "model/StateTypes.h"
#include "startmenu/AppButtonBehavior.h"
#include "startmenu/ApplicationSearch.h"
#include "startmenu/PlacesActions.h"
#include "startmenu/commands/CustomCommands.h"
#include "startmenu/views/StartMenuApplicationButtons.h"
#include "startmenu/views/StartMenuRunningPanel.h"
#include "startmenu/views/StartMenuView.h"

#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace deze {
class AppModel;
}
namespace deze::launchers {
class LaunchListMoves;
class Launchers;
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
class Workspaces;
}

namespace deze::appearance {
class StartButtonFaces;
}

namespace deze::startmenu {

class StartMenuListColumn;
class StartMenuRunningApplications;
class StartMenuView;
class FavoritesTreeHost;

// Puts the Start Menu's content together from what the program hands it: the frame and header,
// the list column with its favorites, running applications, recent rows and Find Anything, and
// the places column. Owns what the columns act through, which outlives every menu it builds.
// Main thread only.
class StartMenuAssembly final : private StartMenuApplicationsHost,
                                private StartMenuViewContent,
                                private StartMenuRunningPanelHost {
public:
    struct Inputs {
        AppModel& model;
        platform::Platform& platform;
        shell::Alerts& alerts;
        shell::Requests& requests;
        tracking::Tracking& tracking;
        workspaces::Workspaces& workspaces;
        launchers::Launchers& launchers;
        // Copies and moves between the favorites and Quickly Launch, removals after asking.
        launchers::LaunchListMoves& lists;
        StartMenuRunningApplications& running;
        // The program's version as the header's second line shows it.
        QString versionText;
        // What the start button shows, for the header's image.
        appearance::StartButtonFaces* startButtonFaces = nullptr;
        // The running panel's "Close" menu for the ticked processes (the bar's bulk-close entries).
        std::function<void(QMenu& menu, const PidSet& processes)> fillBulkCloseMenu;
        // The custom commands behind the Custom button.
        CustomCommands& commands;
        // The program's index of installed applications, which Find Anything searches.
        ApplicationCatalogue& catalogue;
    };

    explicit StartMenuAssembly(Inputs inputs);
    StartMenuAssembly(const StartMenuAssembly&) = delete;
    StartMenuAssembly& operator=(const StartMenuAssembly&) = delete;

    // A new menu content, a child of `parent`; `dismiss` closes the menu at once.
    QWidget* build(std::function<void()> dismiss, QWidget* parent);

    // The sheet of the app buttons' behaviour over the Settings tab; `close` closes it.
    QWidget* appButtonsBehaviorSheet(std::function<void()> close, QWidget* parent);

    PlacesActions& places() { return places_; }
    ApplicationSearch& search() { return search_; }
    AppButtonBehavior& appButtons() { return appButtons_; }
    CustomCommands& commands() { return in_.commands; }

private:
    std::optional<QImage> themeImage(const QString& key) const override;
    void fillListColumn(StartMenuView& menu, QWidget& column) override;
    QWidget* placesColumn(StartMenuView& menu, QWidget* column) override;
    void fillBulkCloseMenu(QMenu& menu, const PidSet& processes) override;
    void openActivityMonitor() override;
    QString activityMonitorUnavailable() override;
    void hostApplicationSearch(StartMenuView& menu, StartMenuListColumn& list);
    class Favorites;
    class ListColumn;
    // "Edit List": the favorites' tab of the Settings window, the menu put away first.
    std::function<void()> editFavorites(std::function<void()> dismiss);
    bool openFolder(const QString& path);
    // What the application buttons open.
    void openApplication(const QString& path) override;
    void openMacOSLauncher() override;
    void openUserApplicationsFolder() override;
    void openApplicationsFolder() override;
    QImage icon(const QString& path) override;

    Inputs in_;
    PlacesActions places_;
    ApplicationSearch search_;
    AppButtonBehavior appButtons_;
};

} // namespace deze::startmenu
