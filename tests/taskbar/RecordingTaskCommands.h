/*
 * Lets a test drive taskbar code without real windows: it fills the public fields, runs the code,
 * then compares the recorded text. The `run` overloads build their line from `nameOf` and the
 * target's id, while the other commands word their own. Commands leave the fields that answer
 * queries untouched, so a recorded close does not remove a window. Bulk closes are the exception
 * to the text log and are kept as values. A small measurer beside it makes title widths
 * predictable.
 */
#pragma once

#include "taskbar/TaskCommands.h"

#include "taskbar/view/TitleMeasurer.h"

#include <QHash>
#include <QStringList>

#include <utility>
#include <vector>

namespace deze::test {

// The taskbar's commands for its tests: the entries come from the fields (windows, groups and
// workspaces as tracking would publish them, in the order given) and every command is noted in
// `calls`, in order. A test that needs an effect overrides the command.
class RecordingTaskCommands : public taskbar::TaskCommands {
public:
    QList<RunningAppItem> windows;
    QList<TaskbarEntry> groupedEntries; // what grouping gives; the windows one by one when empty
    // Appended after the windows or groups in both branches of `taskbarEntries`, so workspaces
    // come last whether grouping is on or off.
    QList<TaskbarEntry> workspaceEntries;
    QList<TaskbarEntry> workspaceGroup;
    std::optional<RunningAppGroup> allWindows;
    QList<RunningAppGroup> groups;
    QImage icon;
    QImage badge;
    // Counts the calls of `taskbarEntries`, grouped or not, so a test can tell whether the entries
    // were asked for again. `lastGrouping` keeps the argument of the latest call.
    int groupCalls = 0;
    bool lastGrouping = false;

    QStringList calls;
    // Kept as values rather than text, so a missing process set stays distinct from an empty one.
    std::vector<std::pair<workspaces::BulkCloseScope, std::optional<PidSet>>> bulkCloses;
    // The processes asked to be read again.
    PidSet rescanned;

    // The title also serves as the application name. Windows made without a pid share process 100,
    // so a test that tells processes apart has to pass its own numbers.
    static RunningAppItem window(const QString& id, const QString& title, qint32 pid = 100)
    {
        RunningAppItem item;
        item.id = id;
        item.name = title;
        item.appName = title;
        item.processIdentifier = pid;
        return item;
    }
    // Tasks whose titles are `length` characters long (the test measurer: one point each).
    void addWindows(int count, int titleLength = 20)
    {
        // Id and pid follow from the list's size before the append: an empty list gets w1 with pid
        // 100, then w2 with pid 101. A second call carries on from there instead of starting again
        // at w1.
        for (int i = 0; i < count; ++i)
            windows.append(window(QStringLiteral("w%1").arg(windows.size() + 1), QString(titleLength, u'x'),
                100 + int(windows.size())));
    }

    TaskList allTaskItems() override { return windows; }
    QList<TaskbarEntry> taskbarEntries(bool grouping) override
    {
        ++groupCalls;
        lastGrouping = grouping;
        // Grouping with no `groupedEntries` set falls through to one entry per window, the same
        // answer as without grouping.
        if (grouping && !groupedEntries.isEmpty())
            return groupedEntries + workspaceEntries;
        QList<TaskbarEntry> entries;
        // The entry takes the window's id as its own, so a test can find a window's tab by that
        // id.
        for (const auto& item : windows)
            entries.append(TaskbarEntry { item.id, item });
        return entries + workspaceEntries;
    }
    QList<TaskbarEntry> workspaceGroupEntries() override { return workspaceGroup; }
    std::optional<RunningAppGroup> allWindowsGroup() override { return allWindows; }

