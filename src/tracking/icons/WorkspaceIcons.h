#pragma once

#include "model/TaskRecords.h"
#include "platform/Scheduler.h"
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
        appearance::IconCaches& caches, platform::Scheduler& scheduler)
        : model_(model), workspace_(workspace), icons_(icons), caches_(caches), scheduler_(scheduler)
    { }

    // The memory-cache key of the symbol in the current look.
    QString workspaceIconKey() const;
    // The symbol at 512 pixels. Kept in memory only while it is asked for (until `keptUnasked`
    // passes without an ask): what draws it keeps its own smaller copies, and a later ask reads
    // the icon cache's file back (drawing it again until that file is written).
    QImage workspaceIcon();
    // "Custom:#abcdef" and "#abcdef" give "#ABCDEF"; anything else "#000000".
    static QString normalisedKeyColor(const QString& stored);
    std::optional<platform::RunningApplication> runningApplicationForWorkspace(
        const ManagedWorkspaceTask& task);
    std::optional<QImage> workspaceApplicationIcon(const ManagedWorkspaceTask& task);

    static constexpr platform::Duration keptUnasked = std::chrono::seconds(2);

private:
    void keepWhileAsked(const QString& key);
    void lookAgainLater(const QString& key);
    QImage drawSymbol(const QColor& fill) const;

    const AppModel& model_;
    platform::Workspace& workspace_;
    AppIcons& icons_;
    appearance::IconCaches& caches_;
    platform::Scheduler& scheduler_;
    platform::ScopedTimer drop_;
    bool askedSinceLook_ = false;
};

} // namespace deze::tracking
