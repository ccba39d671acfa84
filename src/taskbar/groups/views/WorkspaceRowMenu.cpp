/*
 * Fills a workspace row's context menu by reading the model once while the menu is built and
 * handing each entry an action to run later. Those actions hold pointers to the command object and
 * copies of the workspace and `dismiss`, so they don't depend on the row. The command object and
 * the model must therefore outlive the menu. Entries differ in whether the list closes before the
 * command, after it or not at all.
 */
#include "taskbar/groups/views/WorkspaceRowMenu.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/groups/ColorMenuRules.h"
#include "taskbar/groups/TabMenuItems.h"
#include "taskbar/groups/WorkspaceRowRules.h"
#include "taskbar/groups/views/ColorMenus.h"
#include "taskbar/groups/views/TabMenuItemViews.h"
#include "taskbar/taskrow/WorkspaceGroupButtonRules.h"
#include "tracking/spaces/WorkspaceTitles.h"

#include <QMenu>
#include <QThread>

using namespace Qt::StringLiterals;

namespace deze {

QMenu* addWorkspaceTaskbarBehaviorMenu(QMenu& parent, AppModel& model, taskbar::TaskCommands& commands)
{
    QMenu* menu = addTabSubmenu(parent, { u"WS Taskbar Behavior"_s, u"rectangle.split.2x1"_s });
    AppModel* m = &model;
    taskbar::TaskCommands* c = &commands;
    // The loop variable is gone when an entry fires, so its value is copied into the action.
    for (const WorkspaceBehaviorChoice& choice : workspaceBehaviorChoices(model.workspaceTaskbarBehavior()))
        addTabMenuItem(*menu, { choice.title, choice.symbol },
            [m, c, value = choice.value] { setWorkspaceTaskbarBehavior(*m, *c, value); });
    return menu;
}

void fillWorkspaceRowMenu(QMenu& menu, AppModel& model, taskbar::TaskCommands& commands,
    appearance::TabSystemColorPicker& picker, const ManagedWorkspaceTask& workspace,
    const std::function<void()>& dismiss)
{
    // The model is read directly here, without locking, so the call belongs on the model's own
    // thread.
    Q_ASSERT(QThread::currentThread() == model.thread());
    taskbar::TaskCommands* c = &commands;
    const ManagedWorkspaceTask ws = workspace;
    const bool fullScreen = !ws.isDesktopSpace;
    // The list may be gone once `dismiss` returns: the actions hold copies only.
    const auto closeThen = [c, ws, dismiss](taskbar::WorkspaceCommand command) {
        // Calling `closeThen` with a command only builds the action; the list closes and the
        // command runs when the entry is chosen.
        return [c, ws, dismiss, command] {
            if (dismiss)
                dismiss();
            c->run(command, ws);
        };
    };
    const taskbar::WorkspaceRowLook look = commands.workspaceRowLook(ws);

    if (fullScreen) {
        addTabMenuItem(menu, TabMenuItem::unfullscreen, closeThen(taskbar::WorkspaceCommand::Unfullscreen));
        QMenu* placement = addTabSubmenu(menu, { u"Force Placement"_s, u"pin"_s });
        // The targets are fixed when the menu is built; each action carries its own copy of source
        // and target.
        for (const ManagedWorkspaceTask& target : forcePlacementTargets(model.managedWorkspaceTasks(), ws))
            addTabMenuItem(*placement, { tracking::workspaceDisplayTitle(model, target), u"macwindow"_s },
                [c, ws, target, dismiss] {
                    c->moveWorkspaceTask(ws, target);
                    if (dismiss)
                        dismiss();
                });
        addWorkspaceTaskbarBehaviorMenu(menu, model, commands);
        menu.addSeparator();
    }
    // This entry never calls `dismiss`, so choosing it doesn't close the list from here.
    addTabMenuItem(menu, { u"Set Custom Title/Name"_s, u"pencil"_s },
        [c, ws] { c->run(taskbar::WorkspaceCommand::PromptCustomTitle, ws); });
    menu.addSeparator();

    // The same ID finds the present colour and stores the new one, so both must use this text.
    const QString taskID = EntryId::workspace(ws.id).text();
    const auto temporary = model.liveTabColors().constFind(taskID);
    fillTemporaryColorMenu(*addTabSubmenu(menu, colorMenuLabel(ColorMenuItem::temporaryWorkspaceColor)),
        picker,
        temporary != model.liveTabColors().constEnd() ? std::optional<QString>(*temporary) : std::nullopt,
        [c, taskID](const std::optional<QString>& name) { c->setTabColor(taskID, name); });
    // A desktop Space has no default colour entry; it gets the behaviour submenu here, which a
    // full-screen workspace already received further up.
    if (fullScreen)
        fillDefaultColorMenu(*addTabSubmenu(menu, defaultWorkspaceColorMenuLabel(look.applicationName)),
            picker, look.defaultColorName,
            [c, ws](const std::optional<QString>& name) { c->setWorkspaceDefaultColor(ws, name); });
    else
        addWorkspaceTaskbarBehaviorMenu(menu, model, commands);
    menu.addSeparator();

    addTabMenuItem(menu, TabMenuItem::open, [c, ws, dismiss] {
        // Switched first, then the list closes.
        c->run(taskbar::WorkspaceCommand::SwitchTo, ws);
        if (dismiss)
            dismiss();
    });
    if (fullScreen) {
        addTabMenuItem(menu, { u"Close"_s, u"xmark"_s }, closeThen(taskbar::WorkspaceCommand::ConfirmClose));
        addTabMenuItem(
            menu, { u"Quit"_s, u"power"_s }, closeThen(taskbar::WorkspaceCommand::QuitApplications));
    }
}

} // namespace deze
