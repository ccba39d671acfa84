#pragma once

#include "taskbar/view/TaskbarEntrySource.h"

#include <QHash>

namespace deze::test {

// The simulated tasks of the taskbar's tests: windows, groups and workspaces as the tracking
// would publish them, kept in the order given.
class SimTaskbarEntries final : public taskbar::TaskbarEntrySource {
public:
    QList<RunningAppItem> windows;
    QList<TaskbarEntry> groupedEntries; // what grouping gives; the windows one by one when empty
    QList<TaskbarEntry> workspaceEntries;
    QList<TaskbarEntry> workspaceGroup;
    std::optional<RunningAppItem> styles;
    std::optional<RunningAppItem> settings;
    std::optional<RunningAppItem> allWindows;
    QHash<QString, QString> workspaceTitles;
    int groupCalls = 0;
    bool lastGrouping = false;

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
        for (int i = 0; i < count; ++i)
            windows.append(window(QStringLiteral("w%1").arg(windows.size() + 1), QString(titleLength, u'x'),
                100 + int(windows.size())));
    }

    QList<TaskbarEntry> workspaceGroupEntries() override { return workspaceGroup; }
    QList<RunningAppItem> allTaskItems() override { return windows; }
    QList<TaskbarEntry> taskbarGroups(bool grouping, bool) override
    {
        ++groupCalls;
        lastGrouping = grouping;
        if (grouping && !groupedEntries.isEmpty())
            return groupedEntries + workspaceEntries;
        QList<TaskbarEntry> entries;
        for (const auto& item : windows)
            entries.append(TaskbarEntry { item.id, item });
        return entries + workspaceEntries;
    }
    QList<TaskbarEntry> sortTaskbarEntriesByTaskOrder(const QList<TaskbarEntry>& entries) override
    {
        return entries;
    }
    QString workspaceDisplayTitle(const ManagedWorkspaceTask& workspace) override
    {
        return workspaceTitles.value(workspace.id, workspace.name + QStringLiteral(" WS1"));
    }
    std::optional<RunningAppItem> stylesWindowTaskItem() override { return styles; }
    std::optional<RunningAppItem> settingsWindowTaskItem() override { return settings; }
    std::optional<RunningAppItem> allWindowsTaskItem() override { return allWindows; }
};

// Titles measure one point per character, so a test can name any width it needs.
class CharacterMeasurer final : public taskbar::TitleMeasurer {
public:
    double textWidth(const QString& text) override { return double(text.size()); }
};

} // namespace deze::test
