/*
 * Turns each transfer and cipher error into its fixed English sentence. The switches have no
 * default branch, so a compiler that checks enumerations can point out a value added without a
 * text.
 */
#include "packages/SealErrors.h"

namespace deze::packages {

QString message(TransferError error)
{
    switch (error) {
    case TransferError::PreferencesFileMissing:
        return QStringLiteral("The Deze preferences plist could not be found on disk.");
    case TransferError::InvalidArchive:
        return QStringLiteral("This is not a valid Deze settings file, or it could not be decrypted.");
    case TransferError::InvalidPreferences:
        return QStringLiteral("The decrypted file is not a valid Deze preferences plist.");
    }
    // Reached only by a number outside the enumeration, which gets an empty text.
    return {};
}

QString message(CipherError error)
{
    switch (error) {
    case CipherError::BoxTooShort:
        return QStringLiteral("The sealed data is too short to hold a nonce and a tag.");
    case CipherError::AuthenticationFailed:
        return QStringLiteral("The sealed data could not be authenticated.");
    case CipherError::CipherFailed:
        return QStringLiteral("The cipher could not be run.");
    }
    return {};
}

} // namespace deze::packages
