#include "platform/Workspace.h"

#include <QFileInfo>

namespace deze::platform {

QList<RunningApplication> Workspace::runningApplications(const QString& bundleIdentifier)
{
    QList<RunningApplication> found;
    if (bundleIdentifier.isEmpty())
        return found;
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
        if (done)
            done(std::nullopt);
        return;
    }
    openApplication(*path, configuration, std::move(done));
}

std::optional<QString> Workspace::bundleIdentifierAt(const QString& bundlePath)
{
    const QFileInfo info(bundlePath);
    if (info.suffix() != QStringLiteral("desktop") || !info.isFile() || info.completeBaseName().isEmpty())
        return std::nullopt;
    return info.completeBaseName();
}

} // namespace deze::platform
