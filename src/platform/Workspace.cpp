/*
 * Holds the wording of open failures and the parts of Workspace that rest on its virtual calls.
 * The searches filter a fresh runningApplications() list, and launching by identifier goes through
 * urlForApplication to openApplication.
 */
#include "platform/Workspace.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace deze::platform {

QString describe(const OpenFailure& failure)
{
    const QString program = u"“"_s + failure.program + u"”"_s;
    switch (failure.error) {
    case OpenError::ApplicationNotFound:
        return u"There is no application at “"_s + failure.bundlePath + u"”."_s;
    case OpenError::NoCommand:
        return u"Its desktop entry names no program to run."_s;
    case OpenError::ProgramNotFound:
        return u"The program "_s + program + u" was not found."_s;
    case OpenError::ProgramNotExecutable:
        return u"The program "_s + program + u" is not executable."_s;
    case OpenError::TerminalNotFound:
        return u"It runs in a terminal, and the terminal program "_s + program + u" was not found."_s;
    // Leaves the switch for the general sentence below, which also covers a value outside the
    // enum.
    case OpenError::StartFailed:
        break;
    }
    return u"The program "_s + program + u" could not be started."_s;
}

QList<RunningApplication> Workspace::runningApplications(const QString& bundleIdentifier)
{
    QList<RunningApplication> found;
    // An empty identifier would otherwise match every application that has none.
    if (bundleIdentifier.isEmpty())
        return found;
    // No role becomes an empty string, which the loop has to skip for the same reason.
    const QString role = roleApplication(bundleIdentifier).value_or(QString());
    for (auto& app : runningApplications())
        if (app.bundleIdentifier == bundleIdentifier || (!role.isEmpty() && app.bundleIdentifier == role))
            found.append(std::move(app));
    return found;
}

std::optional<QString> Workspace::roleApplication(const QString&)
{
    return std::nullopt;
}

std::optional<RunningApplication> Workspace::frontmostApplication()
{
    for (auto& app : runningApplications())
        if (app.isActive)
            return std::move(app);
    return std::nullopt;
}

void Workspace::launchApplication(
    const QString& bundleIdentifier, const OpenConfiguration& configuration, OpenCompletion done)
{
    const auto path = urlForApplication(bundleIdentifier);
    if (!path) {
        // An unknown identifier is answered at once, before this call returns, and without
        // applicationOpenFailed. `done` may be empty, and calling an empty std::function throws.
        if (done)
            done(std::nullopt);
        return;
    }
    openApplication(*path, configuration, std::move(done));
}

QString Workspace::applicationNameAt(const QString& bundlePath)
{
    // Cuts only the last suffix, so "org.example.App.desktop" gives "org.example.App".
    return QFileInfo(bundlePath).completeBaseName();
}

std::optional<QString> Workspace::bundleIdentifierAt(const QString& bundlePath)
{
    const QFileInfo info(bundlePath);
    // The suffix is compared case-sensitively, and a file named just ".desktop" is turned down
    // because no identifier would be left.
    if (info.suffix() != QStringLiteral("desktop") || !info.isFile() || info.completeBaseName().isEmpty())
        return std::nullopt;
    return info.completeBaseName();
}

} // namespace deze::platform
