#pragma once

#include "packages/PackageArchive.h"
#include "support/TempHome.h"
#include "support/ZipForge.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <openssl/evp.h>

#include <gtest/gtest.h>

namespace deze::packages {

inline void PrintTo(const PackageFailure& failure, std::ostream* os)
{
    *os << failure.message().toStdString();
}

namespace test {

using deze::test::ForgedEntry;
using deze::test::ForgedZip;

inline ForgedEntry entry(QByteArray name, QByteArray data = "x")
{
    return ForgedEntry { .name = std::move(name), .data = std::move(data) };
}

// The file format written out here, apart from the program's code: header, nonce, AES-256-GCM
// ciphertext under SHA-256 of the passphrase, tag. A file this makes must open, and the reverse.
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

inline QByteArray sealByHand(const QByteArray& plaintext)
{
    return sealByHand(
        plaintext, QStringLiteral("Deze-PREFS-SEAL-KEY-V1.0-9241-afd1-ec27"), QByteArray(12, '\7'));
}

// A package folder in a fresh home: packages are written under it, unpacked into fresh folders.
class PackageTest : public ::testing::Test {
protected:
    QString root() const { return home_.path(); }
    QString path(const QString& name) const { return home_.path() + u'/' + name; }

    QString forge(const std::vector<ForgedEntry>& entries, const QString& name = QStringLiteral("p.qpak"))
    {
        return deze::test::writeForgedZip(path(name), ForgedZip { entries, {} });
    }
    QString forge(const ForgedZip& zip, const QString& name = QStringLiteral("p.qpak"))
    {
        return deze::test::writeForgedZip(path(name), zip);
    }
    // A fresh destination that does not exist yet.
    QString destination() { return path(QStringLiteral("out-%1").arg(++destinations_)); }

    // Every file under the home with its bytes' size, for "nothing else changed".
    QMap<QString, qint64> tree() const
    {
        QMap<QString, qint64> files;
        QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            files.insert(it.filePath(), it.fileInfo().isDir() ? -1 : it.fileInfo().size());
        }
        return files;
    }

    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString writeFile(const QString& relative, const QByteArray& bytes) const
    {
        return home_.writeFile(relative, bytes);
    }

private:
    deze::test::TempHome home_;
    int destinations_ = 0;
};

} // namespace test
} // namespace deze::packages
