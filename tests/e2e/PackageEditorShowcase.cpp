// The package editor's document on the real desktop's folders, for the end-to-end tests: a
// package opened, an entry given a custom icon, the package exported, then applied through the
// icon-pack import with scripted answers. Settings live in memory; the icons it applies are
// written to $XDG_DATA_HOME/deze, where the program reads them.
//   deze_e2e_package_editor <package.qpak> <icon.png> <export.qpak> <entry>
// It prints the document's status after each step and every alert it was asked.
#include "appearance/AppColorsHost.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconPacks.h"
#include "model/AppModel.h"
#include "packages/IconPackImport.h"
#include "packages/PackageIconPackArchive.h"
#include "packages/PresetPackages.h"
#include "packages/PresetSettings.h"
#include "packages/editor/DezePackageDocument.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "startmenu/ApplicationCatalogue.h"
#include "support/QuietColorsHost.h"
#include "support/QuietRequests.h"
#include "support/ScriptedAlerts.h"
#include "shell/FileDialogs.h"

#include <QGuiApplication>
#include <QTextStream>
#include <QUrl>

using namespace deze;

namespace {

// The open panel chooses the package given; there is nothing else to choose.
class GivenPackage final : public shell::FileDialogs {
public:
    explicit GivenPackage(QString package) : package_(std::move(package)) { }
    std::optional<QStringList> chooseFiles(const shell::OpenPanel&) override { return QStringList { package_ }; }
    std::optional<QString> chooseSaveFile(const shell::SavePanel&) override { return std::nullopt; }

private:
    QString package_;
};

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 5)
        return 2;
    QTextStream out(stdout);

    native::NativePlatform native;
    sim::MemoryDefaults memory;
    platform::Platform platform = native.platform().withDefaults(memory);
    AppModel model(platform);
    const QString version = QStringLiteral("0.1.0");

    test::QuietRequests requests;
    test::ScriptedAlerts alerts;
    GivenPackage dialogs(args[1]);
    test::QuietColorsHost host;
    appearance::CustomIcons icons({ model, alerts, platform.paths.applicationSupport(), {} });
    icons.loadCustomAppIcons();
    packages::PackageIconPackArchive archive(model, alerts, version);
    appearance::IconPacks iconPacks({ .model = model,
        .customIcons = icons,
        .host = host,
        .clock = platform.clock,
        .archive = &archive,
        .confirmOverwrite = [](const QString&) { return appearance::IconPackConflictChoice::cancel; },
        .ownBundleIdentifier = QStringLiteral("com.dezesoftware.deze"),
        .version = version });
    packages::PresetSettings presetSettings({ .model = model,
        .paths = platform.paths,
        .requests = requests,
        .writeFavoritesLayoutFile = {},
        .bundleIdentifier = QStringLiteral("com.dezesoftware.deze") });
    packages::IconPackImport iconPackImport({ alerts, dialogs, iconPacks, platform.paths.applicationSupport() });

    startmenu::ApplicationCatalogue applications(platform.installedApplications);
    packages::DezePackageDocument document({ .model = model,
        .paths = platform.paths,
        .workspace = platform.workspace,
        .iconFiles = platform.iconFiles,
        .alerts = alerts,
        .fileDialogs = dialogs,
        .requests = requests,
        .customIcons = icons,
        .presetSettings = presetSettings,
        .applications = applications,
        .importPackage =
            [&](const QString& package) { iconPackImport.importIconPackFile(QUrl::fromLocalFile(package), true); },
        .cropImage = [](const QImage& image) -> std::optional<QImage> { return image; },
        .chooseBackgroundImage = {},
        .ownApplicationIcon = {},
        .ownBundleIdentifier = QStringLiteral("com.dezesoftware.deze"),
        .version = version,
        .storeSearchAddress = {} });

    document.openPackage();
    out << "opened " << document.status() << '\n';
    document.setSelectedName(args[4]);
    document.setCustomImageFile(args[2]);
    out << "icon " << document.status() << '\n';
    const bool exported = document.exportPackage(args[3]);
    out << "exported " << document.status() << '\n';

    // "Don't Save", then the import: apply the icons, without the package's colours.
    alerts.answer(shell::alertSecondButton);
    alerts.answer(shell::alertFirstButton);
    alerts.answer(shell::alertSecondButton);
    document.applyNow();
    out << "applied " << document.status() << '\n';
    for (const auto& shown : alerts.shown)
        out << "alert " << shown.alert.messageText << " | " << shown.alert.informativeText << '\n';
    out << "icons " << icons.customAppIcons().keys().join(QStringLiteral(",")) << '\n';
    out.flush();
    document.dispose();
    return exported ? 0 : 1;
}
