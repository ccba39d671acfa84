#include "tracking/accessibility/AlternateIdentifiers.h"

#include "model/AppModel.h"
#include "platform/Workspace.h"
#include "tracking/accessibility/AccessibilityAccess.h"

#include <QCollator>
#include <QSet>

#include <algorithm>

namespace deze::tracking {

namespace {

// The detections in their order: a Chromium browser before Java, Java before Qt.
QString frameworkReason(const platform::ApplicationRuntimes& runtimes)
{
    if (runtimes.chromiumBrowser)
        return QStringLiteral("Chromium browser");
    if (runtimes.java)
        return QStringLiteral("Java");
    if (runtimes.qt)
        return QStringLiteral("Qt");
    return {};
}

QString embeddedWebReason(const platform::ApplicationRuntimes& runtimes)
{
    if (runtimes.electron)
        return QStringLiteral("Electron");
    if (runtimes.chromiumEmbedded)
        return QStringLiteral("Chromium Embedded");
    return {};
}

} // namespace

AlternateIdentifiers::AlternateIdentifiers(AppModel& model, platform::Workspace& workspace)
    : model_(model), workspace_(workspace)
{ }

bool AlternateIdentifiers::usesAlternateAXIdentifiers(const std::optional<QString>& bundleIdentifier)
{
    return bundleIdentifier && usesAlternate(*bundleIdentifier, nullptr);
}

bool AlternateIdentifiers::usesAlternateAXIdentifiers(const platform::RunningApplication& scanned)
{
    return usesAlternate(scanned.bundleIdentifier, &scanned);
}

bool AlternateIdentifiers::usesAlternate(const QString& bundleIdentifier, const platform::RunningApplication* scanned)
{
    if (!model_.useAlternateAXIdentifiers() || bundleIdentifier.isEmpty())
        return false;
    if (model_.alternateAXIdentifiersForAllApps())
        return true;
    if (model_.alternateAXIdentifiersForEmbeddedWebApps() && isEmbeddedWebApplication(bundleIdentifier, scanned))
        return true;
    if (model_.alternateAXIdentifiersForOtherFrameworkApps()
        && otherFrameworkIdentifierReason(bundleIdentifier, scanned))
        return true;
    return model_.alternateAXIdentifierApps().contains(bundleIdentifier);
}

std::optional<platform::ApplicationRuntimes> AlternateIdentifiers::runtimesOf(
    const QString& bundleIdentifier, const platform::RunningApplication* scanned)
{
    if (scanned)
        return workspace_.applicationRuntimes(*scanned);
    for (const auto& app : workspace_.runningApplications(bundleIdentifier))
        if (auto runtimes = workspace_.applicationRuntimes(app))
            return runtimes;
    return std::nullopt;
}

bool AlternateIdentifiers::isEmbeddedWebApplication(const QString& bundleIdentifier)
{
    return isEmbeddedWebApplication(bundleIdentifier, nullptr);
}

bool AlternateIdentifiers::isEmbeddedWebApplication(
    const QString& bundleIdentifier, const platform::RunningApplication* scanned)
{
    if (const auto it = embeddedWebApplicationCache_.constFind(bundleIdentifier);
        it != embeddedWebApplicationCache_.cend())
        return *it;
    const auto runtimes = runtimesOf(bundleIdentifier, scanned);
    if (!runtimes)
        return false;
    const bool embedded = !embeddedWebReason(*runtimes).isEmpty();
    embeddedWebApplicationCache_.insert(bundleIdentifier, embedded);
    return embedded;
}

std::optional<QString> AlternateIdentifiers::otherFrameworkIdentifierReason(const QString& bundleIdentifier)
{
    return otherFrameworkIdentifierReason(bundleIdentifier, nullptr);
}

std::optional<QString> AlternateIdentifiers::otherFrameworkIdentifierReason(
    const QString& bundleIdentifier, const platform::RunningApplication* scanned)
{
    auto reason = otherFrameworkReasonCache_.constFind(bundleIdentifier);
    if (reason == otherFrameworkReasonCache_.cend()) {
        const auto runtimes = runtimesOf(bundleIdentifier, scanned);
        if (!runtimes)
            return std::nullopt;
        reason = otherFrameworkReasonCache_.insert(bundleIdentifier, frameworkReason(*runtimes));
    }
    if (reason->isEmpty())
        return std::nullopt;
    return *reason;
}

QList<AlternateAXIdentifierCandidate> AlternateIdentifiers::alternateAXIdentifierCandidates()
{
    QList<AlternateAXIdentifierCandidate> candidates;
    QSet<QString> seen;
    const auto ownPid = workspace_.ownPid();
    for (const auto& app : workspace_.runningApplications()) {
        if (app.activationPolicy != platform::ActivationPolicy::Regular || app.pid == ownPid
            || app.isTerminated || app.bundleIdentifier.isEmpty())
            continue;
        if (model_.alternateAXIdentifierApps().contains(app.bundleIdentifier)
            || seen.contains(app.bundleIdentifier))
            continue;
        seen.insert(app.bundleIdentifier);
        QStringList reasons;
        if (const auto runtimes = workspace_.applicationRuntimes(app))
            if (const QString embedded = embeddedWebReason(*runtimes); !embedded.isEmpty())
                reasons.append(embedded);
        if (reasons.isEmpty())
            if (const auto other = otherFrameworkIdentifierReason(app.bundleIdentifier))
                reasons.append(*other);
        if (model_.accessibilityTrusted() && access_) {
            const auto answer = access_->copyAXWindowsWithinBusyLimit(app.pid);
            for (const auto& window : answer.windows.value_or(platform::AXElementList {})) {
                if (!access_->windowTitleAndIdentityKey(window, false).first
                    && access_->isStandardSizedWindow(window)) {
                    reasons.append(QStringLiteral("Untitled window"));
                    break;
                }
            }
        }
        if (reasons.isEmpty())
            continue;
        candidates.append(
            { app.bundleIdentifier, app.localizedName.isEmpty() ? app.bundleIdentifier : app.localizedName,
                reasons.join(QStringLiteral(", ")) });
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(candidates.begin(), candidates.end(),
        [&](const auto& a, const auto& b) { return collator.compare(a.name, b.name) < 0; });
    return candidates;
}

} // namespace deze::tracking