    QList<RunningAppGroup> customTaskGroups() override { return groups; }
    RunningAppItem workspaceTaskItem(const ManagedWorkspaceTask& workspace) override
    {
        RunningAppItem item;
        // Workspace "7" becomes task "workspace:7". The prefix is added whatever the id looks
        // like, while the recorded workspace commands use the bare id.
        item.id = QStringLiteral("workspace:") + workspace.id;
        item.name = workspace.name;
        return item;
    }
    bool isPreviousTaskEntry(const RunningAppItem&) override { return false; }
    QImage workspaceIcon() override { return icon; }
    // The cache key changes when a test assigns a different image or alters this one, so code that
    // caches by this key notices the new icon. Copies of one image share the key.
    QString workspaceIconKey() override { return QString::number(icon.cacheKey()); }
    // Per workspace id; none: a workspace without an application or a colour.
    QHash<QString, taskbar::WorkspaceRowLook> rowLooks;
    taskbar::WorkspaceRowLook workspaceRowLook(const ManagedWorkspaceTask& workspace) override
    {
        return rowLooks.value(workspace.id);
    }
    QImage customBadgeImage() override { return badge; }
    std::optional<QImage> background;
    std::optional<QImage> taskbarBackgroundImage() override { return background; }
    QImage groupPicture;
    QImage customGroupIconImage() override { return groupPicture; }
    double groupHue = 0.33;
    // The same hue answers for every group, and `advanceCustomGroupIconHue` does not move it; a
    // test that needs a new hue sets `groupHue`.
    double customGroupIconHue(const QString&) override { return groupHue; }
    void setGroupedListOpen(bool open, const QString& groupID) override
    {
        // The parentheses let the id follow either wording: group g gives "list open g" or "list
        // closed g".
        calls << (open ? QStringLiteral("list open ") : QStringLiteral("list closed ")) + groupID;
    }
    void closeGroupWindows(const RunningAppGroup& group) override
    {
        QStringList ids;
        for (const RunningAppItem& w : group.windows)
            ids << w.id;
        // Group g with windows a and b gives "close group g: a,b". A group without windows leaves
        // nothing after the colon and its space.
        calls << QStringLiteral("close group %1: %2").arg(group.id, ids.join(u','));
    }

