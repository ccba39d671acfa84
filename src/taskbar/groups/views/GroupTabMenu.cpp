/*
 * Fills the context menus of a group's tab and of its window list from one context. Entries carry
 * a Run closure, and a helper that lacks what its action needs returns an empty one instead.
 * fillGroupTabMenu() leaves the All Windows group without entries, gives a lone workspace its own
 * layout and sends other groups to the group layout; fillGroupListTabMenu() builds a shorter menu
 * from the same helpers. Quitting or closing a custom group passes through
 * confirmQuitOrCloseGroup(), which asks first.
 */
#include "taskbar/groups/views/GroupTabMenu.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "shell/Alerts.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/groups/ChangeGroupIcon.h"
#include "taskbar/groups/GroupTabRules.h"
#include "taskbar/groups/TabMenuItems.h"

#include <QMenu>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

using taskbar::GroupCommand;
using taskbar::TaskCommand;
using taskbar::TaskCommands;
using taskbar::WorkspaceCommand;
using I = TabMenuItem;
using Run = std::function<void()>;

// Windows of this bundle get no full-screen entry. A window without a bundle identifier does not
// match and keeps it.
const QString systemSettingsBundle = u"com.apple.systempreferences"_s;

// The closure owns a copy of the task, since it runs after the references passed here may be gone.
// The command object is held by pointer and has to live as long as the entry does; the helpers
// below follow the same pattern.
Run taskCommand(const GroupTabMenuContext& c, TaskCommand command, const RunningAppItem& task)
{
    return [commands = &c.commands, command, task] { commands->run(command, task); };
}

Run groupCommand(const GroupTabMenuContext& c, GroupCommand command)
{
    return [commands = &c.commands, command, group = c.group] { commands->run(command, group); };
}

Run workspaceCommand(
    const GroupTabMenuContext& c, WorkspaceCommand command, const std::optional<ManagedWorkspaceTask>& ws)
{
    // Without a workspace there is nothing to act on, so the entry gets an empty Run.
    if (!ws)
        return {};
    return [commands = &c.commands, command, ws = *ws] { commands->run(command, ws); };
}

// The action after the window list has closed.
Run closingFirst(const GroupTabMenuContext& c, Run run)
{
    // Passed on empty rather than wrapped: a closure around an empty Run would look like a usable
    // action and throw when called.
    if (!run)
        return {};
    return [close = c.closeList, run = std::move(run)] {
        // A context without a list to close still runs its action.
        if (close)
            close();
        run();
    };
}

Run confirmQuitOrClose(const GroupTabMenuContext& c)
{
    // A custom group needs the alerts to ask with, even when it has no windows; an application
    // group needs a window through which to quit. confirmQuitOrCloseGroup() tests both again when
    // it runs.
    if (c.group.isCustom ? !c.alerts : c.group.windows.isEmpty())
        return {};
    // The whole context is captured by value, but the objects it refers to must still exist when
    // the entry is chosen.
    return [c] { confirmQuitOrCloseGroup(c); };
}

bool hasBundle(const RunningAppItem& task)
{
    return task.bundleIdentifier && !task.bundleIdentifier->isEmpty();
}

// Some window of the group stands for a workspace the model knows.
bool holdsWorkspace(const GroupTabMenuContext& c)
{
    return std::any_of(c.group.windows.begin(), c.group.windows.end(),
        [&](const RunningAppItem& w) { return workspaceTask(c.model, w.id).has_value(); });
}

// The application as the favourite stands for it: the group's name, the first window's bundle.
Run addFavorite(const GroupTabMenuContext& c)
{
    // A custom group does not stand for one application, and an empty group has no window to take
    // the bundle from.
    if (c.group.isCustom || c.group.windows.isEmpty())
        return {};
    RunningAppItem application = c.group.windows.front();
    application.appName = c.group.appName;
    return taskCommand(c, TaskCommand::AddToFavorites, application);
}

