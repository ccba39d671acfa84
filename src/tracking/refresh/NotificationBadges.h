#pragma once

#include "model/StateTypes.h"
#include "platform/Workspace.h"
#include "tracking/icons/AppMetadata.h"

#include <QImage>

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Clock;
class DockBadges;
} // namespace deze::platform

namespace deze::tracking {

class AppIcons;

// What the badge phase of a refresh did: whether it scanned the badges now, and whether that scan
// found anything the refresh shows differently from the scan before (the first scan always does).
struct BadgePhase {
    bool scanned = false;
    bool changed = false;
};

// The notification badges in the central refresh: the Dock is scanned at most once per badge
// interval, every task of a badged application carries the badge flag, and the attention list
// gathers the badged applications, running or only in the Dock.
//
// A badge of the Dock (on Linux a desktop entry's LauncherEntry count) belongs to the application
// by name, so to every process of one desktop entry. A window that asks for attention itself (on
// X11 its urgency) belongs to that window: only its task carries the mark, "!" unless its
// application's badge shows a count, and the attention list names it by its title.
class NotificationBadges {
public:
    // `icons` names the applications and draws the attention list's icons; without them an
    // application goes by its process name and the list shows no icons.
    NotificationBadges(AppModel& model, platform::DockBadges& dock, platform::Clock& clock, AppIcons* icons);

    // The badge phase at the start of a refresh: whether the Dock was scanned now, and whether it
    // was forced or showed other badges (or the attention list is shown otherwise) than the scan
    // before.
    BadgePhase runBadgePhase(bool forceBadgeScan);
    // The effective attention list switch (after the machine-speed override).
    bool attentionListShown() const;

    // The entries of the running applications, in their order. An application that shows a badge,
    // or asks for attention from windows none of whose tasks is listed, once per identifier when
    // the list mode wants it: in "Always" mode, or when `withoutTasks` holds its process (its
    // scan gave it no task). In "Always" mode, each task whose window asks for attention too.
    void addRunningAppAttentionEntries(AttentionList& attention,
        const QList<platform::RunningApplication>& candidates, const TaskList& tasks,
        const PidSet& withoutTasks) const;
    // The badged Dock items that belong to none of the candidate applications.
    void addDockOnlyAttentionEntries(
        AttentionList& attention, const QList<platform::RunningApplication>& candidates);
    // Publishes a rebuilt list when its identifiers changed; without one, empties the published
    // list once the attention list is switched off.
    void publishAttentionList(const std::optional<AttentionList>& attention);
    // The badge flags of the published tasks from the badged names and the windows asking for
    // attention among `apps` (artificial desktop mode only); true when runningApps was replaced.
    bool refreshPublishedBadgeFlags(
        const StringSet& badgedNames, const QList<platform::RunningApplication>& apps);

    // "name", or "Application" for one without a name: how applications meet the badges.
    static QString badgeName(const platform::RunningApplication& app);

    // The names of the badged applications found by the last scan.
    const StringSet& badgedNames() const { return badgedNames_; }
    // The badged Dock items found by the last scan.
    const DockBadgeList& badgedDockItems() const { return badgedDockItems_; }
    // What the badge of a badged name says; empty for a name without a badge.
    QString badgeLabel(const QString& name) const;
    // What an application's own mark says, as a task or workspace standing for all of it shows
    // it: its badge's text, else "!" while it asks for attention; empty for none.
    QString applicationBadgeLabel(const platform::RunningApplication& app) const;
    // Marks every task, found by its process among `apps`: the badge flag and text of its
    // application's badge, or "!" when its own window asks for attention; unmarks the others.
    void markBadgedTasks(TaskList& tasks, const QList<platform::RunningApplication>& apps) const;
    // The task's window asks for attention (one of the application's attentionWindows).
    bool windowAsksForAttention(const RunningAppItem& task, const platform::RunningApplication& app) const;

private:
    void markTask(RunningAppItem& task, const platform::RunningApplication* app) const;

    AppModel& model_;
    platform::DockBadges& dock_;
    platform::Clock& clock_;
    AppIcons* icons_;
    StringSet badgedNames_;
    DockBadgeList badgedDockItems_;
    std::optional<platform::MonotonicTime> lastScan_;
    // Off while the badges are (style "none" with the list off, or no Accessibility).
    bool shown_ = false;
    // What the attention list of the last scan followed.
    std::optional<std::pair<bool, QString>> lastAttention_;
};

} // namespace deze::tracking
