/*
 * Writes each input to a file in a scratch folder, unpacks it next to that file, and passes the
 * manifest and preset it names to their decoders. The results are dropped; the run only exercises
 * the readers. All inputs in a process share the folder, so the unpacked tree is removed before
 * and after each one.
 */
#include "FuzzInput.h"
#include "appearance/CustomAppIconManifest.h"
#include "packages/PackageReader.h"
#include "packages/SealPassphrase.h"
#include "packages/SealedSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A ".qpak" package as a file: checked and unpacked, then its icon manifest decoded and its
// sealed preset opened, as an import does before it asks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/deze-fuzz-package-XXXXXX"));
    const QString package = scratch.filePath(QStringLiteral("Fuzz.qpak"));
    const QString unpacked = scratch.filePath(QStringLiteral("unpacked"));
    {
        // The inner scope closes the file, so the bytes are written out before extractPackage()
        // opens it by path.
        QFile file(package);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(fuzzInput(data, size));
    }
    QDir(unpacked).removeRecursively();
    const auto contents = deze::packages::extractPackage(package, unpacked);
    if (contents) {
        if (contents->iconManifest) {
            QFile manifest(unpacked + u'/' + *contents->iconManifest);
            // Reads at most 1 << 20 bytes, 1,048,576, so a large unpacked file cannot dominate a
            // run; the preset below has the same limit.
            if (manifest.open(QIODevice::ReadOnly))
                (void)deze::appearance::decodeCustomAppIconManifest(manifest.read(1 << 20));
        }
        if (contents->presetFile) {
            QFile preset(unpacked + u'/' + *contents->presetFile);
            if (preset.open(QIODevice::ReadOnly))
                (void)deze::packages::SealedSettings::openSettings(preset.read(1 << 20),
                    deze::packages::SealPassphrase(
                        QStringLiteral("Deze-PREFS-SEAL-KEY-V1.0-9241-afd1-ec27")));
        }
    }
    QDir(unpacked).removeRecursively();
    return 0;
}
