#include "platform/Workspace.h"

namespace deze::platform {

QList<RunningApplication> Workspace::runningApplications(const QString& bundleIdentifier)
{
    QList<RunningApplication> found;
    if (bundleIdentifier.isEmpty())
        return found;
    for (auto& app : runningApplications())
        if (app.bundleIdentifier == bundleIdentifier)
            found.append(std::move(app));
    return found;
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

} // namespace deze::platform
