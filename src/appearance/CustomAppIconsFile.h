#pragma once

#include "appearance/CustomAppIconManifest.h"

#include <QString>

#include <expected>
#include <optional>

namespace deze::appearance {

// custom_app_icons.json in the program's support folder: the active custom icons. Written whole
// or not at all; a file the user made read-only (no write bit, immutable, or not writable for this
// process) is never replaced. Any thread: it keeps only its folder.
class CustomAppIconsFile {
public:
    explicit CustomAppIconsFile(QString supportFolder);

    static inline const QString fileName = QStringLiteral("custom_app_icons.json");
    static inline const QString readOnlyMessage
        = QStringLiteral("Custom-icon JSON is read-only. The current icons were not changed.");

    QString path() const;
    // The read-only message, or the file system's, on failure; the old file then stays.
    std::expected<void, QString> write(const CustomAppIconManifest& manifest) const;
    bool isReadOnly() const;
    // The manifest the file holds, by the reading rules; nothing when missing or undecodable.
    std::optional<CustomAppIconManifest> read() const;
    // The same with the reason a file that is there is not taken (none for no file at all).
    std::expected<CustomAppIconManifest, std::optional<QString>> readWithReason() const;
    // Whether the saved file holds an icon; `modelHasIcons` false answers without reading.
    bool hasSavedCustomIcons(bool modelHasIcons) const;

private:
    QString supportFolder_;
};

} // namespace deze::appearance
