/*
 * Turns a settings dictionary into an encrypted, authenticated file and back, with AES-256-GCM
 * from an OpenSSL library loaded at run time. Sealing screens the settings, writes them as a
 * property list and encrypts that. Opening checks the header, decrypts, parses, and hands out a
 * result once all three have succeeded. A sealed file holds the header, the nonce, the cipher text
 * and the tag, in that order. The key is derived from the passphrase again for each encryption or
 * decryption and is wiped afterwards.
 */
#include "packages/SealedSettings.h"

#include "packages/PortableScreening.h"
#include "platform/PropertyList.h"
#include "platform/SharedLibrary.h"
#include "platform/SystemLibraries.h"
#include "shell/Alerts.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

namespace deze::packages::SealedSettings {

using namespace Qt::Literals::StringLiterals;

namespace {

// The nonce and tag lengths are part of the file layout; changing either makes existing sealed
// files unreadable.
constexpr int nonceBytes = 12;
constexpr int tagBytes = 16;
// AES-256 takes 32 bytes, just what SHA-256 yields, so the digest serves as the key unchanged.
constexpr int keyBytes = 32;

// clang-format off
#define DEZE_CRYPTO_CALLS(X) \
    X(EVP_CIPHER_CTX_ctrl)   \
    X(EVP_CIPHER_CTX_free)   \
    X(EVP_CIPHER_CTX_new)    \
    X(EVP_DecryptFinal_ex)   \
    X(EVP_DecryptInit_ex)    \
    X(EVP_DecryptUpdate)     \
    X(EVP_Digest)            \
    X(EVP_EncryptFinal_ex)   \
    X(EVP_EncryptInit_ex)    \
    X(EVP_EncryptUpdate)     \
    X(EVP_aes_256_gcm)       \
    X(EVP_sha256)            \
    X(OPENSSL_cleanse)       \
    X(RAND_bytes)
// clang-format on
DEZE_LIBRARY_CALLS(Crypto, DEZE_CRYPTO_CALLS);
// Loaded with the first sealed settings.
DEZE_LIBRARY_LOADER(Crypto, crypto, platform::systemLibrary::crypto, DEZE_CRYPTO_CALLS)

// The key, wiped when it goes out of scope.
class Key {
public:
    // Digests the passphrase's UTF-8 bytes. A constructor cannot return the failure, so callers
    // must test ok() before they use data().
    Key(const Crypto& lib, const SealPassphrase& passphrase) : lib_(lib)
    {
        const QByteArray text = passphrase.text().toUtf8();
        unsigned int length = 0;
        ok_ = lib.EVP_Digest(text.constData(), std::size_t(text.size()), bytes_.data(), &length,
                  lib.EVP_sha256(), nullptr)
                == 1
            && length == keyBytes;
    }
    // A plain memset on memory about to die may be optimized away; OPENSSL_cleanse is made not to
    // be.
    ~Key() { lib_.OPENSSL_cleanse(bytes_.data(), bytes_.size()); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    bool ok() const { return ok_; }
    const unsigned char* data() const { return bytes_.data(); }

private:
    const Crypto& lib_;
    std::array<unsigned char, keyBytes> bytes_ {};
    bool ok_ = false;
};

struct ContextFree {
    // unique_ptr calls this for a non-null context alone, and such a context came from the loaded
    // library, so the library pointer is not tested again.
    void operator()(EVP_CIPHER_CTX* context) const { crypto()->EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

const unsigned char* bytes(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}
unsigned char* bytes(QByteArray& b)
{
    return reinterpret_cast<unsigned char*>(b.data());
}

std::expected<QByteArray, PackageFailure> encrypt(
    const QByteArray& plaintext, const SealPassphrase& passphrase)
{
    const Crypto* lib = crypto();
    if (!lib)
        return std::unexpected(CipherError::CipherFailed);
    const Key key(*lib, passphrase);
    QByteArray out = magic();
    // With the 13-byte header and 100 bytes of plain text this makes 141 bytes: nonce at 13,
    // cipher text at 25, tag at 125.
    out.resize(magic().size() + nonceBytes + plaintext.size() + tagBytes);
    // Taken after the resize, which can move the buffer; `out` must not change size while these
    // pointers are in use.
    unsigned char* nonce = bytes(out) + magic().size();
    unsigned char* cipher = nonce + nonceBytes;
    Context context(lib->EVP_CIPHER_CTX_new());
    int written = 0;
    int finalWritten = 0;
    // The order matters and the first failure stops the chain. The nonce is drawn fresh for each
    // seal, because GCM breaks down when one repeats under the same key. The cipher is chosen
    // first, then the nonce length, and only then do key and nonce go in. GCM output is as long as
    // its input, which the length check confirms, and the tag can be read only after the final
    // call.
    if (!key.ok() || !context || lib->RAND_bytes(nonce, nonceBytes) != 1
        || lib->EVP_EncryptInit_ex(context.get(), lib->EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || lib->EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, nonceBytes, nullptr) != 1
        || lib->EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce) != 1
        || lib->EVP_EncryptUpdate(context.get(), cipher, &written, bytes(plaintext), int(plaintext.size()))
            != 1
        || lib->EVP_EncryptFinal_ex(context.get(), cipher + written, &finalWritten) != 1
        || written + finalWritten != plaintext.size()
        || lib->EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagBytes, cipher + plaintext.size())
            != 1)
        return std::unexpected(CipherError::CipherFailed);
    return out;
}

std::expected<QByteArray, PackageFailure> decrypt(const QByteArray& box, const SealPassphrase& passphrase)
{
    // 28 bytes is the least: a box of just nonce and tag passes with an empty cipher text, while
    // 27 bytes is refused.
    if (box.size() < nonceBytes + tagBytes)
        return std::unexpected(CipherError::BoxTooShort);
    const Crypto* lib = crypto();
    if (!lib)
        return std::unexpected(CipherError::CipherFailed);
    const Key key(*lib, passphrase);
    // A box of 128 bytes has its nonce at 0, 100 bytes of cipher text from 12 and its tag from
    // 112.
    const qsizetype length = box.size() - nonceBytes - tagBytes;
    const unsigned char* nonce = bytes(box);
    const unsigned char* cipher = nonce + nonceBytes;
    // A copy of its own, since the call that sets the tag takes a writable pointer and `box` is
    // const.
    QByteArray tag = box.right(tagBytes);
    QByteArray plain(length, Qt::Uninitialized);
    Context context(lib->EVP_CIPHER_CTX_new());
    int written = 0;
    if (!key.ok() || !context
        || lib->EVP_DecryptInit_ex(context.get(), lib->EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || lib->EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, nonceBytes, nullptr) != 1
        || lib->EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce) != 1
        || lib->EVP_DecryptUpdate(context.get(), bytes(plain), &written, cipher, int(length)) != 1
        || lib->EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagBytes, bytes(tag)) != 1)
        return std::unexpected(CipherError::CipherFailed);
    int finalWritten = 0;
    // Until this call has checked the tag, the bytes in `plain` are unverified and must not leave
    // the function; on a mismatch they are wiped. A wrong passphrase ends here too, as does a
    // changed or shortened cipher text.
    if (lib->EVP_DecryptFinal_ex(context.get(), bytes(plain) + written, &finalWritten) != 1) {
        lib->OPENSSL_cleanse(plain.data(), std::size_t(plain.size()));
        return std::unexpected(CipherError::AuthenticationFailed);
    }
    return plain;
}

// A settings dictionary, or why the value is none.
std::expected<QVariantMap, PackageFailure> settingsOf(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap || nestsDeeperThan(value))
        return std::unexpected(TransferError::InvalidPreferences);
    return value.toMap();
}

