#include "taskbar/taskrow/views/WindowTaskButtonWiring.h"

#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "taskbar/TaskActions.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/taskrow/TaskOrderActions.h"
#include "taskbar/taskrow/TaskRowRules.h"
#include "taskbar/taskrow/views/TaskContextMenu.h"
#include "tracking/actions/AttentionIndicators.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace deze {

bool isPseudoTask(const QString& id)
{
    return id == u"deze-settings"_s || id == u"deze-qpak-editor"_s || id == u"deze-styles"_s;
}

std::optional<ManagedWorkspaceTask> workspaceOfTask(const AppModel& model, const QString& id)
{
    if (!id.startsWith(u"workspace:"_s))
        return std::nullopt;
    for (const ManagedWorkspaceTask& ws : model.managedWorkspaceTasks())
        if (u"workspace:"_s + ws.id == id)
            return ws;
    return std::nullopt;
}

QColor stripColorOfName(const QString& name, const QColor& fallback)
{
    if (const auto colour = liveTabColorFromRawValue(name))
        return color(*colour).value_or(fallback);
    return colorForTabColorName(name).value_or(fallback);
}

void pseudoTaskClick(const WindowTaskRowContext& row, const QString& id)
{
    AppModel& model = row.model;
    TaskActions& actions = row.actions;
    if (id == u"deze-styles"_s) {
        actions.showSettings();
        model.set(state::presetChooserRequestID, model.presetChooserRequestID() + 1);
    } else if (id == u"deze-settings"_s) {
        if (!model.accessibilityTrusted())
            actions.showPermissionSetup(false);
        else if (actions.toggleSettingsPanelFromTaskbar())
            return;
        else if (model.settingsShowsPackager())
            actions.openPackageEditor();
        else
            actions.showSettings();
    } else if (id == u"deze-qpak-editor"_s) {
        actions.openPackageEditor();
    }
}

void pseudoTaskClose(const WindowTaskRowContext& row, const QString& id)
{
    if (id == u"deze-styles"_s)
        row.model.set(state::stylesTabClosed, true);
    else if (id == u"deze-settings"_s) {
        if (row.model.settingsCloseHandler)
            row.model.settingsCloseHandler();
    } else if (id == u"deze-qpak-editor"_s)
        row.actions.hideToolsSettingsPanel();
}

