#pragma once

#include "platform/Workspace.h"
#include "tracking/accessibility/WindowCache.h"

#include <QHash>
#include <QString>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::tracking {

class AccessibilityAccess;

// Which applications name their windows by window-server number instead of the Accessibility
// identity, and which running applications the settings page can propose for it.
class AlternateIdentifiers {
public:
    AlternateIdentifiers(AppModel& model, platform::Workspace& workspace);
    void setAccess(AccessibilityAccess* access) { access_ = access; }

    bool usesAlternateAXIdentifiers(const std::optional<QString>& bundleIdentifier);
    // The same for the copy being scanned: it is looked at itself, so a scan of every application
    // does not search the running ones for each.
    bool usesAlternateAXIdentifiers(const platform::RunningApplication& scanned);
    bool isEmbeddedWebApplication(const QString& bundleIdentifier);
    std::optional<QString> otherFrameworkIdentifierReason(const QString& bundleIdentifier);
    QList<AlternateAXIdentifierCandidate> alternateAXIdentifierCandidates();

private:
    bool usesAlternate(const QString& bundleIdentifier, const platform::RunningApplication* scanned);
    bool isEmbeddedWebApplication(const QString& bundleIdentifier, const platform::RunningApplication* scanned);
    std::optional<QString> otherFrameworkIdentifierReason(
        const QString& bundleIdentifier, const platform::RunningApplication* scanned);
    // What the scanned copy, or else the first running copy that can be looked at, is built on;
    // nothing when none can.
    std::optional<platform::ApplicationRuntimes> runtimesOf(
        const QString& bundleIdentifier, const platform::RunningApplication* scanned);

    AppModel& model_;
    platform::Workspace& workspace_;
    AccessibilityAccess* access_ = nullptr;
    // Kept for the whole run: an application's frameworks do not change under it often enough
    // to look again on every scan.
    QHash<QString, bool> embeddedWebApplicationCache_;
    QHash<QString, QString> otherFrameworkReasonCache_;
};

} // namespace deze::tracking
