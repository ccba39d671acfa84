#pragma once

#include "model/TaskRecords.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace deze::appearance {

// An application installed on the system, as the colours page lists it.
struct InstalledApplicationEntry {
    QString id; // the desktop-file id
    QString name;
    QString path;
    friend bool operator==(const InstalledApplicationEntry&, const InstalledApplicationEntry&) = default;
};

// One entry of the combined Quickly Launch and Favorites list, in display order.
struct LaunchEntryRow {
    QString id; // the key of its local icon
    QString name;
    std::function<QImage()> iconLoader; // its current icon
    QStringList favoriteIDs; // not empty for a favorite
    bool inQuicklyLaunch = false;
};

// What the Icons & Colors page reads and asks of the subsystems above the appearance (window
// tracking, the workspaces, the launchers, the packages): the composition hands them over
// through this. Main thread.
class ColorsPageHost {
public:
    virtual ~ColorsPageHost() = default;

    // --- windows ---
    // The task's hand-chosen colour (none releases it), then the tasks published again when asked.
    virtual void setLiveTabColor(const std::optional<QString>& color, const QString& taskID, bool reapply)
        = 0;
    // What tracking draws for an application without an icon of its own.
    virtual QImage genericApplicationIcon() = 0;
    virtual QImage applicationIcon(const QString& path) = 0;
    virtual QImage allWindowsGlyphImage() = 0;

    // --- workspaces ---
    virtual QString workspaceDisplayTitle(const ManagedWorkspaceTask& workspace) = 0;
    // The running application a workspace is named after: its name and icon.
    virtual std::optional<std::pair<QString, QImage>> workspaceApplication(
        const ManagedWorkspaceTask& workspace)
        = 0;
    virtual QImage workspaceIcon() = 0;

    // --- launchers ---
    virtual QImage pivoSwitcherIconImage() = 0;
    virtual QImage showDesktopIconImage() = 0;
    virtual QImage screenshotIconImage() = 0;
    virtual std::optional<QImage> customButtonIconImage() = 0;
    // The installed applications as last scanned (a scan runs off the main thread and is kept
    // until a folder changes; `changed` then runs): in folder order, the user's folder first.
    virtual QList<InstalledApplicationEntry> installedApplications() = 0;
    // Until `context` goes.
    virtual void watchInstalledApplications(const QObject* context, std::function<void()> changed) = 0;

    // The combined Quickly Launch and Favorites list.
    virtual QList<LaunchEntryRow> launchEntries() = 0;
    // An entry's own icon, kept locally by its key; the launchers draw it from then on.
    virtual void saveQuicklyLaunchLocalIcon(const QImage& image, const QString& key) = 0;
    virtual void removeQuicklyLaunchLocalIcon(const QString& key) = 0;

    // --- packages ---
    // Asks whether the pack's colours go along, applies the pack either way and shows a failure;
    // true when the pack was applied.
    virtual bool confirmApplyPackageColors(const QString& packName) = 0;
    // Chooses a package or preset file and imports it; `completion` runs after a successful import.
    virtual void importPackageOrPreset(std::function<void()> completion) = 0;
    // The export sheet: a package of the current icons and, when asked, a sealed preset. True
    // when a package was written.
    virtual bool exportIconPackage() = 0;
    // The package editor is in this build.
    virtual bool packageEditorAvailable() = 0;
    virtual void openPackageEditor() = 0;
};

} // namespace deze::appearance
