/*
 * Gathers what a window task's button shows and does into one config, and handles the clicks and
 * closes of the program's own tasks. The config is a snapshot: strips, badge and colour are read
 * from the model when it is built, so a later change shows only in a new one. Its actions object
 * shares the row's context and calls back into the pseudo task functions and the workspace lookup
 * here.
 */
#include "taskbar/taskrow/views/WindowTaskButtonWiring.h"

#include "shell/PanelNotifications.h"
#include "shell/Requests.h"

#include "appearance/AppColors.h"
#include "appearance/ColorValues.h"
#include "model/AppModel.h"
#include "model/EntryId.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/taskrow/TaskRowRules.h"
#include "taskbar/taskrow/views/WindowTaskActions.h"
#include "tracking/actions/AttentionIndicators.h"
#include "tracking/spaces/CurrentWorkspace.h"

using namespace Qt::StringLiterals;

namespace deze {

using taskbar::TaskbarCommand;

bool isPseudoTask(const QString& id)
{
    // These fixed ids are what sets the program's own tasks apart; the click, close and colour
    // code below tests the same strings.
    return id == u"deze-settings"_s || id == u"deze-qpak-editor"_s || id == u"deze-styles"_s;
}

std::optional<ManagedWorkspaceTask> workspaceOfTask(const AppModel& model, const QString& id)
{
    // Settles other tasks by the kind of their id, without walking the workspaces.
    if (EntryId::kindOf(id) != EntryId::Kind::Workspace)
        return std::nullopt;
    // The stored id is put into its entry form before comparing, as `id` carries that form and not
    // the bare workspace id.
    for (const ManagedWorkspaceTask& ws : model.managedWorkspaceTasks())
        if (EntryId::workspace(ws.id).text() == id)
            return ws;
    return std::nullopt;
}

QColor stripColorOfName(const QString& name, const QColor& fallback)
{
    // A live colour is tried first. Once the name is one, a failed conversion gives the fallback
    // and the named colours are not tried.
    if (const auto colour = appearance::liveTabColorFromRawValue(name))
        return color(*colour).value_or(fallback);
    return appearance::colorForTabColorName(name).value_or(fallback);
}

void pseudoTaskClick(const WindowTaskRowContext& row, const QString& id)
{
    AppModel& model = row.model;
    if (id == u"deze-styles"_s) {
        row.requests.showSettingsTab(shell::LaunchListTab::settings);
        // Counting up gives a new value on each click, 4 becoming 5, where a plain flag would stay
        // the same on the second click.
        model.set(state::presetChooserRequestID, model.presetChooserRequestID() + 1);
    } else if (id == u"deze-settings"_s) {
        // The order matters: without the permission only its setup shows. Otherwise a toggle that
        // returns true has finished the click, and only after a false one is a tab chosen, the
        // packager's if Settings last showed it.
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
    // This tab has no window to close, so only a flag in the model is set.
    if (id == u"deze-styles"_s)
        row.model.set(state::stylesTabClosed, true);
    else if (id == u"deze-settings"_s || id == u"deze-qpak-editor"_s)
        // The package editor lives in the Settings window: closing it hides the window.
        row.requests.closeSettings();
}

std::optional<QString> windowTaskColorName(const AppModel& model, const RunningAppItem& task)
{
    const bool attention = tracking::showsAttentionIndicator(model, task.appName);
    // The badge colour wins only when the task has a badge, its indicator shows and the full badge
    // is on; if one is missing, the choice goes on below.
    if (task.hasNotificationBadge && attention && model.notificationBadgeFull())
        return tabColorNameFromStoredColor(model.notificationBadgeColor());
    // The Settings task takes the preview colour too, but only while it shows the packager.
    if (task.id == u"deze-qpak-editor"_s || (task.id == u"deze-settings"_s && model.settingsShowsPackager()))
        return model.packageEditorPreviewColorName();
    return appearance::effectiveTaskColorName(
        model, task.id, task.bundleIdentifier, tracking::isCurrentWorkspaceNonDesktop(model));
}

RunningAppButton::Config windowTaskButtonConfig(
    const std::shared_ptr<const WindowTaskRowContext>& shared, const WindowTaskSlotInputs& slot)
{
    const WindowTaskRowContext& row = *shared;
    const AppModel& model = row.model;
    const RunningAppItem& t = slot.task;
    RunningAppButton::Config c;
    c.item = t;
    c.buttonWidth = slot.width;
    const QString location = model.taskbarLocation();
    // Zoomed texts need the row's setting and a location other than these three.
    c.zoomTaskbarTexts = row.zoomTaskbarTexts && location != u"leftSide"_s && location != u"rightSide"_s
        && location != u"leftAlt"_s;
    c.blueStripEnabled = model.blueStripsEnabled();
    c.isPreviousWindow = row.commands.isPreviousTaskEntry(t);
    // Used when the stored name gives no colour: about 9, 61, 145 in steps of 255.
    c.activeWindowStripColor
        = stripColorOfName(model.activeWindowStripColor(), QColor::fromRgbF(0.035f, 0.24f, 0.57f, 1.f));
    c.lastWindowStripColor
        = stripColorOfName(model.lastWindowStripColor(), QColor::fromRgbF(0.025f, 0.17f, 0.40f, 1.f));
    c.blueStripAtTop = slot.blueStripAtTop;
    const bool attention = tracking::showsAttentionIndicator(model, t.appName);
    // The model's style, with any speed override, counts only while the app's indicator shows.
    c.notificationBadgeStyle
        = attention ? model.speedOverriddenString(u"badgeStyle", model.notificationBadgeStyle()) : u"none"_s;
    c.taskbarLocation = location;
    c.allowNewGroup = !isPseudoTask(t.id);
    c.invertHighlight = model.invertTaskbarButtonHighlight();
    c.suppressActiveHighlight = false;
    c.customColorName = windowTaskColorName(model, t);
    c.customColorOpacity = model.tabColorOpacity();
    c.customBadgeImage = row.commands.customBadgeImage();
    // Made shared because the actions later hand out shared pointers to themselves for the context
    // menu.
    c.actions = std::make_shared<WindowTaskActions>(shared, slot);
    return c;
}

} // namespace deze
