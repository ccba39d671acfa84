/*
 * Gives package tests a temporary home in which to forge archives, unpack them and compare the
 * file tree before and after. Forged archives are put together entry by entry, so a test can build
 * ones the real writer would not produce.
 */
#pragma once

#include "packages/PackageArchive.h"
#include "support/SealByHand.h"
#include "support/TempHome.h"
#include "support/ZipForge.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

namespace deze::packages {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PackageFailure; a failed comparison then prints the message.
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

using deze::test::sealByHand;

// A package folder in a fresh home: packages are written under it, unpacked into fresh folders.
class PackageTest : public ::testing::Test {
protected:
    QString root() const { return home_.path(); }
    QString path(const QString& name) const { return home_.path() + u'/' + name; }

    // Both overloads write to p.qpak by default, so a test that needs two packages at once must
    // name one.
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
            // Folders are entered as -1, so a new empty folder shows up too. Files are compared by
            // size, so a rewrite of equal length goes unnoticed.
            files.insert(it.filePath(), it.fileInfo().isDir() ? -1 : it.fileInfo().size());
        }
        return files;
    }

    static QByteArray read(const QString& file)
    {
        QFile f(file);
        // A file that cannot be opened reads as empty, just like an empty one.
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
