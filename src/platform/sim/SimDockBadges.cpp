/*
 * Finds the simulated Dock's accessibility root and turns bundle URLs into bundle identifiers,
 * both from tables that SimDesktop owns.
 */
#include "platform/sim/SimDockBadges.h"

#include "platform/sim/SimDesktop.h"

namespace deze::sim {

std::optional<platform::DockBadges::Tree> SimDockBadges::dockTree()
{
    // Found without the workspace's list, whose reads tests count as the refresh's own.
    for (const auto pid : desktop_.launchOrder_)
        if (const auto* app = desktop_.application(pid);
            app && app->bundleIdentifier == QLatin1String("com.apple.dock")) {
            auto& ax = desktop_.accessibility();
            return Tree { &ax, ax.applicationElement(pid) };
        }
    return std::nullopt;
}

std::optional<QString> SimDockBadges::applicationBundleIdentifier(const QUrl& bundle)
{
    if (!bundle.isLocalFile())
        return std::nullopt;
    const auto path = bundle.toLocalFile();
    QString identifier;
    // The installed table wins. Running applications are searched only when the path is no key in
    // it, so an installed entry with an empty identifier ends in nullopt even if a running
    // application has the same path.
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
