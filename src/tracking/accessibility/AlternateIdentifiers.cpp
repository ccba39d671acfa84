/*
 * Decides per bundle identifier whether windows are keyed by window number, from the user's
 * settings and the runtimes an application is built on. Each runtime lookup that succeeds is
 * remembered by bundle identifier, so later questions need no new look at the process. The
 * candidate list uses the same detections and adds a look at the windows, for which setAccess must
 * have been called; without it only the runtimes count.
 */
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
    // An empty text means that none was found, and the cache stores it as such.
    return {};
}

// An application with both runtimes is reported as Electron only.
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

// The main switch overrules everything, even the explicit list at the end. Plain settings are
// tested before a detection runs, so a detection that is switched off costs no lookup. An
// application that no detection matches can still be named in the list.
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
    // A scanned copy is the only one examined; if it cannot be read, the other running copies are
    // not tried.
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
    // An unknown result is not cached, so an application that is not running yet, or cannot be
    // read now, is examined again next time.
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
        // Stores the empty text too: an empty entry means examined without a match, a missing
        // entry means not examined yet.
        reason = otherFrameworkReasonCache_.insert(bundleIdentifier, frameworkReason(*runtimes));
    }
    if (reason->isEmpty())
        return std::nullopt;
    return *reason;
}

// Groups the running processes by bundle identifier, collects the reasons for each group, drops
// groups without one and sorts the rest by name.
QList<AlternateAXIdentifierCandidate> AlternateIdentifiers::alternateAXIdentifierCandidates()
{
    struct Found {
        AlternateAXIdentifierCandidate candidate;
        QStringList reasons;
    };
    QList<Found> found;
    QHash<QString, qsizetype> indexOf;
    const auto ownPid = workspace_.ownPid();
    for (const auto& app : workspace_.runningApplications()) {
        if (app.activationPolicy != platform::ActivationPolicy::Regular || app.pid == ownPid
            || app.isTerminated || app.bundleIdentifier.isEmpty())
            continue;
        // Applications already in the user's list need no proposal.
        if (model_.alternateAXIdentifierApps().contains(app.bundleIdentifier))
            continue;
        // One entry per application; on Linux several processes often share one (every xterm),
        // and an untitled window of any of them counts.
        auto at = indexOf.constFind(app.bundleIdentifier);
        if (at == indexOf.constEnd()) {
            Found entry;
            entry.candidate = { app.bundleIdentifier,
                app.localizedName.isEmpty() ? app.bundleIdentifier : app.localizedName, QString() };
            if (const auto runtimes = workspace_.applicationRuntimes(app))
                if (const QString embedded = embeddedWebReason(*runtimes); !embedded.isEmpty())
                    entry.reasons.append(embedded);
            // The other frameworks are asked about only when no embedded web runtime was found, so
            // an entry starts with at most one runtime reason.
            if (entry.reasons.isEmpty())
                if (const auto other = otherFrameworkIdentifierReason(app.bundleIdentifier))
                    entry.reasons.append(*other);
            // The size before the append is the index of the new entry: with two entries found,
            // the third gets 2.
            at = indexOf.insert(app.bundleIdentifier, found.size());
            found.append(std::move(entry));
        }
        // Taken only after the append, which may move the list's elements and would leave an
        // earlier reference dangling.
        auto& entry = found[*at];
        // One untitled window is enough for the whole application, so its further processes are
        // not read once the reason is there.
        if (entry.reasons.contains(QStringLiteral("Untitled window")) || !model_.accessibilityTrusted() || !access_)
            continue;
        const auto answer = access_->copyAXWindowsWithinBusyLimit(app.pid);
        // A process that is resting or gives no window list simply adds no reason.
        for (const auto& window : answer.windows.value_or(platform::AXElementList {})) {
            // Only the title matters here; passing false spares the window number lookup. The size
            // test keeps small untitled helper elements from counting.
            if (!access_->windowTitleAndIdentityKey(window, false).first && access_->isStandardSizedWindow(window)) {
                entry.reasons.append(QStringLiteral("Untitled window"));
                break;
            }
        }
    }
    QList<AlternateAXIdentifierCandidate> candidates;
    for (auto& entry : found) {
        if (entry.reasons.isEmpty())
            continue;
        // An Electron application with an untitled window reads "Electron, Untitled window".
        entry.candidate.reason = entry.reasons.join(QStringLiteral(", "));
        candidates.append(std::move(entry.candidate));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that compare equal, such as those differing only in case, keep the order in which
    // their applications were found.
    std::stable_sort(candidates.begin(), candidates.end(),
        [&](const auto& a, const auto& b) { return collator.compare(a.name, b.name) < 0; });
    return candidates;
}

} // namespace deze::tracking
