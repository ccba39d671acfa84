/*
 * Keeps the manifest in one file: writing encodes it and goes through QSaveFile, which puts the
 * new file in place at commit, and reading fetches the bytes through the platform layer and
 * decodes them. readWithReason does the reading; read drops its reason, and hasSavedCustomIcons
 * asks read. No contents are kept between calls, so a read sees the file as it is then.
 */
#include "appearance/CustomAppIconsFile.h"

#include "platform/LocalFiles.h"
#include "platform/OutsideFiles.h"

#include <QDir>
#include <QSaveFile>

namespace deze::appearance {

CustomAppIconsFile::CustomAppIconsFile(QString supportFolder) : supportFolder_(std::move(supportFolder))
{ }

QString CustomAppIconsFile::path() const
{
    return supportFolder_ + QLatin1Char('/') + fileName;
}

bool CustomAppIconsFile::isReadOnly() const
{
    return platform::isWriteProtected(path());
}

std::expected<void, QString> CustomAppIconsFile::write(const CustomAppIconManifest& manifest) const
{
    // Asked first, so a protected file is answered with the read-only message before any folder or
    // temporary file is made.
    if (isReadOnly())
        return std::unexpected(readOnlyMessage);
    const QByteArray data = encodeCustomAppIconManifest(manifest);
    if (!QDir().mkpath(supportFolder_))
        return std::unexpected(QStringLiteral("The folder %1 could not be created.").arg(supportFolder_));
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly))
        return std::unexpected(file.errorString());
    if (file.write(data) != data.size()) {
        // Taken before cancelWriting, so the text tells why the write failed.
        const QString error = file.errorString();
        file.cancelWriting();
        return std::unexpected(error);
    }
    if (!file.commit())
        return std::unexpected(file.errorString());
    return {};
}

std::optional<CustomAppIconManifest> CustomAppIconsFile::read() const
{
    auto manifest = readWithReason();
    if (!manifest)
        return std::nullopt;
    return std::move(*manifest);
}

std::expected<CustomAppIconManifest, std::optional<QString>> CustomAppIconsFile::readWithReason() const
{
    const auto contents = platform::readOutsideFile(path(), platform::OutsideFileKind::iconManifest);
    if (!contents) {
        // A missing file is an error without a text, which lets a caller stay silent about it.
        if (contents.error() == platform::OutsideFileError::missing)
            return std::unexpected(std::nullopt);
        return std::unexpected(platform::message(contents.error()));
    }
    auto manifest = decodeCustomAppIconManifest(contents->bytes);
    if (!manifest)
        return std::unexpected(QStringLiteral("The file is not a custom-icon manifest."));
    return std::move(*manifest);
}

bool CustomAppIconsFile::hasSavedCustomIcons(bool modelHasIcons) const
{
    if (!modelHasIcons)
        return false;
    const auto manifest = read();
    if (!manifest)
        return false;
    // A manifest with theme icons alone counts too.
    return !manifest->applications.isEmpty() || (manifest->themeIcons && !manifest->themeIcons->isEmpty());
}

} // namespace deze::appearance
