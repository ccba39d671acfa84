#pragma once

#include "appearance/page/ColorsPageHost.h"
#include "model/TaskRecords.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Workspace;
}

namespace deze::appearance {

class AppColors;
class CustomIcons;
class StartButtonFaces;

// A row of an application or of one of the program's own elements.
struct AppRow {
    QString id; // "theme:", "saved:", "open:", "custom:" or "installed:" and a key
    QString name;
    QImage icon;
    // Where the row's colour is stored in the application colour table; empty for a custom
    // icon without an application.
    QString bundleIdentifier;
    std::optional<QString> colorName;
    // The theme slot whose image the row edits.
    std::optional<QString> themeKey;
};

// A row of one open window.
struct WindowRow {
    QString id; // the window's task
    QString name;
    QString appName;
    QImage icon;
    QString colorName; // empty without one
};

// A row of one workspace.
struct WorkspaceRow {
    QString id; // "workspace:" and the workspace's
    ManagedWorkspaceTask workspace;
    QString name;
    QString detail;
    QImage icon;
    std::optional<QString> temporaryColorName;
    std::optional<QString> defaultColorName;
};

// The application-colour keys of the program's own elements: a colour stored under one belongs
// to its theme row, never to the saved application colours.
const QStringList& themeSlotKeys();

// The lists the Icons & Colors page shows, made afresh from the model each time they are asked
// for. "By name" compares in the user's collation ignoring case, and keeps the source order of
// equal names. Main thread.
class ColorsPageRows {
public:
    struct Services {
        const AppModel& model;
        CustomIcons& customIcons;
        const AppColors& colors;
        StartButtonFaces& startButtonFaces;
        platform::Workspace& workspace;
        ColorsPageHost& host;
    };
    explicit ColorsPageRows(Services services) : services_(services) { }

    QList<AppRow> themeRows() const;
    QList<AppRow> savedColorRows() const;
    QList<WindowRow> windowColorRows() const;
    QList<AppRow> openApplicationRows() const;
    QList<AppRow> customIconRows() const;
    QList<AppRow> installedApplicationRows() const;
    QList<WindowRow> allWindowRows() const;
    QList<WorkspaceRow> workspaceRows() const;

    AppRow savedColorRow(const QString& key, const QString& color) const;
    WorkspaceRow workspaceRow(const ManagedWorkspaceTask& workspace) const;

    // Stable sorts by the collation rule above.
    static void sortByName(QList<AppRow>& rows);
    static void sortByApplicationName(QList<WindowRow>& rows, bool thenByTitle);

private:
    std::optional<QString> defaultColor(const QString& key) const;

    Services services_;
};

} // namespace deze::appearance
