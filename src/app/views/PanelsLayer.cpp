/*
 * Builds the panels that sit on top of the other layers and links them to each other. The
 * constructor hands the Start Menu, switcher and taskbar the services of the layers passed in,
 * then gives the Settings window the taskbar and forwards the task row's drag and resize state to
 * the bars. The two methods below let Control+Escape act on the taskbar and the switcher.
 */
#include "app/views/PanelsLayer.h"

#include "app/views/CoreLayer.h"
#include "app/views/DesktopLayer.h"
#include "app/views/PackagesLayer.h"
#include "app/views/SettingsWindowLayer.h"
#include "app/views/ViewsLayer.h"
#include "model/AppModel.h"
#include "switcher/views/PivoSwitcherPanel.h"
#include "taskbar/taskrow/views/TaskRow.h"
#include "taskbar/view/views/TaskbarRowsContext.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/utilities/Periphery.h"

namespace deze::app {

// Members are initialized in the order the class declares them, and later ones use earlier ones:
// taskbarPeers takes startMenu, and taskbar takes taskbarPeers and the address of folderPopups.
// Keep that order when adding or moving a member.
PanelsLayer::PanelsLayer(const CompositionInputs& in, CoreLayer& core, DesktopLayer& desktop,
    PackagesLayer& packageParts, ViewsLayer& views, SettingsWindowLayer& settingsWindow)
    : startMenu(in.model, in.platform,
        { // The Trash is read when the menu opens.
            .checkTrashContents
            = [&periphery = core.tracking.periphery()] { periphery.scripts.checkTrashContents(); },
            .content
            = [&assembly = views.startMenuContent](AppModel&, const panels::StartMenuContentActions& actions,
                  QWidget* parent) { return assembly.build(actions.dismiss, parent); } }),
      folderPopupHost(in.model, desktop.launchers),
      folderPopups(folderPopupHost),
      switcher(in.model, in.platform, core.tracking, desktop.workspaces,
          switcher::PivoSwitcherPanel::factory(
              in.model, in.platform, core.tracking.appIcons(), desktop.launchers.items(), views.colorPicker)),
      switcherStop { [&controller = switcher] { controller.stopSwitcher(); } },
      taskbarPeers(
          in.model, in.platform.inputEvents, startMenu, views.taskButtons, views.swell, desktop.workspaces),
      taskbar(in.model, in.platform, in.requests, taskbarPeers,
          { .commands = &views.taskCommands,
              .alerts = &in.alerts,
              .taskEntries = &views.taskButtons,
              .status = &desktop.status,
              .swell = &views.swell,
              .quicklyLaunch = &desktop.launchers,
              .launchLists = &views.launchEntries,
              .iconEditor = &views.launchList,
              .folderPopups = &folderPopups,
              .displayAwake = &desktop.displayAwake,
              .startButtonFaces = &core.startButtonFaces,
              .ownWindowTasks = &core.ownWindowTasks }),
      packageFiles({ .import = [&imports = packageParts.packageImportCommands](
                                   const QUrl& file) { imports.importDezePackageOrPreset(file); },
          .afterImports = [&panel = settingsWindow.settingsPanel] { panel.reopenSettingsPanel(); } })
{
    // The Settings window layer is built before the taskbar exists, so it gets this pointer
    // afterwards. It is valid for as long as this layer lives.
    settingsWindow.taskbar = &taskbar;
    // The armed resize handle reaches every bar, whose row then stops stretching its tabs; so
    // does a drag of a tab, for the rows' ends, edges, reveal area and blank buffer.
    TaskRow& row = views.taskButtons.row();
    QObject::connect(&row, &TaskRow::stateChanged, &taskbar, [&bars = taskbar, &row] {
        // The first null view ends the loop: with two bars, indexes 0 and 1 are updated and index
        // 2 stops it.
        for (std::size_t i = 0; auto* view = bars.taskbarView(i); ++i) {
            view->setArmedResizeID(row.state().armedResizeID);
            view->rowsContext().draggedWindowIDs = row.state().draggedWindowIDs;
            view->setDraggedTaskID(row.state().draggedTaskID);
        }
    });
}

void PanelsLayer::revealTaskbar()
{
    taskbar.showTaskbarPanels();
    taskbar.holdTaskbarOpenForInteraction();
}

// Returns true when a visible switcher was dismissed, so the caller can tell that case from having
// had nothing to do.
bool PanelsLayer::dismissVisibleSwitcher()
{
    if (!switcher.isVisible())
        return false;
    switcher.dismissSwitcher();
    return true;
}

} // namespace deze::app
