#include "tracking/accessibility/AlternateIdentifiers.h"

#include "model/AppModel.h"
#include "platform/Workspace.h"
#include "tracking/accessibility/AccessibilityAccess.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace deze::tracking {

namespace {

const QString electronFramework = QStringLiteral("Electron Framework.framework");
const QString cefFramework = QStringLiteral("Chromium Embedded Framework.framework");

bool exists(const QString& path)
{
    return QFileInfo::exists(path);
}

QStringList listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
}

QString embeddedWebReason(const QString& bundle)
{
    const QString frameworks = bundle + QStringLiteral("/Contents/Frameworks/");
    if (exists(frameworks + electronFramework))
        return QStringLiteral("Electron");
    if (exists(frameworks + cefFramework))
        return QStringLiteral("Chromium Embedded");
    return {};
}

QString frameworkReason(const QString& bundle)
{
    const QString contents = bundle + QStringLiteral("/Contents");
    const QStringList frameworks = listing(contents + QStringLiteral("/Frameworks"));
    const QStringList plugIns = listing(contents + QStringLiteral("/PlugIns"));
    for (const auto& name : frameworks) {
        if (!name.endsWith(QLatin1String(".framework")) || name == electronFramework || name == cefFramework)
            continue;
        if (exists(contents + QStringLiteral("/Frameworks/") + name
                + QStringLiteral("/Versions/Current/Resources/chrome_100_percent.pak")))
            return QStringLiteral("Chromium browser");
    }
    if (exists(contents + QStringLiteral("/jbr"))
        || exists(contents + QStringLiteral("/runtime/Contents/Home")))
        return QStringLiteral("Java");
    for (const auto& name : plugIns) {
        const QString lower = name.toLower();
        if (lower.contains(QLatin1String("jdk")) || lower.contains(QLatin1String("jre")))
            return QStringLiteral("Java");
    }
    if (frameworks.contains(QStringLiteral("QtCore.framework"))
        || frameworks.contains(QStringLiteral("QtWidgets.framework")))
        return QStringLiteral("Qt");
    return {};
}

} // namespace

AlternateIdentifiers::AlternateIdentifiers(AppModel& model, platform::Workspace& workspace)
    : model_(model), workspace_(workspace)
{ }

bool AlternateIdentifiers::usesAlternateAXIdentifiers(const std::optional<QString>& bundleIdentifier)
{
    if (!model_.useAlternateAXIdentifiers() || !bundleIdentifier || bundleIdentifier->isEmpty())
        return false;
    if (model_.alternateAXIdentifiersForAllApps())
        return true;
    if (model_.alternateAXIdentifiersForEmbeddedWebApps() && isEmbeddedWebApplication(*bundleIdentifier))
        return true;
    if (model_.alternateAXIdentifiersForOtherFrameworkApps()
        && otherFrameworkIdentifierReason(*bundleIdentifier))
        return true;
    return model_.alternateAXIdentifierApps().contains(*bundleIdentifier);
}

std::optional<QString> AlternateIdentifiers::bundleLocation(const QString& bundleIdentifier)
{
    for (const auto& app : workspace_.runningApplications(bundleIdentifier))
        if (!app.bundlePath.isEmpty())
            return app.bundlePath;
    return workspace_.urlForApplication(bundleIdentifier);
}

bool AlternateIdentifiers::isEmbeddedWebApplication(const QString& bundleIdentifier)
{
    if (const auto it = embeddedWebApplicationCache_.constFind(bundleIdentifier);
        it != embeddedWebApplicationCache_.cend())
        return *it;
    const auto bundle = bundleLocation(bundleIdentifier);
    if (!bundle)
        return false;
    const bool embedded = !embeddedWebReason(*bundle).isEmpty();
    embeddedWebApplicationCache_.insert(bundleIdentifier, embedded);
    return embedded;
}

std::optional<QString> AlternateIdentifiers::otherFrameworkIdentifierReason(const QString& bundleIdentifier)
{
    auto reason = otherFrameworkReasonCache_.constFind(bundleIdentifier);
    if (reason == otherFrameworkReasonCache_.cend()) {
        const auto bundle = bundleLocation(bundleIdentifier);
        if (!bundle)
            return std::nullopt;
        reason = otherFrameworkReasonCache_.insert(bundleIdentifier, frameworkReason(*bundle));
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
        if (!app.bundlePath.isEmpty())
            if (const QString embedded = embeddedWebReason(app.bundlePath); !embedded.isEmpty())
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
