#pragma once

#include "model/TaskRecords.h"
#include "platform/Workspace.h"

#include <QImage>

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
    // "Custom:#abcdef" and "#abcdef" give "#ABCDEF"; anything else "#000000".
    static QString normalisedKeyColor(const QString& stored);
    QImage workspaceIcon();
    std::optional<platform::RunningApplication> runningApplicationForWorkspace(
        const ManagedWorkspaceTask& task);
    std::optional<QImage> workspaceApplicationIcon(const ManagedWorkspaceTask& task);

private:
    QImage drawSymbol(const QColor& fill) const;

    const AppModel& model_;
    platform::Workspace& workspace_;
    AppIcons& icons_;
    appearance::IconCaches& caches_;
};

} // namespace deze::tracking
