#pragma once

// Reads every file of a ZIP archive into memory, for archives that are read whole and never
// unpacked (the Quickly Launch and Favorites export). Nothing is written anywhere.

#include "packages/PackageArchive.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <expected>

namespace deze::packages {

struct ArchiveMember {
    QString name; // as stored, folders included
    QByteArray bytes;
};

// The archive's files in listing order; folder entries are left out. Refused (InvalidEntries)
// when an entry is a symbolic link or another non-file, is encrypted or of an unknown method,
// has an absolute name, a "\" or a ".." part; EntryCount past 512 entries; TooLarge past 25 MiB
// for a member or 100 MiB in all, counted while reading, so a listing that lies is stopped;
// NotAPackage for a file that is no regular file or is larger than 64 MiB; ArchiveFailed for
// anything libzip cannot read.
std::expected<QList<ArchiveMember>, PackageFailure> readArchiveMembers(const QString& archive);

} // namespace deze::packages
