#pragma once

#include "appearance/IconPackArchive.h"

namespace deze {
class AppModel;
}
namespace deze::shell {
class Alerts;
}

namespace deze::packages {

// The icon packs' door to the package archive: their export and install read and write QPAK
// packages here, sealed with the user's passphrase and asked about the version like any other.
class PackageIconPackArchive final : public appearance::IconPackArchive {
public:
    PackageIconPackArchive(AppModel& model, shell::Alerts& alerts, QString runningVersion);

    std::expected<Contents, QString> extractPackage(
        const QString& package, const QString& destination, bool checkVersion) override;
    std::expected<void, QString> confirmVersion(const QString& folder) override;
    std::expected<void, QString> writePortablePackage(
        const QStringList& members, const QString& folder, const QString& destination) override;

private:
    AppModel& model_;
    shell::Alerts& alerts_;
    QString runningVersion_;
};

} // namespace deze::packages
