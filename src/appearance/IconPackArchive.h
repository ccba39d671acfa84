#pragma once

#include <QString>
#include <QStringList>

#include <expected>
#include <optional>

namespace deze::appearance {

// What the icon packs need of the QPAK package archive, which the packages sit above: the
// composition hands the archive over through this. Errors are the package error's message, shown
// to the user as it is.
class IconPackArchive {
public:
    // The root members of an unpacked package.
    struct Contents {
        std::optional<QString> iconManifest;
        std::optional<QString> presetFile;
        std::optional<QString> previewFile;
    };

    virtual ~IconPackArchive() = default;

    // Checks the package (sizes, counts, names, and the program version when asked) and unpacks it
    // into the empty folder `destination`, writing nothing outside it. Without the version
    // question it touches nothing but the files and may run on any thread.
    virtual std::expected<Contents, QString> extractPackage(
        const QString& package, const QString& destination, bool checkVersion)
        = 0;
    // The program-version question of a package unpacked into `folder` without it; the refusal's
    // message when the user does not go on.
    virtual std::expected<void, QString> confirmVersion(const QString& folder)
    {
        (void)folder;
        return {};
    }
    // Packs the named files of `folder` (1 to 512 bare names), screened on the way, into a package
    // at `destination`, replacing a file there only once the new one is whole.
    virtual std::expected<void, QString> writePortablePackage(
        const QStringList& members, const QString& folder, const QString& destination)
        = 0;
};

} // namespace deze::appearance
