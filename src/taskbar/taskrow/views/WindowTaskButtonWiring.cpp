#include "taskbar/taskrow/views/WindowTaskButtonWiring.h"

#include "shell/PanelNotifications.h"
#include "shell/Requests.h"

#include "appearance/AppColors.h"
#include "appearance/ColorValues.h"
#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Defaults.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/taskrow/TaskOrderActions.h"
#include "taskbar/taskrow/TaskRowRules.h"
#include "taskbar/taskrow/views/TaskContextMenu.h"
#include "tracking/actions/AttentionIndicators.h"
#include "tracking/spaces/CurrentWorkspace.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace deze {

using taskbar::TaskbarCommand;
using taskbar::TaskCommand;
using taskbar::TaskCommands;
using taskbar::WorkspaceCommand;

bool isPseudoTask(const QString& id)
{
    return id == u"deze-settings"_s || id == u"deze-qpak-editor"_s || id == u"deze-styles"_s;
}

std::optional<ManagedWorkspaceTask> workspaceOfTask(const AppModel& model, const QString& id)
{
    if (EntryId::kindOf(id) != EntryId::Kind::Workspace)
        return std::nullopt;
    for (const ManagedWorkspaceTask& ws : model.managedWorkspaceTasks())
        if (EntryId::workspace(ws.id).text() == id)
            return ws;
    return std::nullopt;
}

QColor stripColorOfName(const QString& name, const QColor& fallback)
{
    if (const auto colour = appearance::liveTabColorFromRawValue(name))
        return color(*colour).value_or(fallback);
    return appearance::colorForTabColorName(name).value_or(fallback);
}

void pseudoTaskClick(const WindowTaskRowContext& row, const QString& id)
{
    AppModel& model = row.model;
    if (id == u"deze-styles"_s) {
        row.requests.showSettingsTab(shell::LaunchListTab::settings);
        model.set(state::presetChooserRequestID, model.presetChooserRequestID() + 1);
    } else if (id == u"deze-settings"_s) {
        if (!model.accessibilityTrusted())
            row.commands.run(TaskbarCommand::ShowPermissionSetup);
        else if (row.requests.toggleSettingsFromTaskbar())
            return;
        else if (model.settingsShowsPackager())
            row.requests.showSettingsTab(shell::LaunchListTab::packager);
        else
            row.requests.showSettingsTab(shell::LaunchListTab::settings);
    } else if (id == u"deze-qpak-editor"_s)
        row.requests.showSettingsTab(shell::LaunchListTab::packager);
}

void pseudoTaskClose(const WindowTaskRowContext& row, const QString& id)
{
    if (id == u"deze-styles"_s)
        row.model.set(state::stylesTabClosed, true);
    else if (id == u"deze-settings"_s || id == u"deze-qpak-editor"_s)
        // The package editor lives in the Settings window: closing it hides the window.
        row.requests.closeSettings();
}