    void run(taskbar::TaskCommand command, const RunningAppItem& task) override
    {
        // The enum's type picks the `nameOf` overload: Close on window w1 gives "close w1".
        calls << nameOf(command) + u' ' + task.id;
    }
    void run(taskbar::WorkspaceCommand command, const ManagedWorkspaceTask& workspace) override
    {
        calls << nameOf(command) + u' ' + workspace.id;
    }
    void run(taskbar::GroupCommand command, const RunningAppGroup& group) override
    {
        calls << nameOf(command) + u' ' + group.id;
    }
    // These commands have no target, so the line is the bare name, without a trailing space.
    void run(taskbar::TaskbarCommand command) override { calls << nameOf(command); }
    void run(taskbar::RefreshCommand command) override { calls << nameOf(command); }
    void rescanProcesses(const PidSet& processes) override
    {
        // The line carries no process ids; they are gathered in `rescanned`. Asking for pid 5
        // twice adds two lines but leaves one 5 in the set.
        calls << QStringLiteral("rescan");
        rescanned.unite(processes);
    }
    void ungroupWindows(const RunningAppGroup& group, bool titles) override
    {
        QStringList ids;
        for (const RunningAppItem& w : group.windows)
            ids << w.id;
        // Names the windows and not the group: windows a and b with `titles` set give "ungroup a,b
        // titled".
        calls << QStringLiteral("ungroup %1 %2")
                     .arg(ids.join(u','), titles ? QStringLiteral("titled") : QStringLiteral("untitled"));
    }
    void minimizeGroupWindows(const RunningAppGroup& group) override
    {
        QStringList ids;
        for (const RunningAppItem& w : group.windows)
            ids << w.id;
        // Worded apart from `GroupCommand::HideOrMinimize`, which gives "minimize each of g", so a
        // test can tell which of the two routes was taken.
        calls << QStringLiteral("minimize group %1: %2").arg(group.id, ids.join(u','));
    }
    void setCustomGroupName(const QString& key, const QString& name) override
    {
        // Both values go into one `arg` call, so a name that itself contains "%1" is not filled in
        // a second time. The quotes make an empty name visible.
        calls << QStringLiteral("name %1 \"%2\"").arg(key, name);
    }
    void setCustomGroupIcon(const QString& key, const QString& glyph) override
    {
        calls << QStringLiteral("icon %1 %2").arg(key, glyph);
    }
    void advanceCustomGroupIconHue(const QString& groupID) override
    {
        calls << QStringLiteral("hue ") + groupID;
    }
    // Whether a selection close is refused.
    bool refuseSelectionClose = false;
    // Closing takes two steps. The preparation is noted at once; the close is noted when the
    // caller runs the returned function. That function holds its own copy of the ids but points
    // back to this recorder, which must therefore outlive it.
    std::function<void()> prepareSelectedWindowsClose(const TaskList& ticked) override
    {
        QStringList ids;
        for (const RunningAppItem& w : ticked)
            ids << w.id;
        calls << QStringLiteral("prepare close ") + ids.join(u',');
        // A refusal returns an empty function. The caller has to test it first, since calling an
        // empty `std::function` throws. The "prepare close" line is there even then.
        if (refuseSelectionClose)
            return {};
        return [this, ids] { calls << QStringLiteral("close selected ") + ids.join(u','); };
    }
    void addToCustomGroup(const TaskList& tasks, const RunningAppGroup& group) override
    {
        QStringList ids;
        for (const RunningAppItem& w : tasks)
            ids << w.id;
        calls << QStringLiteral("add %1 to %2").arg(ids.join(u','), group.id);
    }
    void groupDroppedEntryIntoGroup(const QString& dragged, const RunningAppGroup& group) override
    {
        // "join" is a drop onto a group, "group ... with" below a drop onto a single task; the
        // different verbs keep the two cases apart in a test.
        calls << QStringLiteral("join %1 into %2").arg(dragged, group.id);
    }
    void groupDroppedEntryWithTask(const QString& dragged, const QString& targetTaskID) override
    {
        calls << QStringLiteral("group %1 with %2").arg(dragged, targetTaskID);
    }
    void moveTaskEntry(const QString& key, const QString& target, bool after) override
    {
        calls << QStringLiteral("move %1 %2 %3")
                     .arg(key, target, after ? QStringLiteral("after") : QStringLiteral("before"));
    }
    void moveTaskEntryToEnd(const QString& key, bool toFront) override
    {
        calls << QStringLiteral("end %1 %2")
                     .arg(key, toFront ? QStringLiteral("front") : QStringLiteral("back"));
    }
    void moveWorkspaceTask(const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host) override
    {
        calls << QStringLiteral("place %1 with %2").arg(task.id, host.id);
    }
    void dropTaskEntry(const QString& key, const QString& target) override
    {
        calls << QStringLiteral("drop %1 %2").arg(key, target);
    }
    void activateApplicationForTask(const AttentionAppItem& item) override
    {
        calls << QStringLiteral("activate application %1").arg(item.id);
    }
    void confirmBulkClose(workspaces::BulkCloseScope scope, const std::optional<PidSet>& processes) override
    {
        // Adds nothing to `calls`, so the list there does not show when a bulk close came relative
        // to other commands.
        bulkCloses.emplace_back(scope, processes);
    }
    void setTabColor(const QString& id, const std::optional<QString>& name) override
    {
        // No colour reads "none": clearing w1 gives "colour w1 none". An empty name is still a
        // value and leaves the end of the line blank.
        calls << QStringLiteral("colour %1 %2").arg(id, name.value_or(QStringLiteral("none")));
    }
    void setApplicationTabColor(const QString& bundleIdentifier, const std::optional<QString>& name) override
    {
        calls << QStringLiteral("app colour %1 %2")
                     .arg(bundleIdentifier, name.value_or(QStringLiteral("none")));
    }
    void setApplicationDefaultColor(const QString& bundleIdentifier, const std::optional<QString>& name,
        const QStringList& releasedTaskIDs) override
    {
        // The released task ids close the line, joined by commas. With none released the line ends
        // in a space, which an exact comparison has to include.
        calls << QStringLiteral("default colour %1 %2 %3")
                     .arg(
                         bundleIdentifier, name.value_or(QStringLiteral("none")), releasedTaskIDs.join(u','));
    }
    // The list of task ids is not recorded, so a test cannot check it through this line.
    void restoreApplicationDefaultColor(const QString& bundleIdentifier, const QStringList&) override
    {
        calls << QStringLiteral("recommended colour ") + bundleIdentifier;
    }
    void setWorkspaceDefaultColor(
        const ManagedWorkspaceTask& workspace, const std::optional<QString>& name) override
    {
        calls << QStringLiteral("workspace colour %1 %2")
                     .arg(workspace.id, name.value_or(QStringLiteral("none")));
    }

