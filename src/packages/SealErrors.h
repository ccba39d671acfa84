#pragma once

#include <QString>

namespace deze::packages {

// The settings-transfer errors, in their fixed order; each one's message is what the user sees.
enum class TransferError {
    PreferencesFileMissing,
    InvalidArchive,
    InvalidPreferences,
};

QString message(TransferError error);

// The cipher's own failures, apart from the transfer errors.
enum class CipherError {
    BoxTooShort, // fewer bytes than a nonce and a tag
    AuthenticationFailed, // wrong key, or the file was altered or cut
    CipherFailed, // the cipher library refused to run
};

QString message(CipherError error);

} // namespace deze::packages