RunningAppButton::Config windowTaskButtonConfig(
    const WindowTaskRowContext& row, const WindowTaskSlotInputs& slot)
{
    AppModel& model = row.model;
    TaskCommands& commands = row.commands;
    const RunningAppItem t = slot.task;
    const bool pseudo = isPseudoTask(t.id);
    const std::optional<ManagedWorkspaceTask> ws = workspaceOfTask(model, t.id);
    AppModel* m = &model;
    TaskCommands* a = &commands;
    const auto run = [a](TaskCommand command, const RunningAppItem& task) {
        return [a, command, task] { a->run(command, task); };
    };
    const auto runOnWorkspace = [a](WorkspaceCommand command, const ManagedWorkspaceTask& workspace) {
        return [a, command, workspace] { a->run(command, workspace); };
    };
    const WindowTaskRowContext rowCopy = row;

    RunningAppButton::Config c;
    c.item = t;
    c.buttonWidth = slot.width;
    const QString location = model.taskbarLocation();
    c.zoomTaskbarTexts = row.zoomTaskbarTexts && location != u"leftSide"_s && location != u"rightSide"_s
        && location != u"leftAlt"_s;
    c.blueStripEnabled = model.blueStripsEnabled();
    c.isPreviousWindow = commands.isPreviousTaskEntry(t);
    c.activeWindowStripColor
        = stripColorOfName(model.activeWindowStripColor(), QColor::fromRgbF(0.035f, 0.24f, 0.57f, 1.f));
    c.lastWindowStripColor
        = stripColorOfName(model.lastWindowStripColor(), QColor::fromRgbF(0.025f, 0.17f, 0.40f, 1.f));
    c.blueStripAtTop = slot.blueStripAtTop;
    const bool attention = tracking::showsAttentionIndicator(model, t.appName);
    c.notificationBadgeStyle
        = attention ? model.speedOverriddenString(u"badgeStyle", model.notificationBadgeStyle()) : u"none"_s;
    c.taskbarLocation = location;
    c.allowNewGroup = !pseudo;
    c.invertHighlight = model.invertTaskbarButtonHighlight();
    c.suppressActiveHighlight = false;

    if (!pseudo) {
        TaskOrderSlot orderSlot { t.id, slot.entries, slot.mainRowCount, slot.setLastUnlocks };
        TaskOrderActions order = taskOrderActions(model, commands, windowTaskSubject(t), orderSlot);
        c.setFirst = order.setFirst;
        c.setLast = order.setLast;
        c.moveLeft = order.moveLeft;
        c.moveRight = order.moveRight;
        c.moveToOverflow = order.moveToOverflow;
    }
    c.setPivoPriority = [m, id = t.id](bool on) {
        m->modify(state::piVoPriorityIDs, [&](StringSet& ids) {
            if (on)
                ids.insert(id);
            else
                ids.remove(id);
        });
    };
    c.isWorkspaceWindow = [id = t.id] { return EntryId::kindOf(id) == EntryId::Kind::Workspace; };
    if (ws) {
        c.maximize = runOnWorkspace(WorkspaceCommand::Open, *ws);
        c.unMaximize = c.maximize;
        c.minimizeWindow = c.maximize;
        c.fullscreenToggle = runOnWorkspace(WorkspaceCommand::Unfullscreen, *ws);
    } else {
        c.minimizeWindow = run(TaskCommand::HideOrMinimize, t);
        if (pseudo) {
            c.maximize = [] {};
            c.unMaximize = [] {};
            c.fullscreenToggle = [] {};
        } else {
            c.maximize = run(TaskCommand::Maximize, t);
            c.unMaximize = run(TaskCommand::Unmaximize, t);
            c.fullscreenToggle = run(TaskCommand::ToggleFullScreen, t);
        }
    }

    c.action = [rowCopy, t, ws, pseudo] {
        if (pseudo)
            pseudoTaskClick(rowCopy, t.id);
        else if (ws)
            rowCopy.commands.run(WorkspaceCommand::Open, *ws);
        else
            rowCopy.commands.run(TaskCommand::Activate, t);
    };
    c.close = [rowCopy, t, ws, pseudo] {
        if (pseudo)
            pseudoTaskClose(rowCopy, t.id);
        else if (ws)
            rowCopy.commands.run(WorkspaceCommand::Close, *ws);
        else
            rowCopy.commands.run(TaskCommand::Close, t);
    };
    c.quit = [rowCopy, t, ws, pseudo] {
        if (pseudo) {
            if (t.id != u"deze-styles"_s) // quitting one of our own windows only closes it
                pseudoTaskClose(rowCopy, t.id);
        } else if (ws)
            rowCopy.commands.run(WorkspaceCommand::QuitApplications, *ws);
        else
            rowCopy.commands.run(TaskCommand::Quit, t);
    };

    // The task that stands for the slot in groups.
    const RunningAppItem groupTask = ws ? commands.workspaceTaskItem(*ws) : t;
    if (pseudo)
        c.newGroup = [] {};
    else
        c.newGroup = run(TaskCommand::NewGroup, groupTask);
    for (const RunningAppGroup& group : commands.customTaskGroups()) {
        const bool holds = std::any_of(group.windows.begin(), group.windows.end(),
            [&](const RunningAppItem& w) { return w.id == t.id; });
        if (!holds)
            c.existingGroups.append(group);
    }
    c.addToExistingGroup
        = [a, groupTask](const RunningAppGroup& group) { a->addToCustomGroup({ groupTask }, group); };
    if (!pseudo) {
        c.moveToParentGroup = run(TaskCommand::MoveToParentGroup, groupTask);
        c.parentGroup = run(TaskCommand::RestoreParentGroup, groupTask);
    }
    if (pseudo)
        c.addFavorite = [] {};
    else
        c.addFavorite = run(TaskCommand::AddToFavorites, t);

    if (t.hasNotificationBadge && attention && model.notificationBadgeFull())
        c.customColorName = tabColorNameFromStoredColor(model.notificationBadgeColor());
    else if (t.id == u"deze-qpak-editor"_s || (t.id == u"deze-settings"_s && model.settingsShowsPackager()))
        c.customColorName = model.packageEditorPreviewColorName();
    else
        c.customColorName = appearance::effectiveTaskColorName(
            model, t.id, t.bundleIdentifier, tracking::isCurrentWorkspaceNonDesktop(model));
    c.customColorOpacity = model.tabColorOpacity();
    c.customBadgeImage = a->customBadgeImage();

    c.setCustomColor = [a, id = t.id](const std::optional<QString>& name) { a->setTabColor(id, name); };
    if (!ws && t.bundleIdentifier) {
        c.setTemporaryAppColor = [a, b = *t.bundleIdentifier](const std::optional<QString>& name) {
            a->setApplicationTabColor(b, name);
        };
        c.setRecommendedColor
            = [a, b = *t.bundleIdentifier, id = t.id] { a->restoreApplicationDefaultColor(b, { id }); };
    }
    if (ws)
        c.setDefaultColor
            = [a, w = *ws](const std::optional<QString>& name) { a->setWorkspaceDefaultColor(w, name); };
    else if (t.bundleIdentifier)
        c.setDefaultColor = [a, b = *t.bundleIdentifier, id = t.id](const std::optional<QString>& name) {
            a->setApplicationDefaultColor(b, name, { id });
        };
    c.setColorOpacity = [m, a](double v) {
        m->set(setting::tabColorOpacity, v);
        a->run(TaskbarCommand::SaveSettings);
    };
    // The Settings window answers on its Icons & Colors tab.
    c.openColorSettings
        = [m] { m->notificationCenter().post(notification::openApplicationColorsThroughSettings); };
    // The Settings tab with the grouping rows lit.
    c.openGroupSettings = [r = &row.requests] { r->showSettingsTab(shell::LaunchListTab::settings, u"search.taskbarGrouping"_s); };
    // The Settings tab at the workspace rows, the expert card open.
    c.openWorkspaceSettings = [r = &row.requests] { r->showSettingsTab(shell::LaunchListTab::settings, u"search.workspace"_s); };
    c.armResize = [toggle = row.toggleArmResize, id = t.id] {
        if (toggle)
            toggle(id);
    };
    const RunningAppButton::Config menuConfig = c;
    c.fillContextMenu = [menuConfig, a, picker = &row.colorPicker](
                            QMenu& menu) { fillTaskContextMenu(menu, menuConfig, *a, *picker); };
    return c;
}

} // namespace deze
