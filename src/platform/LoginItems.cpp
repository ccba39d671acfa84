/*
 * Gives each login item error the English sentence that can be shown for it.
 */
#include "platform/LoginItems.h"

namespace deze::platform {

QString message(LoginItemError error)
{
    switch (error) {
    case LoginItemError::NotAvailable:
        return QStringLiteral("This desktop cannot start programs at login.");
    case LoginItemError::NoExecutable:
        return QStringLiteral("Deze cannot find its own executable.");
    case LoginItemError::NotOurs:
        return QStringLiteral("A login entry of the same name belongs to someone else; it was left alone.");
    case LoginItemError::WriteFailed:
        return QStringLiteral("The login entry could not be written.");
    case LoginItemError::RemoveFailed:
        return QStringLiteral("The login entry could not be removed.");
    }
    // The switch has no default, so compilers can warn about a forgotten enumerator; a value
    // outside the enum yields a null string.
    return {};
}

} // namespace deze::platform
