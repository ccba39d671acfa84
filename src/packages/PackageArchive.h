#pragma once

// The QPAK container: a ZIP archive whose members all lie at its root. What a package may hold,
// how each member kind is recognised, the limits, and the errors of reading and writing one.

#include "packages/SealErrors.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace deze::packages {

enum class PackError {
    InvalidPackName,
    InvalidContents,
    ArchiveFailed,
    NotAPackage,
    EntryCount,
    InvalidEntries,
    TooLarge,
    DuplicateManifests,
    WrongShape,
    DestinationNotEmpty,
    CannotCreateMember,
    CannotReadEntry,
    InvalidMember,
    SizeMismatch,
    Cancelled,
    LocalIconRecord,
    LocalThemeIcon,
    UnreadableManifest,
};

QString message(PackError error);

// What a package operation reports: one of ours, a sealed preset's, or the system's own text for
// a file or property-list failure.
struct PackageFailure {
    struct SystemText {
        QString text;
        friend bool operator==(const SystemText&, const SystemText&) = default;
    };
    std::variant<PackError, TransferError, CipherError, SystemText> reason;

    PackageFailure(PackError error) : reason(error) { }
    PackageFailure(TransferError error) : reason(error) { }
    PackageFailure(CipherError error) : reason(error) { }
    static PackageFailure system(QString text) { return PackageFailure(SystemText { std::move(text) }); }

    // The message for the user.
    QString message() const;
    std::optional<PackError> packError() const;

    friend bool operator==(const PackageFailure&, const PackageFailure&) = default;

private:
    explicit PackageFailure(SystemText text) : reason(std::move(text)) { }
};

// What the reader found, by member name (relative to the folder the package was unpacked into).
struct Contents {
    std::optional<QString> iconManifest;
    std::optional<QString> presetFile;
    std::optional<QString> previewFile;
    friend bool operator==(const Contents&, const Contents&) = default;
};

namespace limits {
inline constexpr std::int64_t packageBytes = 67'108'864;
inline constexpr int members = 512;
inline constexpr std::int64_t memberBytes = 26'214'400;
inline constexpr std::int64_t totalBytes = 104'857'600;
inline constexpr std::int64_t readChunk = 65'536;
} // namespace limits

inline constexpr QLatin1StringView packTextName { "deze_icon_pack.txt" };
inline constexpr QLatin1StringView presetMemberName { "deze_preset.deze" };

// Member kinds, tested on the name as stored.
bool isIconManifestName(const QString& name); // ends with "_qpak.json"
bool isSealedPresetName(const QString& name); // ends with ".deze" in any case
bool isPreviewImageName(const QString& name); // a portable image beginning with "opreview." in any case
// A name the reader accepts: a bare name, not beginning with ".", without "\", "*", "?" or "[", of
// a known kind.
bool isPackageMemberName(const QString& name);
// A name the writer accepts: a bare file name (not empty, ".", or "..").
bool isBareFileName(const QString& name);

// The value of a pack text's version line (the first line beginning "deze version:" in any
// case): everything after its first colon, trimmed. Nothing when there is no such line.
std::optional<QString> packTextVersion(const QByteArray& packText);
// The major version number in a version text ("26.1" and "Deze 27 beta" give 26 and 27).
std::optional<int> majorVersion(const QString& text);

} // namespace deze::packages