Run changeIcon(const GroupTabMenuContext& c)
{
    if (!c.alerts)
        return {};
    return [alerts = c.alerts, commands = &c.commands, group = c.group] {
        presentChangeGroupIconAlert(*alerts, *commands, group);
    };
}

void addGroupingEntries(QMenu& menu, const GroupTabMenuContext& c)
{
    addTabMenuItem(menu, I::addToNewGroup, groupCommand(c, GroupCommand::NewGroup));
    QMenu* existing = addTabSubmenu(menu, tabMenuLabel(I::addToExistingGroup));
    // The offered groups are those that exist while the menu is filled. The windows are copied, so
    // the chosen group receives the ones the menu was opened for, even if this group changes
    // meanwhile.
    fillOfferedGroupsMenu(*existing, existingGroupsFor(c.commands.customTaskGroups(), c.group),
        [commands = &c.commands, windows = c.group.windows](
            const RunningAppGroup& chosen) { commands->addToCustomGroup(windows, chosen); });
}

// The layout for a tab whose lone window is a workspace. `window` is the tab's own item, `ws` the
// model's workspace for it, and `member` the task item made from that workspace. When the model no
// longer knows the workspace, the open, quit and new-group entries get an empty Run and the two
// parent-group entries are left out, while those that act on `window` keep working.
void fillWorkspaceVariant(QMenu& menu, const GroupTabMenuContext& c, const RunningAppItem& window)
{
    TaskCommands* commands = &c.commands;
    const std::optional<ManagedWorkspaceTask> ws = workspaceTask(c.model, window.id);
    QMenu* application = addTabSubmenu(menu, applicationMenuLabel(window));
    addTabMenuItem(*application, I::open, workspaceCommand(c, WorkspaceCommand::Open, ws));
    addTabMenuItem(*application, I::newWindow, taskCommand(c, TaskCommand::NewWindow, window));
    addTabMenuItem(*application, I::newTab, taskCommand(c, TaskCommand::NewTab, window));
    application->addSeparator();
    addTabMenuItem(*application, I::quit, workspaceCommand(c, WorkspaceCommand::QuitApplications, ws));
    menu.addSeparator();

    const std::optional<RunningAppItem> member
        = ws ? std::optional(commands->workspaceTaskItem(*ws)) : std::nullopt;
    addTabMenuItem(menu, I::addToNewGroup, member ? taskCommand(c, TaskCommand::NewGroup, *member) : Run {});
    QMenu* existing = addTabSubmenu(menu, tabMenuLabel(I::addToExistingGroup));
    fillExistingGroupsMenu(
        *existing, commands->customTaskGroups(), window, [commands, window](const RunningAppGroup& chosen) {
            commands->addToCustomGroup({ window }, chosen);
        });
    if (member) {
        addTabMenuItem(menu, I::moveToParentGroup, taskCommand(c, TaskCommand::MoveToParentGroup, *member));
        addTabMenuItem(menu, I::restoreParentGroup, taskCommand(c, TaskCommand::RestoreParentGroup, *member));
    }
    menu.addSeparator();
    addColorOptionsSubmenu(menu, c.actions);
    menu.addSeparator();
    if (window.bundleIdentifier.value_or(QString()) != systemSettingsBundle) {
        addTabMenuItem(menu, I::unfullscreenWorkspace, taskCommand(c, TaskCommand::ToggleFullScreen, window));
        menu.addSeparator();
    }
    addTabMenuItem(menu, quitGroupMenuLabel(c.group, false), taskCommand(c, TaskCommand::Quit, window));
}

