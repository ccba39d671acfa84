#pragma once

#include "model/ModelReads.h"

#include "model/SettingTypes.h"
#include "model/TaskRecords.h"
#include "platform/Scheduler.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace deze {
class AppModel;
}

namespace deze::taskbar {

// The identifier of the settings window's own task while that window is shown.
inline const QString settingsTaskID = QStringLiteral("deze-settings");
inline const QString allWindowsTaskID = QStringLiteral("deze-all-windows");
inline const QString workspaceGroupID = QStringLiteral("workspace-group");
std::optional<QString> settingsWindowTaskID(const AppModel& model);

// Switches computed from several settings; the view settings are read from the model's own
// user-defaults domain.
bool overflowSeparatorLineHidden(const AppModel& model);
bool stretchToFitIsActive(const AppModel& model);
bool taskbarMagnificationIsActive(const AppModel& model);
ModelReads taskbarMagnificationReads();
// What the overflow rows add to the offsets of their controls.
QPointF overflowControlOffset(const AppModel& model);

// The window identifiers an entry stands for: its window, its group's windows, or its own
// identifier for a workspace.
StringSet entryIdentifierSet(const TaskbarEntry& entry);
StringSet taskIdentifierSet(std::span<const TaskbarEntry> entries);

// Per-task state pruned when tasks go away, and the main-row lock kept in step. `liveEntries` are
// the entries the taskbar builds now: their groups (single, Zudizov, …), workspaces
// and the Styles tab stay valid too, so their widths and locks outlive the next prune.
void pruneTaskWidthOverrides(AppModel& model, std::span<const TaskbarEntry> liveEntries);
void pruneLockedMainWindowIDs(AppModel& model, std::span<const TaskbarEntry> liveEntries);
void lockGroupEntryIdentifiers(AppModel& model, std::span<const TaskbarEntry> entries);
void unlockOverflowingEntries(AppModel& model, std::span<const TaskbarEntry> entries, int fitCount);

// The overflow arrow's hover: on after 0.6 s of hovering, off at once; a newer change makes an
// older pending one do nothing.
class OverflowArrowHover {
public:
    explicit OverflowArrowHover(platform::Scheduler& scheduler) : scheduler_(scheduler) { }

    void setHover(bool hovering);
    bool hovered() const { return hovered_; }
    std::function<void()> onChange;

private:
    void commit(quint64 token);

    platform::Scheduler& scheduler_;
    platform::ScopedTimer pending_;
    quint64 token_ = 0;
    bool hovered_ = false;
};

} // namespace deze::taskbar
