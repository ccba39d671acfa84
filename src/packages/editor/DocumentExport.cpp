/*
 * Turns the document's in-memory applications, theme icons, colors and optional preset into one
 * .qpak package. The save dialog supplies a destination to the export step, which checks the pack
 * name, makes a temporary working folder, has the member files written into it and then packs
 * them. The list of member names links the two halves: the packer is told of a file through that
 * list. Failures while writing or packing travel back as a PackageFailure and are reported in one
 * place, by the export step, which also sets the final status.
 */
#include "packages/editor/DezePackageDocument.h"

#include "appearance/IconFileNames.h"
#include "model/AppModel.h"
#include "packages/DevControlsConfirmations.h"
#include "packages/PackageBlacklist.h"
#include "packages/PackageFiles.h"
#include "packages/PackageWriter.h"
#include "packages/PresetFilters.h"
#include "packages/PresetPackages.h"
#include "packages/PresetSettings.h"
#include "packages/SealedSettings.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "shell/FileDialogs.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>

using namespace Qt::StringLiterals;

namespace deze::packages {

namespace {
PackageFailure packFailure(const QString& message)
{
    return PackageFailure::system(message);
}
} // namespace

// Cancelling the panel or getting no corrected path back ends the call before anything is
// exported. The result of exportPackage is dropped because that method has already reported its
// failure or set the success status.
void DezePackageDocument::exportToChosenFile()
{
    shell::SavePanel panel;
    panel.title = u"Export Edited .QPAK Package"_s;
    panel.suggestedName = qpakFileName(name_);
    panel.nameFilters = { u"Deze packages (*.qpak)"_s };
    const auto chosen = services_.fileDialogs.chooseSaveFile(panel);
    if (!chosen || chosen->isEmpty())
        return;
    const auto corrected = correctedQPAKSaveURL(*chosen, services_.alerts);
    if (!corrected)
        return;
    (void)exportPackage(*corrected);
}

// Fills the folder and appends the name of each file written to members, in writing order. Icon
// and emptiness checks come before the first write, so a package rejected by them leaves no files
// behind. The bool is true whenever there is a value; failure is carried by the error side.
std::expected<bool, PackageFailure> DezePackageDocument::writeExportMembers(
    const QString& folder, const QString& packName, QStringList& members)
{
    QJsonObject manifest = manifestDictionary();
    // Replaces any folder name the manifest already holds, so the manifest agrees with the
    // validated name used for its own file name.
    manifest.insert(u"folder"_s, packName);
    QJsonObject withIcons;
    QJsonObject catalog;
    QJsonObject colors;
    // Entries with an icon go to "applications" and the rest to "catalogApplications", while
    // colors are gathered from both. Colors are keyed by bundle identifier, so two entries sharing
    // one keep the color of the later key: with "A" at #111111 and "B" at #222222 for the same
    // identifier, #222222 is exported.
    for (auto it = applications_.cbegin(); it != applications_.cend(); ++it) {
        (hasIcon(*it) ? withIcons : catalog).insert(it.key(), *it);
        const QJsonValue identifier = it->value(u"bundleIdentifier"_s);
        const QJsonValue color = it->value(u"colorHex"_s);
        if (identifier.isString() && !identifier.toString().isEmpty() && color.isString()
            && !color.toString().isEmpty())
            colors.insert(identifier.toString(), color.toString());
    }
    manifest.insert(u"catalogApplications"_s, catalog);
    manifest.insert(u"applications"_s, withIcons);
    manifest.insert(u"applicationColors"_s, colors);
    const QString manifestName = packName + u"_qpak.json"_s;

    // An icon needs both loaded bytes and a portable name, because the name becomes a file name in
    // the working folder. One bad entry stops the whole export, and the message names it.
    for (auto it = applications_.cbegin(); it != applications_.cend(); ++it) {
        if (!hasIcon(*it))
            continue;
        const QString icon = it->value(u"iconName"_s).toString();
        if (!imageData_.contains(icon) || !appearance::isPortableIconFileName(icon))
            return std::unexpected(packFailure(u"Missing or invalid icon for "_s + it.key() + u": "_s + icon));
    }
    for (auto it = themeIcons_.cbegin(); it != themeIcons_.cend(); ++it)
        if (!imageData_.contains(*it))
            return std::unexpected(packFailure(u"Missing "_s + it.key() + u" theme icon: "_s + *it));
    if (applications_.isEmpty() && themeIcons_.isEmpty() && colors.isEmpty())
        return std::unexpected(packFailure(u"Add an application, custom theme icon, or color before exporting."_s));

    // The name is appended after the bytes have been written, so a failed write never leaves a
    // listed member without its file.
    const auto write = [&](const QString& name, const QByteArray& bytes) -> std::expected<void, PackageFailure> {
        if (auto ok = writePackageFile(folder + u'/' + name, bytes); !ok)
            return ok;
        members.append(name);
        return {};
    };
    if (auto ok = write(manifestName, QJsonDocument(manifest).toJson(QJsonDocument::Indented)); !ok)
        return std::unexpected(ok.error());

    // A set, because several applications and theme slots may share one image, which must be
    // written and listed once. Sorting afterwards gives a repeatable member order, as QSet
    // iteration has none.
    QSet<QString> imageNames;
    for (const auto& entry : std::as_const(applications_))
        if (hasIcon(entry))
            imageNames.insert(entry.value(u"iconName"_s).toString());
    for (const QString& file : std::as_const(themeIcons_))
        imageNames.insert(file);
    QStringList sorted(imageNames.cbegin(), imageNames.cend());
    std::ranges::sort(sorted);
    for (const QString& image : std::as_const(sorted)) {
        if (!appearance::isPortableIconFileName(image) || !imageData_.contains(image))
            continue;
        if (auto ok = write(image, imageData_.value(image)); !ok)
            return std::unexpected(ok.error());
    }

    const QString version = services_.version.isEmpty() ? u"Unknown"_s : services_.version;
    const QString packText = u"Deze Icon Package\nName: "_s + packName + u"\nDeze version: "_s + version
        + u"\nApplications: "_s + QString::number(applications_.size()) + u'\n';
    if (auto ok = write(packTextName, packText.toUtf8()); !ok)
        return std::unexpected(ok.error());

    // Stays empty when the mode is neither 1 nor 2, and then no preset member is written. Mode 1
    // takes the current settings and mode 2 the preset held by the document.
    std::optional<QByteArray> plist;
    if (exportMode_ == 1) {
        plist = services_.presetSettings.currentPresetPreferences();
        if (!plist)
            return std::unexpected(packFailure(u"Current Deze settings cannot be exported."_s));
    } else if (exportMode_ == 2) {
        if (!includedPreset_)
            return std::unexpected(packFailure(u"Choose an existing .deze preset first."_s));
        // The held preset is sealed, so it is opened here to give the later steps a plain property
        // list, the same form mode 1 delivers. It is sealed again before writing.
        auto opened = SealedSettings::open(*includedPreset_, SealPassphrase(services_.model.presetSealPassphrase()));
        if (!opened)
            return std::unexpected(opened.error());
        plist = *opened;
    }
    if (plist) {
        // Becomes true when the export option is on, the data parses to a map containing such
        // controls, and the confirmation agrees. Otherwise the screening below is told not to keep
        // them.
        bool keepDevControls = false;
        if (exportDevControls_) {
            const auto parsed = platform::PropertyList::parse(*plist);
            if (parsed && parsed->typeId() == QMetaType::QVariantMap && containsDevControls(parsed->toMap()))
                keepDevControls = confirmDevControls(false, services_.alerts);
        }
        const auto screened = screenedPresetData(*plist, keepDevControls);
        if (!screened)
            return std::unexpected(screened.error());
        const auto sealed = SealedSettings::seal(*screened, SealPassphrase(services_.model.presetSealPassphrase()));
        if (!sealed)
            return std::unexpected(sealed.error());
        if (auto ok = write(presetMemberName, *sealed); !ok)
            return std::unexpected(ok.error());
    }
    return true;
}

// Returns true after the package has been packed at the destination. applyNow depends on this
// result to decide whether to go on to the import.
bool DezePackageDocument::exportPackage(const QString& destination)
{
    const auto packName = appearance::validatedPackName(name_);
    if (!packName) {
        reportFailure(PackError::InvalidPackName);
        return false;
    }
    auto folder = WorkingFolder::create(services_.paths.temporary(), u"editor-export");
    if (!folder) {
        reportFailure(folder.error());
        return false;
    }
    QStringList members;
    // Holds success or the first failure. A packing error is folded into the same variable, so
    // both stages share the report below.
    auto written = writeExportMembers(folder->path(), *packName, members);
    if (written) {
        if (auto ok = writePortablePackage(members, folder->path(), destination,
                SealPassphrase(services_.model.presetSealPassphrase()));
            !ok)
            written = std::unexpected(ok.error());
    }
    if (!written) {
        reportFailure(written.error());
        return false;
    }
    setStatus(u"Exported "_s + QFileInfo(destination).fileName() + u" with "_s
        + QString::number(applications_.size()) + u" app entries."_s);
    return true;
}

} // namespace deze::packages
