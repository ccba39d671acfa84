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

} // namespace deze::platform
