/*
 * Unpacks a package into a working folder, unseals its preset, screens the settings and seals them
 * again under the same passphrase, then packs the folder at the destination. The preset is
 * rewritten in the unpacked copy, not in the source package. A failing step returns its error at
 * once, so the final packing runs only on a preset that was screened and stored in full.
 */
#include "packages/PresetLibraryExport.h"

#include "packages/DevControlsConfirmations.h"
#include "packages/PackageBlacklist.h"
#include "packages/PackageReader.h"
#include "packages/PackageWriter.h"
#include "packages/PresetFilters.h"
#include "packages/SealedSettings.h"
#include "packages/WorkingFolder.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

std::expected<void, PackageFailure> exportPresetLibrary(const QString& source, const QString& destination,
    const SealPassphrase& passphrase, const QString& temporaryFolder, shell::Alerts& alerts)
{
    auto folder = WorkingFolder::create(temporaryFolder, u"library-export");
    if (!folder)
        return std::unexpected(folder.error());
    const auto contents = extractPackage(source, folder->path());
    if (!contents)
        return std::unexpected(contents.error());
    if (!contents->presetFile)
        return writePortableCopy(source, destination, passphrase, temporaryFolder);

    const QString preset = folder->filePath(*contents->presetFile);
    QFile in(preset);
    if (!in.open(QIODevice::ReadOnly))
        return std::unexpected(PackageFailure::system(u"The preset of the package could not be read."_s));
    const auto plain = SealedSettings::open(in.readAll(), passphrase);
    // Closed before the same path is replaced below, as Windows does not replace a file that is
    // held open.
    in.close();
    if (!plain)
        return std::unexpected(plain.error());
    // The user is asked only when the settings parse as a map that holds DEV controls; otherwise
    // includeDev stays false.
    const auto settings = platform::PropertyList::parse(*plain);
    const bool includeDev = settings && settings->typeId() == QMetaType::QVariantMap
        && containsDevControls(settings->toMap()) && confirmDevControlsTransfer(false, alerts);
    const auto screened = screenedPresetData(*plain, includeDev);
    if (!screened)
        return std::unexpected(screened.error());
    const auto sealed = SealedSettings::seal(*screened, passphrase);
    if (!sealed)
        return std::unexpected(sealed.error());
    QSaveFile out(preset);
    // QSaveFile swaps the new bytes in at commit, so a short write leaves the extracted preset as
    // it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(*sealed) != sealed->size() || !out.commit())
        return std::unexpected(PackageFailure::system(u"The preset of the package could not be written."_s));

    QStringList names;
    for (const QString& name :
        QDir(folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!name.startsWith(u'.'))
            names.append(name);
    }
    // Plain QString order compares UTF-16 code units, so the member order does not depend on the
    // locale.
    std::ranges::sort(names);
    return writePortablePackage(names, folder->path(), destination, passphrase);
}

} // namespace deze::packages
