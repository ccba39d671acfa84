#pragma once

#include "model/TaskRecords.h"
#include "platform/Workspace.h"

#include <QImage>
#include <QObject>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::appearance {
class IconCaches;
}

namespace deze::tracking {

class AppIcons;

// The icons of workspace tasks: the generic workspace symbol in the taskbar's text colour, and
// the icon of the application a full-screen workspace belongs to.
class WorkspaceIcons {
public:
    WorkspaceIcons(const AppModel& model, platform::Workspace& workspace, AppIcons& icons,
        appearance::IconCaches& caches)
        : model_(model), workspace_(workspace), icons_(icons), caches_(caches)
    { }

    // The memory-cache key of the symbol in the current look.
    QString workspaceIconKey() const;
    // The symbol at 512 pixels. Kept in memory only for the turn of the event loop that asked:
    // what draws it keeps its own smaller copies, and a later ask reads the icon cache's file
    // back (drawing it again until that file is written).
    QImage workspaceIcon();
    // "Custom:#abcdef" and "#abcdef" give "#ABCDEF"; anything else "#000000".
    static QString normalisedKeyColor(const QString& stored);
    std::optional<platform::RunningApplication> runningApplicationForWorkspace(
        const ManagedWorkspaceTask& task);
    std::optional<QImage> workspaceApplicationIcon(const ManagedWorkspaceTask& task);

private:
    QImage drawSymbol(const QColor& fill) const;

    const AppModel& model_;
    platform::Workspace& workspace_;
    AppIcons& icons_;
    appearance::IconCaches& caches_;
    QObject turn_; // the context of the drop at the end of the turn
    bool dropQueued_ = false;
};

} // namespace deze::tracking
