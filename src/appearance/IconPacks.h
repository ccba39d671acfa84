#pragma once

#include "appearance/CustomAppIconManifest.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Clock;
}
namespace deze::shell {
class Alerts;
class WorkProgress;
} // namespace deze::shell

namespace deze::appearance {

class AppColorsHost;
class CustomIcons;
class IconPackArchive;

// Why an icon pack operation did not go through: a message to show as it is, or the user's cancel.
struct IconPackError {
    QString message;
    bool cancelled = false;
    static IconPackError invalid(QString text) { return { std::move(text), false }; }
    friend bool operator==(const IconPackError&, const IconPackError&) = default;
};

enum class IconPackConflictChoice { useInstalled, overwrite, cancel };
using IconPackConflictHandler = std::function<IconPackConflictChoice(const QString& packName)>;

// The icon packs installed as folders of the icon cache folder: the current icons exported as one
// (and packed into a package), a package installed as one, one applied as the active icons
// ("custom_icons" and custom_app_icons.json), or removed. A folder is replaced by building the new
// one under a ".qpak-" work name and renaming it into place, the old one moved aside and moved
// back on failure. Images are copied only as regular files directly inside their pack folder.
// Main thread; the file work of an install and of making a pack active runs on the pool while the
// event loop turns.
class IconPacks {
public:
    static inline const QString manifestSuffix = QStringLiteral("_qpak.json");
    static inline const QString packTextFileName = QStringLiteral("deze_icon_pack.txt");
    static inline const QString website = QStringLiteral("https://dezesoftware.com");
    static inline const QString familyWildcard = QStringLiteral("com.dezesoftware.deze*");

    struct Services {
        AppModel& model;
        CustomIcons& customIcons;
        AppColorsHost& host;
        platform::Clock& clock;
        // The package archive; none: exporting and installing are not available (their entries
        // are shown disabled), applying and removing still are.
        IconPackArchive* archive = nullptr;
        // The standard question when a pack of the same name is installed.
        IconPackConflictHandler confirmOverwrite;
        std::optional<QString> ownBundleIdentifier;
        // The program's short version for the pack text; empty: "Unknown".
        QString version;
        // Shows how far an install, or the reading of a pack made active, has come; none: nothing.
        shell::Alerts* alerts = nullptr;
    };

    explicit IconPacks(Services services);
    // What a rejected pack name is told.
    static const QString& packNameRule();

    bool archiveAvailable() const { return services_.archive != nullptr; }
    QString iconCacheFolder() const;

    std::expected<void, IconPackError> exportIconPack(
        const QString& name, const QString& destination, bool allowEmpty);
    QStringList installedIconPackNames() const;
    // The pack's name, also when the user chose to keep the installed pack of that name.
    std::expected<QString, IconPackError> installIconPack(
        const QString& package, bool checkVersion, const IconPackConflictHandler& conflictHandler = {});
    std::expected<void, IconPackError> applyIconPack(const QString& name, bool applyColors);
    std::expected<void, IconPackError> removeInstalledIconPack(const QString& name);
    std::expected<void, IconPackError> activateIconPack(
        const CustomAppIconManifest& manifest, const std::optional<QString>& sourcePack);

    // At start: the work folders an interrupted run left. A moved-aside pack whose place is
    // empty goes back there (it is the only copy); every other one is removed.
    void cleanUpWorkFolders();

    // The description text of an exported pack.
    static QByteArray packText(const QString& version, const QDateTime& exported,
        const QString& packageFileName, int imageCount, const QStringList& applicationKeys);

private:
    QString workFolder(const QString& prefix) const;
    QString ownBundleOrEmpty() const;
    void applyPackColors(const CustomAppIconManifest& working, const CustomAppIconManifest& decoded);
    void refreshAfterIconsChanged();
    std::unique_ptr<shell::WorkProgress> showProgress(const QString& title) const;

    Services services_;
};

} // namespace deze::appearance