// Keeps the parser's own reason in the failure, whereas openWhole answers a parse error with the
// general InvalidPreferences.
std::expected<QVariant, PackageFailure> parsed(const QByteArray& plist)
{
    auto value = platform::PropertyList::parse(plist);
    if (!value)
        return std::unexpected(
            PackageFailure::system(u"The property list could not be read: "_s + value.error()));
    return *value;
}

} // namespace

// Sealing writes this header and opening demands it byte for byte, so a changed text would shut
// out existing files.
const QByteArray& magic()
{
    static const QByteArray header("DEZE-PREFS-1\n");
    return header;
}

std::expected<QByteArray, PackageFailure> seal(const QVariantMap& settings, const SealPassphrase& passphrase)
{
    // Checked ahead of screening and writing, so neither is handed a value that nests too deep.
    if (nestsDeeperThan(settings))
        return std::unexpected(TransferError::InvalidPreferences);
    const auto xml = platform::PropertyList::serialize(portableSettings(settings));
    if (!xml)
        return std::unexpected(
            PackageFailure::system(u"The property list could not be written: "_s + xml.error()));
    return encrypt(*xml, passphrase);
}

// The given bytes are not sealed as they stand: they are parsed, screened and written anew, so
// layout and dropped keys can differ from the input.
std::expected<QByteArray, PackageFailure> seal(const QByteArray& plist, const SealPassphrase& passphrase)
{
    const auto value = parsed(plist);
    if (!value)
        return std::unexpected(value.error());
    const auto settings = settingsOf(*value);
    if (!settings)
        return std::unexpected(settings.error());
    return seal(*settings, passphrase);
}