void addApplicationSubmenu(
    QMenu& menu, const GroupTabMenuContext& c, const std::optional<RunningAppItem>& lone)
{
    const RunningAppGroup& group = c.group;
    // A group without windows opens a new window of no application in particular.
    const RunningAppItem first = group.windows.isEmpty() ? RunningAppItem() : group.windows.front();
    QMenu* application = addTabSubmenu(menu, existingGroupMenuLabel(group));
    // Opening and a new tab need an existing window, so an empty group gets an empty Run for both;
    // only the new window entry keeps an action.
    addTabMenuItem(*application, I::open,
        group.windows.isEmpty() ? Run {} : taskCommand(c, TaskCommand::OpenApplication, first));
    addTabMenuItem(*application, I::newWindow, taskCommand(c, TaskCommand::NewWindow, first));
    addTabMenuItem(*application, I::newTab,
        group.windows.isEmpty() ? Run {} : taskCommand(c, TaskCommand::NewTab, first));
    application->addSeparator();
    // A lone window gets the Quit command directly, also in a custom group. Otherwise
    // confirmQuitOrClose() decides, and may leave the entry without an action.
    addTabMenuItem(
        *application, I::quit, lone ? taskCommand(c, TaskCommand::Quit, *lone) : confirmQuitOrClose(c));
    menu.addSeparator();
}

// The single window is tested first, so a custom group passed with one gets the window's entries,
// not the group's. Quitting and closing go through closingFirst(), while minimizing does not close
// the list.
void addClosingEntries(QMenu& menu, const GroupTabMenuContext& c, const std::optional<RunningAppItem>& single)
{
    const RunningAppGroup& group = c.group;
    if (single) {
        addTabMenuItem(menu, I::minimizeWindow, taskCommand(c, TaskCommand::HideOrMinimize, *single));
        addTabMenuItem(menu, quitGroupMenuLabel(group, false),
            closingFirst(c, taskCommand(c, TaskCommand::Quit, *single)));
        addTabMenuItem(menu, I::closeTab, closingFirst(c, taskCommand(c, TaskCommand::Close, *single)));
    } else if (group.isCustom) {
        addTabMenuItem(menu, closeNamedGroupMenuLabel(group), closingFirst(c, confirmQuitOrClose(c)));
        addTabMenuItem(menu, I::minimizeGroup, groupCommand(c, GroupCommand::HideOrMinimize));
    } else {
        addTabMenuItem(menu, quitGroupMenuLabel(group, true), closingFirst(c, confirmQuitOrClose(c)));
        addTabMenuItem(menu, I::minimizeGroup, groupCommand(c, GroupCommand::HideOrMinimize));
        // If the context has no such action, closingFirst() hands the empty Run through, and the
        // list is not closed for nothing.
        addTabMenuItem(menu, I::closeGroup, closingFirst(c, c.confirmCloseGroup));
    }
}

// `lone` decides the window entries and the closing ones; titles, grouping and ungrouping act on
// the whole group either way.
void fillGroupVariant(QMenu& menu, const GroupTabMenuContext& c, const std::optional<RunningAppItem>& lone)
{
    const RunningAppGroup& group = c.group;
    if (showsAsGroup(group))
        addApplicationSubmenu(menu, c, lone);
    if (lone) {
        addTabMenuItem(menu, I::maximizeWindow, taskCommand(c, TaskCommand::Maximize, *lone));
        addTabMenuItem(menu, I::unmaximizeWindow, taskCommand(c, TaskCommand::Unmaximize, *lone));
        if (lone->bundleIdentifier.value_or(QString()) != systemSettingsBundle)
            addTabMenuItem(menu, I::fullscreenToggle, taskCommand(c, TaskCommand::ToggleFullScreen, *lone));
        menu.addSeparator();
    }
    addTabMenuItem(menu, I::resizeTab, tabRowStep(c.actions, TabRowAction::armResize));
    addTabMenuItem(menu, I::showHideTitle, groupCommand(c, GroupCommand::ToggleTitle));
    addArrangeTabsMenu(menu, c.actions, holdsWorkspace(c));
    menu.addSeparator();
    // An application group needs at least two windows to be split up, but a custom group can be
    // dissolved with one or none.
    if (group.windows.size() > 1 || group.isCustom) {
        QMenu* ungroup = addTabSubmenu(menu, tabMenuLabel(I::unGroupThisList));
        addTabMenuItem(*ungroup, I::useTitles,
            [commands = &c.commands, group] { commands->ungroupWindows(group, true); });
        addTabMenuItem(*ungroup, I::noTitles,
            [commands = &c.commands, group] { commands->ungroupWindows(group, false); });
        menu.addSeparator();
    }
    addGroupingEntries(menu, c);
    if (group.isCustom) {
        menu.addSeparator();
        addTabMenuItem(menu, I::changeIcon, changeIcon(c));
    } else {
        addTabMenuItem(menu, I::addApplicationToFavorites, addFavorite(c));
        menu.addSeparator();
    }
    addColorOptionsSubmenu(menu, c.actions);
    // Custom groups, empty groups and groups whose first window has no bundle get no settings
    // entry. The emptiness test has to stay ahead of front().
    if (!group.isCustom && !group.windows.isEmpty() && hasBundle(group.windows.front()))
        addTabMenuItem(menu, I::colorAndIconSettings, tabRowStep(c.actions, TabRowAction::openColorSettings));
    menu.addSeparator();
    addClosingEntries(menu, c, lone);
}

} // namespace

