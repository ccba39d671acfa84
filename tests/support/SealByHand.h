#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <openssl/evp.h>

namespace deze::test {

// The sealed settings format written out apart from the program's code, which screens what it
// seals: header, nonce, AES-256-GCM ciphertext under SHA-256 of the passphrase, tag. A file this
// makes must open, and the reverse; hostile lists are sealed as they are.
inline QByteArray sealByHand(const QByteArray& plaintext, const QString& phrase, const QByteArray& nonce)
{
    const QByteArray key = QCryptographicHash::hash(phrase.toUtf8(), QCryptographicHash::Sha256);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    QByteArray cipher(plaintext.size() + 16, '\0');
    int n = 0;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* iv = reinterpret_cast<const unsigned char*>(nonce.constData());
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    EVP_EncryptInit_ex(context, EVP_aes_256_gcm(), nullptr, k, iv);
    EVP_EncryptUpdate(context, out, &n, reinterpret_cast<const unsigned char*>(plaintext.constData()),
        int(plaintext.size()));
    EVP_EncryptFinal_ex(context, out + n, &n);
    EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, 16, out + plaintext.size());
    EVP_CIPHER_CTX_free(context);
    return "DEZE-PREFS-1\n" + nonce + cipher;
}

// Under the built-in passphrase, with a fixed nonce.
inline QByteArray sealByHand(const QByteArray& plaintext)
{
    return sealByHand(
        plaintext, QStringLiteral("Deze-PREFS-SEAL-KEY-V1.0-9241-afd1-ec27"), QByteArray(12, '\7'));
}

} // namespace deze::test
