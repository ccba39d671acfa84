#include "startmenu/scripts/LocalScripts.h"

#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Processes.h"
#include "platform/Scripting.h"
#include "platform/SystemInfo.h"
#include "platform/Workspace.h"
#include "startmenu/commands/CommandAdministrator.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::startmenu {

LocalScripts::LocalScripts(platform::Platform& platform, QString shell)
    : platform_(platform), shell_(std::move(shell))
{ }

QString LocalScripts::scriptsFolder() const
{
    return platform_.paths.applicationSupport() + u"/Scripts"_s;
}

QString LocalScripts::baseName(const QString& name)
{
    static const QRegularExpression separators(u"[/:\\\\]"_s);
    return QString(name).replace(separators, u"-"_s).trimmed();
}

std::expected<QString, QString> LocalScripts::saveLocalScript(const DezeLocalScript& script)
{
    const QString folder = scriptsFolder();
    if (!QDir().mkpath(folder))
        return std::unexpected(u"The folder “%1” could not be created."_s.arg(folder));
    // Written whole beside its place, then linked in under the first free name: a link never
    // replaces a file, so two saves can never write over each other or over the user's file.
    QTemporaryFile draft(folder + u"/.draft-XXXXXX"_s);
    if (!draft.open())
        return std::unexpected(draft.errorString());
    const QByteArray bytes = script.toJson();
    if (draft.write(bytes) != bytes.size() || !draft.flush() || ::fsync(draft.handle()) != 0)
        return std::unexpected(draft.errorString());
    const QString base = baseName(script.name);
    const QByteArray from = QFile::encodeName(draft.fileName());
    for (int counter = 1;; ++counter) {
        const QString path = folder + u'/' + base
            + (counter == 1 ? QString() : u' ' + QString::number(counter)) + u".dezescript"_s;
        if (::link(from.constData(), QFile::encodeName(path).constData()) == 0)
            return path;
        if (errno != EEXIST)
            return std::unexpected(QString::fromLocal8Bit(std::strerror(errno)));
    }
}

void LocalScripts::runLocalScript(const QString& path)
{
    QFile file(path);
    std::expected<DezeLocalScript, QString> script = std::unexpected(QString());
    if (file.open(QIODevice::ReadOnly))
        script = DezeLocalScript::fromJson(file.readAll());
    if (!script) {
        platform_.workspace.openFiles({ path });
        return;
    }
    const QString home = platform_.paths.home();
    if (script->admin) {
        // Scripts for other applications have no privileged runner here.
        if (!script->isAppleScript())
            (void)platform_.processes.startDetached(
                u"pkexec"_s, CommandAdministrator::administratorArguments(home, script->source));
        return;
    }
    if (script->isAppleScript()) {
        // Its result and any error are dropped.
        platform_.scripting.run(platform::Script { .target = {}, .text = script->source, .values = {} });
        return;
    }
    // A login shell, so that the user's profile sets up the environment.
    platform_.processes.startDetached(shell_, { u"-lc"_s, script->source }, home);
}

bool LocalScripts::macCommands() const
{
    return platform_.systemInfo.hasFeature(platform::DesktopFeature::MacCommands);
}

} // namespace deze::startmenu
