/*
 * Passes the taskbar panels' requests on to the Start Menu, the workspace popup, the magnifier and
 * the workspaces, and tells the panels whether the pointer is over one of the popups.
 */
#include "app/views/ProgramTaskbarPeers.h"

#include "model/AppModel.h"
#include "panels/views/StartMenuPanelController.h"
#include "platform/InputEvents.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"
#include "taskbar/view/views/WindowTaskButtons.h"
#include "workspaces/Workspaces.h"

#include <QWidget>

namespace deze::app {

void ProgramTaskbarPeers::showStartMenuOnHover(QRect anchor)
{
    if (!startMenu_.isVisible())
        startMenu_.showStartMenu(anchor);
}

bool ProgramTaskbarPeers::startMenuContainsPointer() const
{
    return startMenu_.containsPointer(input_.pointerPosition());
}

void ProgramTaskbarPeers::setStartMenuOpacity(double alpha)
{
    startMenu_.setOpacity(alpha);
}

void ProgramTaskbarPeers::dismissOpenPopups()
{
    // Counting up, say from 4 to 5, makes a repeated dismissal a new value, which a flag already
    // set would not be.
    model_.set(state::taskbarPopupDismissGeneration, model_.taskbarPopupDismissGeneration() + 1);
    model_.set(state::openGroupedLists, StringSet {});
    taskButtons_.workspacePopup().closePanel();
    // The image hold spares the Start Menu alone; the lists and the workspace popup above are
    // closed regardless.
    if (!model_.settingsImageHoldOpen() && startMenu_.isVisible())
        startMenu_.closeAtOnce();
}

void ProgramTaskbarPeers::closeWorkspacePopup()
{
    taskButtons_.workspacePopup().closePanel();
}

bool ProgramTaskbarPeers::workspacePopupHoldsPointer() const
{
    // The workspace list keeps an auto-hiding taskbar up while its menu is open or the pointer is
    // on it.
    const WorkspacePopupPanelController& popup = taskButtons_.workspacePopup();
    const QWidget* panel = popup.panel();
    return panel && panel->isVisible()
        && (popup.contextMenuIsTracking() || panel->geometry().contains(input_.pointerPosition().toPoint()));
}

void ProgramTaskbarPeers::cancelMagnifiedRocks()
{
    swell_.cancelAllRocks();
}

void ProgramTaskbarPeers::setTaskbarHidden(bool hidden)
{
    // Until modelObserversStarted() is called the flag is written straight to the model;
    // afterwards the workspaces get the change instead.
    if (observing_)
        workspaces_.setTaskbarHidden(hidden);
    else
        model_.set(state::taskbarIsHidden, hidden);
}

} // namespace deze::app
