#pragma once

#include "model/TaskRecords.h"

#include <QList>

#include <optional>

namespace deze::taskbar {

// What the taskbar's content needs of the window tracking, the workspaces and the appearance
// subsystems. The composition root hands in an implementation over those components.
class TaskbarEntrySource {
public:
    virtual ~TaskbarEntrySource() = default;

    // The single "workspace-group" entry while the full workspace menu is on and two or more
    // workspaces are managed; else none.
    virtual QList<TaskbarEntry> workspaceGroupEntries() = 0;
    // The running tasks plus the workspace items the workspace settings select.
    virtual QList<RunningAppItem> allTaskItems() = 0;
    // The entries built from the task items, grouped into group tabs when `grouping`.
    virtual QList<TaskbarEntry> taskbarGroups(bool grouping, bool includeWorkspaceItems) = 0;
    virtual QList<TaskbarEntry> sortTaskbarEntriesByTaskOrder(const QList<TaskbarEntry>& entries) = 0;
    virtual QString workspaceDisplayTitle(const ManagedWorkspaceTask& workspace) = 0;
    // The program's own windows and the ALL Windows task ("deze-styles", "deze-settings",
    // "deze-all-windows"), when they exist.
    virtual std::optional<RunningAppItem> stylesWindowTaskItem() = 0;
    virtual std::optional<RunningAppItem> settingsWindowTaskItem() = 0;
    virtual std::optional<RunningAppItem> allWindowsTaskItem() = 0;
};

// Width of a text in the system font of size 12, in points.
class TitleMeasurer {
public:
    virtual ~TitleMeasurer() = default;
    virtual double textWidth(const QString& text) = 0;
};

} // namespace deze::taskbar