std::expected<OpenedSettings, PackageFailure> openWhole(QByteArray sealed, const SealPassphrase& passphrase)
{
    // The header alone, 13 bytes, is refused here. One byte more gets through to decrypt, which
    // then reports the box as too short.
    if (sealed.size() <= magic().size() || !sealed.startsWith(magic()))
        return std::unexpected(TransferError::InvalidArchive);
    // fromRawData borrows the bytes without copying them, so `sealed` has to stay alive until
    // decrypt returns. The plain text has its own memory, which is why `sealed` can be dropped
    // right after.
    auto plain = decrypt(
        QByteArray::fromRawData(sealed.constData() + magic().size(), sealed.size() - magic().size()),
        passphrase);
    // A caller that handed its only copy no longer holds it while the plain text is parsed.
    sealed = QByteArray();
    if (!plain)
        return std::unexpected(plain.error());
    const auto value = platform::PropertyList::parse(*plain);
    if (!value)
        return std::unexpected(TransferError::InvalidPreferences);
    auto settings = settingsOf(*value);
    if (!settings)
        return std::unexpected(TransferError::InvalidPreferences);
    return OpenedSettings { std::move(*plain), std::move(*settings) };
}

// Returns the decrypted property list byte for byte. It has been parsed as a check, but its keys
// are not screened; the same holds for openSettings.
std::expected<QByteArray, PackageFailure> open(const QByteArray& sealed, const SealPassphrase& passphrase)
{
    auto opened = openWhole(sealed, passphrase);
    if (!opened)
        return std::unexpected(opened.error());
    return std::move(opened->plain);
}

std::expected<QVariantMap, PackageFailure> openSettings(
    const QByteArray& sealed, const SealPassphrase& passphrase)
{
    auto opened = openWhole(sealed, passphrase);
    if (!opened)
        return std::unexpected(opened.error());
    return std::move(opened->settings);
}

std::expected<QByteArray, PackageFailure> resealScreened(
    const QByteArray& sealed, const SealPassphrase& passphrase)
{
    const auto settings = openSettings(sealed, passphrase);
    if (!settings)
        return std::unexpected(settings.error());
    // When screening changes nothing, the caller gets the same sealed bytes back. Otherwise the
    // settings are sealed again under a new nonce; they can be passed unscreened because seal
    // screens them itself.
    if (portableSettings(*settings) == *settings)
        return sealed;
    return seal(*settings, passphrase);
}

} // namespace deze::packages::SealedSettings

namespace deze::packages {

// Shows the failure's own text; with a single button there is no answer to evaluate.
void reportTransferFailure(const PackageFailure& failure, shell::Alerts& alerts)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = QStringLiteral("Settings Transfer Failed");
    alert.informativeText = failure.message();
    alert.buttons = { QStringLiteral("OK") };
    alerts.presentTaskbarAlert(alert);
}

} // namespace deze::packages
