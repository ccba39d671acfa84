/*
 * Adapts the package functions to the icon pack archive interface, which reports failures as plain
 * text, so each method forwards its call and turns a PackageFailure into its message. The version
 * question is built afresh per call from the held alerts and running version, and the passphrase
 * is fetched from the model at each write. The model and the alerts are held by reference and must
 * outlive this object.
 */
#include "packages/PackageIconPackArchive.h"

#include "model/AppModel.h"
#include "packages/PackageReader.h"
#include "packages/PackageWriter.h"
#include "packages/SealPassphrase.h"

namespace deze::packages {

PackageIconPackArchive::PackageIconPackArchive(AppModel& model, shell::Alerts& alerts, QString runningVersion)
    : model_(model), alerts_(alerts), runningVersion_(std::move(runningVersion))
{ }

std::expected<appearance::IconPackArchive::Contents, QString> PackageIconPackArchive::extractPackage(
    const QString& package, const QString& destination, bool checkVersion)
{
    // Left empty, the question is not asked during unpacking; confirmVersion can put it later to
    // the unpacked folder, with the same Cancelled text for a refusal.
    std::optional<VersionQuestion> question;
    if (checkVersion)
        question.emplace(VersionQuestion { alerts_, runningVersion_ });
    auto unpacked = packages::extractPackage(package, destination, question);
    if (!unpacked)
        return std::unexpected(unpacked.error().message());
    return Contents { .iconManifest = unpacked->iconManifest,
        .presetFile = unpacked->presetFile,
        .previewFile = unpacked->previewFile };
}

std::expected<void, QString> PackageIconPackArchive::confirmVersion(const QString& folder)
{
    if (!confirmPackageVersion(folder, VersionQuestion { alerts_, runningVersion_ }))
        return std::unexpected(PackageFailure(PackError::Cancelled).message());
    return {};
}

std::expected<void, QString> PackageIconPackArchive::writePortablePackage(
    const QStringList& members, const QString& folder, const QString& destination)
{
    auto written = packages::writePortablePackage(
        members, folder, destination, SealPassphrase(model_.presetSealPassphrase()));
    if (!written)
        return std::unexpected(written.error().message());
    return {};
}

} // namespace deze::packages