void fillGroupTabMenu(QMenu& menu, const GroupTabMenuContext& c)
{
    if (isAllWindowsGroup(c.group))
        return;
    const std::optional<RunningAppItem> lone = loneWindowItem(c.model, c.group);
    // Both conditions matter: a workspace among several windows has no lone item and gets the
    // group layout.
    if (lone && EntryId::kindOf(lone->id) == EntryId::Kind::Workspace)
        fillWorkspaceVariant(menu, c, *lone);
    else
        fillGroupVariant(menu, c, lone);
}

// Has no application submenu, window entries or ungrouping, and adds the colour settings entry
// without looking at the bundle.
void fillGroupListTabMenu(QMenu& menu, const GroupTabMenuContext& c)
{
    const RunningAppGroup& group = c.group;
    addArrangeTabsMenu(menu, c.actions, holdsWorkspace(c));
    menu.addSeparator();
    addGroupingEntries(menu, c);
    // An All Windows group that counts as custom gets neither the favourite entry nor the icon
    // entry.
    if (!group.isCustom) {
        addTabMenuItem(menu, I::addApplicationToFavorites, addFavorite(c));
    } else if (!isAllWindowsGroup(group)) {
        menu.addSeparator();
        addTabMenuItem(menu, I::changeIcon, changeIcon(c));
    }
    menu.addSeparator();
    addColorOptionsSubmenu(menu, c.actions);
    addTabMenuItem(menu, I::colorAndIconSettings, tabRowStep(c.actions, TabRowAction::openColorSettings));
    menu.addSeparator();
    // Here a lone window counts whatever the Zudizov Dovrin mode says.
    addClosingEntries(
        menu, c, isSingleWindowGroup(group) ? std::optional(group.windows.front()) : std::nullopt);
}

// Makes its own checks, since a caller need not have come through confirmQuitOrClose(). An
// application group sends Quit for its first window without an alert here, and does nothing when
// empty.
void confirmQuitOrCloseGroup(const GroupTabMenuContext& c)
{
    // Copied, so that the group named in the alert is the one closed, whatever changes while the
    // alert waits.
    const RunningAppGroup group = c.group;
    TaskCommands& commands = c.commands;
    if (!group.isCustom) {
        if (!group.windows.isEmpty())
            commands.run(TaskCommand::Quit, group.windows.front());
        return;
    }
    if (!c.alerts)
        return;
    shell::Alert alert;
    alert.messageText = u"All windows in "_s + group.appName + u" will be closed. Continue?"_s;
    // The order matters: Continue has to stay first, because only alertFirstButton closes the
    // group and any other response leaves it as it is.
    alert.buttons = { QMenu::tr("Continue"), QMenu::tr("Cancel") };
    if (c.alerts->presentTaskbarAlert(alert, 0.5).response == shell::alertFirstButton)
        commands.run(GroupCommand::CloseCustomGroup, group);
}

} // namespace deze
