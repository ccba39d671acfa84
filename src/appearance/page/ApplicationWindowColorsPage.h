#pragma once

#include "appearance/page/ColorsPageRows.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <QImage>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::shell {
class Alerts;
}

namespace deze::appearance {

class AppColors;
class ColorsPageHost;
class CustomIcons;
class IconPacks;

// What the Icons & Colors page keeps while it shows, and the actions of its Save/Load menu and
// its icon pack picker: each asks through the shared alerts, calls the icons, the colours or the
// packages, then refreshes the page state as it must. Main thread.
class ApplicationWindowColorsPage final : public QObject {
    Q_OBJECT
public:
    struct Services {
        AppModel& model;
        CustomIcons& customIcons;
        IconPacks& iconPacks;
        AppColors& colors;
        shell::Alerts& alerts;
        ColorsPageHost& host;
    };
    static inline const QString manualPack = QStringLiteral("custom_icons");
    static inline const QString defaultPackName = QStringLiteral("My Icons");

    explicit ApplicationWindowColorsPage(Services services, QObject* parent = nullptr);

    // A generation number: a new one makes the rows read their icons again.
    quint64 iconRefreshID() const { return iconRefreshID_; }
    const QString& selectedIconPack() const { return selectedIconPack_; }
    const QStringList& availableIconPacks() const { return availableIconPacks_; }
    bool showAllApps() const { return showAllApps_; }
    void setShowAllApps(bool on);
    // The picker's title for the pack shown as current.
    QString selectedIconPackTitle() const;
    static QString iconPackTitle(const QString& pack);

    // The installed packs read again; the current one from the model.
    void refreshIconPackList();

    // --- the installed pack dialog and the Save/Load menu ---
    void showIconPackDialog(const QString& packName);
    void saveManualIconPack();
    void presentExportIconPackSheet();
    void importPackageOrPreset();
    void confirmRestoreDefaultIcons();
    void confirmRestoreDefaultColors();

    // --- glass ---
    void setUseGlass(bool on);
    void setGlassTinted(bool tinted);

    // --- window colours ---
    // Stored and the taskbar re-applied.
    void setWindowColor(const QString& taskID, const std::optional<QString>& color);
    // A colour moved to in the colour panel: stored at once, the taskbar follows its own way.
    void pickWindowColor(const QString& taskID, const QString& color);

    // --- application and theme rows ---
    // The running windows of an application, in list order.
    QStringList runningTaskIDs(const QString& bundleIdentifier) const;
    void pickApplicationColor(const AppRow& row, const QString& color);
    void clearApplicationColor(const AppRow& row);
    // A picked icon: the theme slot's image, or the application's custom icon.
    void applyPickedApplicationIcon(const AppRow& row, const QImage& image);
    void setBackgroundThemeImage(const QString& key, const QImage& image);
    // The badge row's pick, with the picker's emoji.
    void setNotificationBadgeIcon(const QImage& image, const std::optional<QString>& emoji);
    // Asks first; a failing manual pack says why and keeps the image. Refreshes on "Yes".
    void confirmRemoveCustomIcon(const AppRow& row);
    bool hasCustomIcon(const AppRow& row) const;
    static QString rowDetail(const AppRow& row);

    // --- workspace rows ---
    void pickWorkspaceColor(const WorkspaceRow& row, const QString& color);
    void clearWorkspaceColor(const WorkspaceRow& row);
    bool showsWorkspaceClear(const WorkspaceRow& row) const;

    // --- launch entry rows ---
    void changeLaunchEntryIcon(const LaunchEntryRow& entry, const QImage& image);
    void confirmRemoveLaunchEntryIcon(const LaunchEntryRow& entry);
    bool hasLaunchEntryIcon(const LaunchEntryRow& entry) const;
    // "Quickly Launch · Favorites", either alone, or "Not shown".
    static QString launchEntryDetail(const LaunchEntryRow& entry);

    // --- transparency rows ---
    // The taskbar image row: a horizontal taskbar with a background image.
    bool taskbarImageRowEnabled() const;
    // The menu image row: the image the Start Menu shows exists.
    bool menuImageRowEnabled() const;
    // The whole number nearest to v × 100, halves away from zero.
    static int percent(double value);

    // The package editor: disabled until it is in the build.
    bool packageEditorAvailable() const;
    void openPackageEditor();

signals:
    // Any page state changed.
    void changed();

private:
    void showError(const QString& message);
    // A running application names the workspace: its colour is the application's.
    bool namedApplication(const WorkspaceRow& row) const;
    void newIconRefreshID();

    Services services_;
    quint64 iconRefreshID_ = 1;
    QString selectedIconPack_ = manualPack;
    QStringList availableIconPacks_;
    bool showAllApps_ = false;
};

} // namespace deze::appearance
