#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <variant>

namespace deze {

// One task: a window on the taskbar.
struct RunningAppItem {
    QString id;
    qint32 processIdentifier = 0;
    int windowIndex = 0;
    QString name; // the window title
    QString appName;
    QImage icon;
    std::optional<QString> bundleIdentifier;
    bool isActive = false;
    bool hasNotificationBadge = false;
    // What the badge says (a count, or "!" for a bare request for attention); empty without one.
    QString notificationBadgeLabel;

    // Only what a redraw depends on: the process, index, application, icon and bundle are
    // derived from the identity and would only cause needless publishing.
    friend bool operator==(const RunningAppItem& a, const RunningAppItem& b)
    {
        return a.id == b.id && a.name == b.name && a.isActive == b.isActive
            && a.hasNotificationBadge == b.hasNotificationBadge
            && a.notificationBadgeLabel == b.notificationBadgeLabel;
    }
};

// One group tab; its id is one of the group kinds of EntryId.
struct RunningAppGroup {
    QString id;
    QString appName;
    QImage icon;
    QList<RunningAppItem> windows;
    bool isCustom = false;
    std::optional<QString> customIconGlyph;

    friend bool operator==(const RunningAppGroup& a, const RunningAppGroup& b)
    {
        return a.id == b.id && a.appName == b.appName && a.icon.cacheKey() == b.icon.cacheKey()
            && a.windows == b.windows && a.isCustom == b.isCustom && a.customIconGlyph == b.customIconGlyph;
    }
};

// One Space or full-screen workspace shown as a task.
struct ManagedWorkspaceTask {
    QString id;
    std::uint64_t spaceID = 0;
    QString displayIdentifier;
    QString name;
    bool isDesktopSpace = false;
    bool isCurrent = false;
    bool isArtificialDesktop = false;

    friend bool operator==(const ManagedWorkspaceTask&, const ManagedWorkspaceTask&) = default;
};

// An application that shows a badge, or one window that asks for attention.
struct AttentionAppItem {
    // What a window's entry stands for: its task, and the name of its application.
    struct Window {
        QString taskID;
        QString appName;
        friend bool operator==(const Window&, const Window&) = default;
    };

    QString id; // a window's entry: its task's id
    qint32 processIdentifier = 0;
    QString name; // the application's name; a window's entry: the window's title
    QImage icon;
    std::optional<QString> bundleIdentifier;
    std::optional<Window> window;

    // The name the allow and block lists of the attention rules match.
    const QString& applicationName() const { return window ? window->appName : name; }

    friend bool operator==(const AttentionAppItem& a, const AttentionAppItem& b)
    {
        return a.id == b.id && a.processIdentifier == b.processIdentifier && a.name == b.name
            && a.icon.cacheKey() == b.icon.cacheKey() && a.bundleIdentifier == b.bundleIdentifier
            && a.window == b.window;
    }
};

// One badged application item of the Dock.
struct DockBadgedAppInfo {
    QString name;
    std::optional<QUrl> url;
    QString label; // the item's badge text, trimmed

    friend bool operator==(const DockBadgedAppInfo&, const DockBadgedAppInfo&) = default;
};

// The entry that holds every workspace.
struct WorkspaceGroup {
    QList<ManagedWorkspaceTask> workspaces;
    friend bool operator==(const WorkspaceGroup&, const WorkspaceGroup&) = default;
};

// One slot of the task row: exactly one of a window, a group, a workspace or the workspaces.
struct TaskbarEntry {
    using Content = std::variant<RunningAppItem, RunningAppGroup, ManagedWorkspaceTask, WorkspaceGroup>;

    QString id;
    Content content;
    // For a workspace task item (content is the item): the workspace it stands for.
    std::optional<ManagedWorkspaceTask> workspace;

    QString displayTitle() const;

    friend bool operator==(const TaskbarEntry&, const TaskbarEntry&) = default;
};

} // namespace deze
