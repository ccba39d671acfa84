/*
 * Keeps the administrator ticks in the defaults, reading them again on each call instead of
 * holding a copy, and starts a ticked command's text through pkexec as a detached process.
 */
#include "startmenu/commands/CommandAdministrator.h"

#include "platform/Defaults.h"
#include "platform/Processes.h"
#include "startmenu/StartMenuLog.h"
#include "startmenu/commands/CustomCommandKeys.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {
// Lookups and writes must share this form: QUuid prints lower case and the list lookup is
// case-sensitive, so an id stored in another form would not be found.
QString upper(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}
} // namespace

CommandAdministrator::CommandAdministrator(
    platform::DefaultsDomain& defaults, platform::Processes& processes, QString home, QString pkexec)
    : defaults_(defaults), processes_(processes), home_(std::move(home)), pkexec_(std::move(pkexec))
{ }

bool CommandAdministrator::isAdminCommand(const QUuid& id) const
{
    return defaults_.stringArrayValue(commandkeys::adminIDs).value_or(QStringList()).contains(upper(id));
}

void CommandAdministrator::setAdminCommand(bool admin, const QUuid& id)
{
    const QStringList stored = defaults_.stringArrayValue(commandkeys::adminIDs).value_or(QStringList());
    QSet<QString> ids(stored.cbegin(), stored.cend());
    if (admin)
        ids.insert(upper(id));
    else
        ids.remove(upper(id));
    // The set drops duplicates but has no fixed order, so the ids are sorted before they are
    // stored.
    QStringList sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end());
    (void)defaults_.setValue(commandkeys::adminIDs, sorted);
}

// "deze-admin" fills $0, which makes the home folder $1 and the text $2. The "--" keeps a folder
// name that begins with a dash from being read as an option, and "&&" keeps the text from running
// when the folder cannot be entered.
QStringList CommandAdministrator::administratorArguments(const QString& home, const QString& text)
{
    // The home folder and the text arrive as positional parameters: nothing in them is parsed
    // by this outer shell.
    return { u"/bin/sh"_s, u"-c"_s, u"cd -- \"$1\" && exec /bin/sh -c \"$2\""_s, u"deze-admin"_s, home,
        text };
}

void CommandAdministrator::runAsAdministrator(bool isAppleScript, const QString& text)
{
    if (isAppleScript) {
        qCInfo(lcStartMenu) << "an administrator script for other applications has no runner here";
        return;
    }
    if (!processes_.startDetached(pkexec_, administratorArguments(home_, text)))
        qCInfo(lcStartMenu) << "the administrator run could not be started";
}

} // namespace deze::startmenu
