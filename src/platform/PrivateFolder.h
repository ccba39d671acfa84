#pragma once

#include <QString>

#include <expected>

namespace deze::platform {

enum class PrivateFolderError {
    CannotCreate,
    NotAFolder, // a file or a symbolic link sits at the path
    NotOurs, // owned by another user
    CannotRestrict, // its mode could not be set to 0700
};

QString message(PrivateFolderError error);

// Makes sure `path` is a real folder (not a link) owned by this user with mode 0700, creating it
// (and missing parents) when absent. A folder of ours with wider permissions is narrowed.
std::expected<void, PrivateFolderError> ensurePrivateFolder(const QString& path);

// Makes a new folder at `path` with mode 0700 from its first moment; fails when anything is there.
std::expected<void, PrivateFolderError> createPrivateFolder(const QString& path);

// Whether `path` is a real folder (not a link) owned by user `userId` with mode 0700.
bool isPrivateFolder(const QString& path, unsigned userId);

// The program's own folder inside the shared temporary folder `temporary`: "deze-" and this
// user's number, so that users of one machine never meet there. Made by ensurePrivateFolder.
QString privateTemporaryFolder(const QString& temporary);

} // namespace deze::platform