    // The `nameOf` switches have no default, which lets a compiler warn when a new enumerator is
    // left out. A value without a case falls through to the empty string, and the recorded line
    // then starts with the space before the id.
    static QString nameOf(taskbar::TaskCommand command)
    {
        using C = taskbar::TaskCommand;
        switch (command) {
        case C::Activate:
            return QStringLiteral("activate");
        case C::Close:
            return QStringLiteral("close");
        case C::Quit:
            return QStringLiteral("quit");
        case C::HideOrMinimize:
            return QStringLiteral("minimize");
        case C::Maximize:
            return QStringLiteral("maximize");
        case C::Unmaximize:
            return QStringLiteral("unmaximize");
        case C::ToggleFullScreen:
            return QStringLiteral("fullscreen");
        case C::ToggleTitle:
            return QStringLiteral("title");
        case C::NewGroup:
            return QStringLiteral("new group");
        case C::MoveToParentGroup:
            return QStringLiteral("to parent group");
        case C::RestoreParentGroup:
            return QStringLiteral("restore parent group");
        case C::AddToFavorites:
            return QStringLiteral("favourite");
        case C::NewWindow:
            return QStringLiteral("new window");
        case C::NewTab:
            return QStringLiteral("new tab");
        case C::OpenApplication:
            return QStringLiteral("open application");
        }
        return {};
    }
    static QString nameOf(taskbar::GroupCommand command)
    {
        using C = taskbar::GroupCommand;
        switch (command) {
        case C::NewGroup:
            // Differs from the "new group" of a single task, so a line shows whether a window or a
            // whole group was the source.
            return QStringLiteral("new group of");
        case C::ToggleTitle:
            return QStringLiteral("group title");
        case C::HideOrMinimize:
            return QStringLiteral("minimize each of");
        case C::CloseCustomGroup:
            return QStringLiteral("close custom group");
        }
        return {};
    }
    static QString nameOf(taskbar::WorkspaceCommand command)
    {
        using C = taskbar::WorkspaceCommand;
        switch (command) {
        case C::Open:
            return QStringLiteral("open workspace");
        case C::SwitchTo:
            return QStringLiteral("switch");
        case C::Close:
            return QStringLiteral("close workspace");
        case C::QuitApplications:
            return QStringLiteral("quit workspace");
        case C::Unfullscreen:
            return QStringLiteral("unfullscreen");
        case C::RemoveFromGroup:
            return QStringLiteral("remove workspace from group");
        case C::ConfirmClose:
            return QStringLiteral("confirm close workspace");
        case C::PromptCustomTitle:
            return QStringLiteral("title workspace");
        }
        return {};
    }
    // "reapply", "rebuild", "hideAll" and "quit" are the same words `RecordingRowActions` writes,
    // so expectations read alike with either recorder. Closing everything differs: "close
    // everything" here, "closeAll" there.
    static QString nameOf(taskbar::TaskbarCommand command)
    {
        using C = taskbar::TaskbarCommand;
        switch (command) {
        case C::Reapply:
            return QStringLiteral("reapply");
        case C::Rebuild:
            return QStringLiteral("rebuild");
        case C::HideAllWindows:
            return QStringLiteral("hideAll");
        case C::HideAllApplications:
            return QStringLiteral("hideAllApplications");
        case C::ShowDesktop:
            return QStringLiteral("showDesktop");
        case C::PlaceWorkspacesForDesktopBehavior:
            return QStringLiteral("place");
        case C::OpenMissionControl:
            return QStringLiteral("mission control");
        case C::SaveSettings:
            return QStringLiteral("save");
        case C::ShowPermissionSetup:
            return QStringLiteral("permission");
        case C::ConfirmQuit:
            return QStringLiteral("quit");
        case C::OpenNotificationCenter:
            return QStringLiteral("notification center");
        case C::CloseEverything:
            return QStringLiteral("close everything");
        }
        return {};
    }
    static QString nameOf(taskbar::RefreshCommand command)
    {
        using C = taskbar::RefreshCommand;
        switch (command) {
        case C::SuspendForTaskResize:
            return QStringLiteral("suspend");
        case C::ResumeAfterTaskResize:
            return QStringLiteral("resume");
        case C::RescheduleTimers:
            return QStringLiteral("timers");
        case C::RestartBackgroundTimer:
            return QStringLiteral("background timer");
        case C::SuspendForTaskbarDrag:
            return QStringLiteral("drag suspend");
        }
        return {};
    }
};

// Titles measure one point per character, so a test can name any width it needs.
class CharacterMeasurer final : public taskbar::TitleMeasurer {
public:
    // `size()` counts UTF-16 units, so a character outside the basic plane, such as many emoji,
    // measures two points.
    double textWidth(const QString& text) override { return double(text.size()); }
};

} // namespace deze::test