RunningAppButton::Config windowTaskButtonConfig(
    const WindowTaskRowContext& row, const WindowTaskSlotInputs& slot)
{
    AppModel& model = row.model;
    TaskActions& actions = row.actions;
    const RunningAppItem t = slot.task;
    const bool pseudo = isPseudoTask(t.id);
    const std::optional<ManagedWorkspaceTask> ws = workspaceOfTask(model, t.id);
    AppModel* m = &model;
    TaskActions* a = &actions;
    const WindowTaskRowContext rowCopy = row;

    RunningAppButton::Config c;
    c.item = t;
    c.buttonWidth = slot.width;
    const QString location = model.taskbarLocation();
    c.zoomTaskbarTexts = row.zoomTaskbarTexts && location != u"leftSide"_s && location != u"rightSide"_s
        && location != u"leftAlt"_s;
    c.blueStripEnabled = model.blueStripsEnabled();
    c.isPreviousWindow = actions.isPreviousTaskEntry(t);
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
        TaskOrderActions order = taskOrderActions(model, actions, windowTaskSubject(t), orderSlot);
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
    c.isWorkspaceWindow = [id = t.id] { return id.startsWith(u"workspace:"_s); };
    if (ws) {
        c.maximize = [a, w = *ws] { a->openWorkspace(w); };
        c.unMaximize = c.maximize;
        c.minimizeWindow = c.maximize;
        c.fullscreenToggle = [a, w = *ws] { a->toggleWorkspaceFullscreen(w); };
    } else {
        c.minimizeWindow = [a, t] { a->hideOrMinimizeApplicationItem(t); };
        if (pseudo) {
            c.maximize = [] {};
            c.unMaximize = [] {};
            c.fullscreenToggle = [] {};
        } else {
            c.maximize = [a, t] { a->maximizeWindowItem(t); };
            c.unMaximize = [a, t] { a->unmaximizeWindowItem(t); };
            c.fullscreenToggle = [a, t] { a->toggleWindowFullscreen(t); };
        }
    }

    c.action = [rowCopy, t, ws, pseudo] {
        if (pseudo)
            pseudoTaskClick(rowCopy, t.id);
        else if (ws)
            rowCopy.actions.openWorkspace(*ws);
        else
            rowCopy.actions.activateRunningAppItem(t, rowCopy.actions.isCurrentWorkspaceNonDesktop());
    };
    c.close = [rowCopy, t, ws, pseudo] {
        if (pseudo)
            pseudoTaskClose(rowCopy, t.id);
        else if (ws)
            rowCopy.actions.closeWorkspace(*ws);
        else
            rowCopy.actions.closeWindowItem(t);
    };
    c.quit = [rowCopy, t, ws, pseudo] {
        if (pseudo) {
            if (t.id != u"deze-styles"_s) // quitting one of our own windows only closes it
                pseudoTaskClose(rowCopy, t.id);
        } else if (ws)
            rowCopy.actions.confirmQuitWorkspaceApplications(*ws);
        else
            rowCopy.actions.confirmCloseTaskGroup(t);
    };

    // The task that stands for the slot in groups.
    const RunningAppItem groupTask = ws ? actions.makeWorkspaceTaskItem(*ws) : t;
    if (pseudo)
        c.newGroup = [] {};
    else
        c.newGroup = [a, groupTask] { a->createCustomGroup({ groupTask }); };
    for (const RunningAppGroup& group : actions.customTaskGroups()) {
        const bool holds = std::any_of(group.windows.begin(), group.windows.end(),
            [&](const RunningAppItem& w) { return w.id == t.id; });
        if (!holds)
            c.existingGroups.append(group);
    }
    c.addToExistingGroup
        = [a, groupTask](const RunningAppGroup& group) { a->addTasksToCustomGroup({ groupTask }, group); };
    if (!pseudo) {
        c.moveToParentGroup = [a, groupTask] { a->moveTaskToParentGroup(groupTask); };
        c.parentGroup = [a, groupTask] { a->restoreTaskParentGroup(groupTask); };
    }
    if (pseudo) {
        c.addFavorite = [] {};
    } else {
        c.addFavorite = [a, t] {
            const QString key = t.bundleIdentifier.value_or(t.appName);
            a->addStartFavorite(StartFavorite {
                u"app:"_s + key, t.appName, u"app"_s, key, t.bundleIdentifier, std::nullopt, std::nullopt });
        };
    }

    if (t.hasNotificationBadge && attention && model.notificationBadgeFull())
        c.customColorName = tabColorNameFromStoredColor(
            model.defaultsDomain().stringValue(u"notificationBadgeColor"_s).value_or(u"#FF3B30"_s));
    else if (t.id == u"deze-qpak-editor"_s || (t.id == u"deze-settings"_s && model.settingsShowsPackager()))
        c.customColorName = model.packageEditorPreviewColorName();
    else
        c.customColorName = actions.effectiveTaskColorName(t.id, t.bundleIdentifier);
    c.customColorOpacity = model.tabColorOpacity();

    c.setCustomColor = [a, id = t.id](const std::optional<QString>& name) { a->setLiveTabColor(id, name); };
    if (!ws && t.bundleIdentifier) {
        c.setTemporaryAppColor = [a, b = *t.bundleIdentifier](const std::optional<QString>& name) {
            a->setLiveTabColorForApplication(name, b);
        };
        c.setRecommendedColor
            = [a, b = *t.bundleIdentifier, id = t.id] { a->restoreDefaultAppColor(b, { id }); };
    }
    if (ws)
        c.setDefaultColor
            = [a, w = *ws](const std::optional<QString>& name) { a->setWorkspaceTaskDefaultColor(w, name); };
    else if (t.bundleIdentifier)
        c.setDefaultColor = [a, b = *t.bundleIdentifier, id = t.id](const std::optional<QString>& name) {
            a->setDefaultAppColor(b, name, { id });
        };
    c.setColorOpacity = [m, a](double v) {
        m->set(setting::tabColorOpacity, v);
        a->saveAllSettings();
    };
    c.openColorSettings = [a] { a->openApplicationColorsThroughSettings(); };
    c.openGroupSettings = [a] { a->openSettingsHighlighting(u"search.taskbarGrouping"_s); };
    c.openWorkspaceSettings = [a] { a->openSettingsHighlighting(u"search.workspace"_s); };
    c.armResize = [toggle = row.toggleArmResize, id = t.id] {
        if (toggle)
            toggle(id);
    };
    const RunningAppButton::Config menuConfig = c;
    c.fillContextMenu = [menuConfig, p = &row.platform, a](QMenu& menu) {
        fillTaskContextMenu(menu, menuConfig, { *p, *a }, menu.parentWidget());
    };
    return c;
}

} // namespace deze
