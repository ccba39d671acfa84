/*
 * Starts shell text through pkexec, without waiting for it to end.
 */
#include "startmenu/scripts/AdministratorRun.h"

#include "platform/Processes.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::startmenu {

bool runAsAdministrator(
    platform::Processes& processes, const QString& home, bool isAppleScript, const QString& text)
{
    if (isAppleScript)
        return false;
    // "deze-admin" fills $0, so the folder is $1 and the text $2. The && keeps the text from
    // running if the folder cannot be entered, and -- lets a folder name begin with a hyphen.
    return processes.startDetached(u"pkexec"_s,
        { u"/bin/sh"_s, u"-c"_s, u"cd -- \"$1\" && exec /bin/sh -c \"$2\""_s, u"deze-admin"_s, home, text });
}

} // namespace deze::startmenu
