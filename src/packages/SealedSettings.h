#pragma once

// The sealed settings file (".deze", and the package member "deze_preset.deze"): the header
// "DEZE-PREFS-1\n", a fresh 12-byte nonce, the AES-256-GCM ciphertext of an XML property list
// of settings, and the 16-byte tag. The key is the SHA-256 digest of the passphrase, computed for
// each seal and open and never kept. Every seal screens the settings first, so no sealed file
// holds local paths or personal data whatever its caller handed in.

#include "packages/PackageArchive.h"
#include "packages/SealPassphrase.h"

#include <QByteArray>
#include <QVariantMap>

#include <expected>

namespace deze::shell {
class Alerts;
}

namespace deze::packages::SealedSettings {

// The 13 header bytes.
const QByteArray& magic();

// Seals a settings property list (any format; its root a dictionary of settings).
std::expected<QByteArray, PackageFailure> seal(const QByteArray& plist, const SealPassphrase& passphrase);
std::expected<QByteArray, PackageFailure> seal(const QVariantMap& settings, const SealPassphrase& passphrase);

// The plaintext property list of a sealed file, checked to be a settings dictionary. A plain
// property list is refused.
std::expected<QByteArray, PackageFailure> open(const QByteArray& sealed, const SealPassphrase& passphrase);
// The same, parsed.
std::expected<QVariantMap, PackageFailure> openSettings(
    const QByteArray& sealed, const SealPassphrase& passphrase);
// Both at once, from one parse: a large preset costs its reading once, and a sealed file handed
// over whole is let go before the parse.
struct OpenedSettings {
    QByteArray plain;
    QVariantMap settings;
};
std::expected<OpenedSettings, PackageFailure> openWhole(QByteArray sealed, const SealPassphrase& passphrase);

// The same bytes when the screening leaves the settings as they are, else the screened settings
// sealed anew.
std::expected<QByteArray, PackageFailure> resealScreened(
    const QByteArray& sealed, const SealPassphrase& passphrase);

} // namespace deze::packages::SealedSettings

namespace deze::packages {

// The one alert that shows a failed settings transfer: "Settings Transfer Failed" with the
// failure's message and an OK button.
void reportTransferFailure(const PackageFailure& failure, shell::Alerts& alerts);

} // namespace deze::packages
