#pragma once

#include "model/TaskRecords.h"

#include <QString>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::appearance {

class CustomIcons;
class OwnApplicationIcon;

// The program's own windows as tasks of the taskbar: the Settings window (which stands for the
// permission set-up while the Accessibility permission is missing, and for the package editor
// while the window shows it) and the Styles window. Computed from the published state each time
// the taskbar plans, so it appears, renames and goes as that state changes. Main thread.
class OwnWindowTasks {
public:
    static inline const QString settingsTaskID = QStringLiteral("deze-settings");
    static inline const QString stylesTaskID = QStringLiteral("deze-styles");
    static inline const QString applicationName = QStringLiteral("Deze™️");

    struct Services {
        AppModel& model;
        CustomIcons& customIcons;
        OwnApplicationIcon& ownIcon;
        qint64 processIdentifier = 0;
        std::optional<QString> bundleIdentifier;
    };

    explicit OwnWindowTasks(Services services);

    std::optional<RunningAppItem> settingsWindowTaskItem();
    // None while the Styles tab is closed.
    std::optional<RunningAppItem> stylesWindowTaskItem();
    // The colour the package editor previews; the same value again publishes nothing.
    void setPackageEditorPreviewColorName(const std::optional<QString>& value);

private:
    RunningAppItem ownTask(const QString& id, const QString& title, QImage icon, bool active) const;
    QImage settingsIcon();
    QImage packageEditorIcon();

    Services services_;
};

} // namespace deze::appearance
