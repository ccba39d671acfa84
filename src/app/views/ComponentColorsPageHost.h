/*
 * Adapts the program's components to the interface through which a page asks for icons, titles,
 * lists and package actions. The constructor takes one bundle of references and the host keeps it,
 * so calls reach the program's live objects, not copies. The host owns none of those objects, so
 * each must outlive it. Its only other state is a hash of ids.
 */
#pragma once

#include "appearance/page/ColorsPageHost.h"

#include <QHash>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Workspace;
}
namespace deze::shell {
class Requests;
}
namespace deze::tracking {
class ApplicationOpening;
class Tracking;
} // namespace deze::tracking
namespace deze::settings {
class LaunchEntries;
}
namespace deze::launchers {
class Launchers;
}
namespace deze::startmenu {
class ApplicationCatalogue;
class CustomCommands;
} // namespace deze::startmenu
namespace deze::packages {
class IconPackExportSheet;
class IconPackImport;
class PackageImportCommands;
} // namespace deze::packages

namespace deze::app {

// What the Icons & Colors page reads of window tracking, the launchers, the Start Menu's
// catalogue and the packages. Main thread.
class ComponentColorsPageHost final : public appearance::ColorsPageHost {
public:
    // Reference members must be bound when the struct is initialised: leaving one out does not
    // compile, so no service needs a null check.
    struct Services {
        // Const, so no setter can be called on the model through this reference; the other eleven
        // permit changes.
        const AppModel& model;
        platform::Workspace& workspace;
        tracking::Tracking& tracking;
        launchers::Launchers& launchers;
        startmenu::CustomCommands& commands;
        startmenu::ApplicationCatalogue& catalogue;
        packages::IconPackImport& iconPackImport;
        packages::PackageImportCommands& imports;
        packages::IconPackExportSheet& exportSheet;
        settings::LaunchEntries& launchEntries;
        tracking::ApplicationOpening& opening;
        shell::Requests& requests;
    };
    explicit ComponentColorsPageHost(Services services);

    void setLiveTabColor(const std::optional<QString>& color, const QString& taskID, bool reapply) override;
    QImage genericApplicationIcon() override;
    QImage applicationIcon(const QString& path) override;
    QImage allWindowsGlyphImage() override;
    QString workspaceDisplayTitle(const ManagedWorkspaceTask& workspace) override;
    // Absence has two levels: the optional can be empty, and a pair that is present can still hold
    // a null QImage. Test the optional before reading either half.
    std::optional<std::pair<QString, QImage>> workspaceApplication(
        const ManagedWorkspaceTask& workspace) override;
    QImage workspaceIcon() override;
    QImage pivoSwitcherIconImage() override;
    QImage showDesktopIconImage() override;
    QImage screenshotIconImage() override;
    std::optional<QImage> customButtonIconImage() override;
    QList<appearance::InstalledApplicationEntry> installedApplications() override;
    QList<appearance::LaunchEntryRow> launchEntries() override;
    void saveQuicklyLaunchLocalIcon(const QImage& image, const QString& key) override;
    void removeQuicklyLaunchLocalIcon(const QString& key) override;
    void watchInstalledApplications(const QObject* context, std::function<void()> changed) override;
    bool confirmApplyPackageColors(const QString& packName) override;
    // The outcome carries no value here: completion takes no arguments, whereas
    // exportIconPackage() answers with a bool.
    void importPackageOrPreset(std::function<void()> completion) override;
    bool exportIconPackage() override;
    bool packageEditorAvailable() override { return true; }
    void openPackageEditor() override;

private:
    // Held by value, yet this copies only the references; they cannot be rebound later, which also
    // rules out assigning one host to another.
    Services s_;
    // Desktop-file ids by path, read once per entry.
    QHash<QString, QString> ids_;
};

} // namespace deze::app
