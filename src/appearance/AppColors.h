#pragma once

#include "model/StateTypes.h"
#include "model/TaskRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}

namespace deze::appearance {

class AppColorsHost;
class CustomIcons;

// The colour a task shows, first match wins: the All Windows tab's theme colour; the task's live
// colour; while the desktop's tasks show over a full-screen workspace, the colour the desktop's
// table saved; a workspace's own default (without an application); the application's default.
std::optional<QString> effectiveTaskColorName(const AppModel& model, const QString& taskID,
    const std::optional<QString>& applicationKey, bool currentWorkspaceNonDesktop);

// A task colour the user chose by hand, as the colours page lists it.
struct ManualWindowColorEntry {
    QString taskID;
    QString windowTitle;
    QString applicationName;
    QString color;
    friend bool operator==(const ManualWindowColorEntry&, const ManualWindowColorEntry&) = default;
};

// The colours of applications, windows and workspaces: which a task shows, how each layer
// changes, the way back to the defaults, and how the built-in presets treat them. The
// application colour table is written to its own key at once by every change. Main thread.
class AppColors {
public:
    AppColors(AppModel& model, CustomIcons& icons, AppColorsHost& host);

    std::optional<QString> liveTabColor(const QString& taskID) const;
    std::optional<QString> effectiveTaskColorName(
        const QString& taskID, const std::optional<QString>& applicationKey) const;
    std::optional<QString> workspaceTaskColorName(const ManagedWorkspaceTask& workspace) const;
    std::optional<QString> defaultColorNameForAppName(const ManagedWorkspaceTask& workspace) const;
    QList<ManualWindowColorEntry> manualWindowColorEntries() const;

    // No colour removes the application's entry; the given tasks follow it again.
    void setDefaultAppColor(const std::optional<QString>& color, const QString& applicationKey,
        const QStringList& releasedTaskIDs);
    void restoreDefaultAppColor(const QString& applicationKey, const QStringList& releasedTaskIDs);
    void setWorkspaceTaskDefaultColor(
        const std::optional<QString>& color, const ManagedWorkspaceTask& workspace);
    void setLiveTabColorForApplication(const std::optional<QString>& color, const QString& bundleIdentifier);
    void restoreDefaultColors();

    // A built-in preset: with `resetIconsAndColors` the icons and colours go back to their
    // defaults after it; without, everything the user had is put back as it was.
    void applyPresetWithIconChoice(bool resetIconsAndColors, const std::function<void()>& applyPreset);
    // The highlight look of "Blue Streaks" (0), "Blue Camo 1" (1) and "Blue Camo 2" (2).
    void applyPresetHighlightAppearance(int variant);

private:
    void writeAppColors();
    void clearAllColors();

    AppModel& model_;
    CustomIcons& icons_;
    AppColorsHost& host_;
};

} // namespace deze::appearance
