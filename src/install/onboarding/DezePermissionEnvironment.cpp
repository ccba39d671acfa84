/*
 * Answers the permission window's questions about the running copy by asking the platform: which
 * bundle is running, whether the two grants stand, and where the settings window is. The free
 * functions hold the path, address and geometry logic. The class mostly forwards to them, to the
 * platform or to the onboarding records, and keeps only two references, whose targets must outlive
 * it.
 */
#include "install/onboarding/DezePermissionEnvironment.h"

#include "BuildConfig.h"
#include "install/PermissionOnboarding.h"
#include "platform/Accessibility.h"
#include "platform/Platform.h"
#include "platform/Processes.h"
#include "platform/Screens.h"
#include "platform/SystemInfo.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QUrl>

#include <cmath>

namespace deze::install {

namespace {
const QString settingsApplication = QStringLiteral("com.apple.systempreferences");
}

QString mainBundlePath(const QString& executable)
{
    // canonicalFilePath is empty when the file can't be resolved, for example when it no longer
    // exists; the path as given is used then.
    const QFileInfo resolved(QFileInfo(executable).canonicalFilePath().isEmpty()
            ? executable
            : QFileInfo(executable).canonicalFilePath());
    QDir dir = resolved.absoluteDir(); // …/Contents/MacOS
    // Each cdUp moves dir only after its name has matched, so the order of the tests matters:
    // /Applications/Deze.app/Contents/MacOS/Deze climbs from MacOS through Contents to
    // /Applications/Deze.app. A mismatch at any level falls through to the executable's own path.
    if (dir.dirName() == u"MacOS" && dir.cdUp() && dir.dirName() == u"Contents" && dir.cdUp()
        && dir.dirName().endsWith(u".app"))
        return dir.absolutePath();
    return resolved.absoluteFilePath();
}

void openPrivacySettings(platform::Platform& platform, const QString& anchor)
{
    // The panes are tried in order and the first address the workspace accepts ends the search.
    for (const QString& pane :
        { QStringLiteral("com.apple.settings.PrivacySecurity.extension"), QStringLiteral("com.apple.preference.security") }) {
        const QUrl url(QStringLiteral("x-apple.systempreferences:") + pane + u'?' + anchor);
        if (url.isValid() && platform.workspace.openUrl(url))
            return;
    }
    // No handler for those addresses: the settings application itself, if the desktop has one.
    const QString application = platform.workspace.roleApplication(settingsApplication).value_or(settingsApplication);
    platform.workspace.launchApplication(application, {});
}

QRectF flipAboutFirstScreen(const QRectF& rect, double firstScreenMaxY)
{
    // With a maximum of 900, a rectangle at y 100 and 300 high moves to y 500; applying it again
    // gives 900 - 500 - 300 = 100.
    return { rect.x(), firstScreenMaxY - rect.y() - rect.height(), rect.width(), rect.height() };
}

std::optional<QRectF> systemSettingsWindowFrame(platform::Platform& platform)
{
    // Stays empty when the desktop names no such application; the loop tests for that, so an
    // application without an identifier can't match it.
    const QString role = platform.workspace.roleApplication(settingsApplication).value_or(QString());
    std::optional<std::int32_t> pid;
    for (const auto& app : platform.workspace.runningApplications()) {
        if (app.bundleIdentifier == settingsApplication || (!role.isEmpty() && app.bundleIdentifier == role)) {
            pid = app.pid;
            break;
        }
    }
    if (!pid)
        return std::nullopt;
    const auto list = platform.windowServer.copyWindowList(
        platform::WindowListOnScreenOnly | platform::WindowListExcludeDesktopElements);
    if (!list)
        return std::nullopt;
    for (const auto& entry : *list) {
        // Layer 0 holds ordinary windows; panels and menus on other layers are passed over.
        if (entry.ownerPid != pid || entry.layer != 0)
            continue;
        // An alpha that is missing or not a number counts as visible.
        if (entry.alpha && !std::isnan(*entry.alpha) && *entry.alpha <= 0)
            continue;
        // The first visible ordinary window decides: if it has no bounds or is too small, the
        // result is empty and later windows aren't tried.
        if (!entry.bounds || entry.bounds->width() < 400 || entry.bounds->height() < 250)
            return std::nullopt;
        const auto screens = platform.screens.screens();
        if (screens.isEmpty())
            return std::nullopt;
        return flipAboutFirstScreen(*entry.bounds, screens.front().frame.bottom());
    }
    return std::nullopt;
}

DezePermissionEnvironment RunningCopyPermissionSystem::current()
{
    DezePermissionEnvironment environment;
    environment.applicationURL = mainBundlePath(platform_.processes.ownExecutable());
    // Its window icon, else the built-in picture.
    environment.applicationIcon = QGuiApplication::windowIcon();
    if (environment.applicationIcon.isNull())
        environment.applicationIcon = QIcon(QStringLiteral(":/deze/deze.svg"));
    // An empty identifier leaves bundleID unset, so callers see a missing value and not an empty
    // string.
    const QString id = QString::fromLatin1(build::bundleIdentifier);
    if (!id.isEmpty())
        environment.bundleID = id;
    environment.grantsExist = platform_.systemInfo.hasFeature(platform::DesktopFeature::PrivacyGrants);
    return environment;
}

bool RunningCopyPermissionSystem::accessibilityStatus()
{
    return platform_.accessibility.isProcessTrusted();
}

bool RunningCopyPermissionSystem::screenStatus()
{
    return platform_.accessibility.screenCapturePreflight();
}

void RunningCopyPermissionSystem::openSettings(const QString& anchor)
{
    openPrivacySettings(platform_, anchor);
}

std::function<DezePermissionResetResult()> RunningCopyPermissionSystem::resetWork(
    const std::optional<QString>& bundleID)
{
    // Captures the process service by reference and the identifier by copy, but not this object,
    // so the work may run after this object is gone as long as the process service lives.
    return [&processes = platform_.processes, bundleID] { return resetPermissions(processes, bundleID); };
}

void RunningCopyPermissionSystem::markPending()
{
    onboarding_.markPending();
}

void RunningCopyPermissionSystem::completed()
{
    onboarding_.completed();
}

void RunningCopyPermissionSystem::markPresented()
{
    onboarding_.markPresented();
}

std::optional<QRectF> RunningCopyPermissionSystem::settingsFrame()
{
    return systemSettingsWindowFrame(platform_);
}

} // namespace deze::install
