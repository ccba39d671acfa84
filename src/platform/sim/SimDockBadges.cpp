#include "platform/sim/SimDockBadges.h"

#include "platform/sim/SimDesktop.h"

namespace deze::sim {

std::optional<platform::DockBadges::Tree> SimDockBadges::dockTree()
{
    const auto docks = desktop_.workspace().runningApplications(QStringLiteral("com.apple.dock"));
    if (docks.isEmpty())
        return std::nullopt;
    auto& ax = desktop_.accessibility();
    return Tree { &ax, ax.applicationElement(docks.first().pid) };
}

std::optional<QString> SimDockBadges::applicationBundleIdentifier(const QUrl& bundle)
{
    if (!bundle.isLocalFile())
        return std::nullopt;
    const auto path = bundle.toLocalFile();
    QString identifier;
    if (auto it = desktop_.installed_.find(path); it != desktop_.installed_.end())
        identifier = it->second.bundleIdentifier;
    else
        for (const auto& [pid, app] : desktop_.apps_)
            if (app.bundlePath == path) {
                identifier = app.bundleIdentifier;
                break;
            }
    if (identifier.isEmpty())
        return std::nullopt;
    return identifier;
}

} // namespace deze::sim
