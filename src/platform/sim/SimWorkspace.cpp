/*
 * Presents SimDesktop's running and installed applications as a workspace and carries out requests
 * on them. Actions are first written to the desktop's record as text, then applied, so a test can
 * check both the request and its effect. Queries mostly read the desktop's tables, but
 * applicationRuntimes looks at real files on disk. Opening an application changes the desktop at
 * once, while its completion and any failure signal are posted to the clock.
 */
#include "platform/sim/SimWorkspace.h"

#include "platform/sim/ManualClock.h"
#include "platform/sim/SimDesktop.h"

#include <QDir>
#include <QFileInfo>

namespace deze::sim {

using namespace platform;

QList<RunningApplication> SimWorkspace::runningApplications()
{
    // Lets a test see how often the full list is read; applicationsRevision does not add to it.
    ++runningApplicationsReads;
    QList<RunningApplication> list;
    for (auto pid : desktop_.launchOrder_)
        if (const auto* app = desktop_.application(pid))
            list.append(desktop_.snapshot(*app));
    return list;
}

// Hashes the active process and the listed fields of each application, so a caller can compare two
// values instead of two lists. A field left out of the hash can change without changing the
// revision.
std::optional<std::uint64_t> SimWorkspace::applicationsRevision() const
{
    std::size_t seed = qHash(desktop_.activePid_);
    for (auto pid : desktop_.launchOrder_) {
        const auto it = desktop_.apps_.find(pid);
        if (it == desktop_.apps_.end())
            continue;
        const auto& app = it->second;
        // Each hash seeds the next, so launch order counts as well. The icon enters by its cache
        // key, which avoids reading its pixels.
        seed = qHashMulti(seed, app.pid, app.bundleIdentifier, app.name, app.bundlePath, app.executablePath,
            app.hidden, app.requestsAttention, app.attentionWindows, static_cast<int>(app.activationPolicy),
            app.icon.cacheKey());
    }
    return seed;
}

std::optional<RunningApplication> SimWorkspace::runningApplication(std::int32_t pid)
{
    if (const auto* app = desktop_.application(pid))
        return desktop_.snapshot(*app);
    return std::nullopt;
}

bool SimWorkspace::activate(std::int32_t pid, ActivationOption options)
{
    const bool all = options == ActivationOption::AllWindows;
    // Recorded before the process is looked up, so a request for an unknown pid leaves a line too,
    // such as "activate 42 all-windows".
    desktop_.record(
        QStringLiteral("activate %1%2").arg(pid).arg(all ? QStringLiteral(" all-windows") : QString()));
    if (!desktop_.application(pid))
        return false;
    desktop_.activateApplication(pid, all);
    return true;
}

bool SimWorkspace::hide(std::int32_t pid)
{
    desktop_.record(QStringLiteral("hide %1").arg(pid));
    if (!desktop_.application(pid))
        return false;
    desktop_.setHidden(pid, true);
    return true;
}

bool SimWorkspace::unhide(std::int32_t pid)
{
    desktop_.record(QStringLiteral("unhide %1").arg(pid));
    if (!desktop_.application(pid))
        return false;
    desktop_.setHidden(pid, false);
    return true;
}

bool SimWorkspace::terminate(std::int32_t pid)
{
    desktop_.record(QStringLiteral("terminate %1").arg(pid));
    const auto* app = desktop_.application(pid);
    if (!app)
        return false;
    // An application that does not quit when asked keeps running, yet the result is still true: it
    // says that the request reached an application, not that it ended.
    if (app->quitsWhenAsked)
        desktop_.quitApplication(pid);
    return true;
}

bool SimWorkspace::forceTerminate(std::int32_t pid)
{
    desktop_.record(QStringLiteral("force-terminate %1").arg(pid));
    if (!desktop_.application(pid))
        return false;
    // Quits the application whatever its quitsWhenAsked says.
    desktop_.quitApplication(pid);
    return true;
}

// Judges by the files in the bundle folder, so a test has to create them. An empty bundle path
// gives no result; a folder that does not exist gives one with nothing found.
std::optional<ApplicationRuntimes> SimWorkspace::applicationRuntimes(const RunningApplication& application)
{
    if (application.bundlePath.isEmpty())
        return std::nullopt;
    const QString contents = application.bundlePath + QStringLiteral("/Contents");
    const QString frameworks = contents + QStringLiteral("/Frameworks/");
    const auto exists = [](const QString& path) { return QFileInfo::exists(path); };
    const auto listing = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    };
    const QString electron = QStringLiteral("Electron Framework.framework");
    const QString embedded = QStringLiteral("Chromium Embedded Framework.framework");
    ApplicationRuntimes found;
    found.electron = exists(frameworks + electron);
    found.chromiumEmbedded = exists(frameworks + embedded);
    const QStringList bundled = listing(frameworks);
    // A browser is known by its resource file inside a framework of another name. The two
    // embedding frameworks are skipped so that they are not taken for a browser as well.
    for (const auto& name : bundled)
        if (name.endsWith(QLatin1String(".framework")) && name != electron && name != embedded
            && exists(
                frameworks + name + QStringLiteral("/Versions/Current/Resources/chrome_100_percent.pak")))
            found.chromiumBrowser = true;
    found.java = exists(contents + QStringLiteral("/jbr"))
        || exists(contents + QStringLiteral("/runtime/Contents/Home"));
    // Lower-cased first, so a plug-in named "JDK" or "jdk" matches alike.
    for (const auto& name : listing(contents + QStringLiteral("/PlugIns")))
        if (name.toLower().contains(QLatin1String("jdk")) || name.toLower().contains(QLatin1String("jre")))
            found.java = true;
    found.qt = bundled.contains(QStringLiteral("QtCore.framework"))
        || bundled.contains(QStringLiteral("QtWidgets.framework"));
    return found;
}

// An application with the identifier itself wins over one that only fills the role. If the role's
// application is not installed either, there is no result.
std::optional<QString> SimWorkspace::urlForApplication(const QString& bundleIdentifier)
{
    const auto role = roleApplication(bundleIdentifier);
    for (const auto& [path, app] : desktop_.installed_)
        if (app.bundleIdentifier == bundleIdentifier)
            return path;
    for (const auto& [path, app] : desktop_.installed_)
        if (role && app.bundleIdentifier == *role)
            return path;
    return std::nullopt;
}

std::optional<QString> SimWorkspace::roleApplication(const QString& bundleIdentifier)
{
    // Maps an identifier to that of the application standing in for it.
    const auto it = desktop_.roles.find(bundleIdentifier);
    if (it == desktop_.roles.end())
        return std::nullopt;
    for (const auto& [path, app] : desktop_.installed_)
        if (app.bundleIdentifier == bundleIdentifier)
            return std::nullopt; // it has an application of its own
    return it->second;
}

QString SimWorkspace::applicationNameAt(const QString& bundlePath)
{
    auto it = desktop_.installed_.find(bundlePath);
    // A path that is not installed, or has no name set, falls back to the base class.
    if (it == desktop_.installed_.end() || it->second.name.isEmpty())
        return Workspace::applicationNameAt(bundlePath);
    return it->second.name;
}

std::optional<platform::OpenFailure> SimWorkspace::openFailureAt(const QString& bundlePath)
{
    // Reports a failure known without trying to open; openApplication looks in failingOpens
    // instead, so an entry here alone does not make an opening fail.
    const auto it = unstartable.find(bundlePath);
    if (it == unstartable.end())
        return std::nullopt;
    return platform::OpenFailure { .bundlePath = bundlePath,
        .name = applicationNameAt(bundlePath),
        .program = QFileInfo(bundlePath).completeBaseName(),
        .error = it->second };
}

std::optional<QString> SimWorkspace::bundleIdentifierAt(const QString& bundlePath)
{
    auto it = desktop_.installed_.find(bundlePath);
    // An empty identifier is treated as having none.
    if (it == desktop_.installed_.end() || it->second.bundleIdentifier.isEmpty())
        return std::nullopt;
    return it->second.bundleIdentifier;
}

void SimWorkspace::openApplication(
    const QString& bundlePath, const OpenConfiguration& configuration, OpenCompletion done)
{
    // Options appear only when they differ from a plain opening, for example "open-application
    // /a/X.app no-activation new-instance -- a b".
    QString line = QStringLiteral("open-application ") + bundlePath;
    if (!configuration.activates)
        line += QStringLiteral(" no-activation");
    if (configuration.createsNewApplicationInstance)
        line += QStringLiteral(" new-instance");
    if (!configuration.arguments.isEmpty())
        line += QStringLiteral(" -- ") + configuration.arguments.join(u' ');
    desktop_.record(line);
    // Stays empty when the opening fails or the path is not installed, and done then receives no
    // pid.
    std::optional<std::int32_t> pid;
    // Checked before the installed applications, so an installed one can be made to fail. A path
    // in neither table sends no signal.
    if (const auto failing = failingOpens.find(bundlePath); failing != failingOpens.end()) {
        const platform::OpenFailure failure { .bundlePath = bundlePath,
            .name = QFileInfo(bundlePath).completeBaseName(),
            .program = QFileInfo(bundlePath).completeBaseName(),
            .error = failing->second };
        desktop_.clock().post([this, failure] { Q_EMIT applicationOpenFailed(failure); });
    } else if (auto it = desktop_.installed_.find(bundlePath); it != desktop_.installed_.end()) {
        // A running instance is reused unless a new one is asked for.
        if (!configuration.createsNewApplicationInstance)
            for (auto p : desktop_.launchOrder_)
                if (const auto* app = desktop_.application(p); app && app->bundlePath == bundlePath)
                    pid = p;
        // Nothing to reuse, or a new instance was asked for. If several instances were running,
        // the loop above has kept the last launched one.
        if (!pid)
            pid = desktop_.addApplication(it->second).pid;
        if (configuration.activates)
            desktop_.activateApplication(*pid);
    }
    // The pid is copied into the task, since this call has returned by the time it runs. In the
    // failing case the signal was posted earlier.
    if (done)
        desktop_.clock().post([done = std::move(done), pid] { done(pid); });
}

bool SimWorkspace::openUrl(const QUrl& url)
{
    desktop_.record(QStringLiteral("open-url ") + url.toString());
    return openUrlSucceeds;
}

bool SimWorkspace::openFiles(const QStringList& paths, const QString& withApplication)
{
    // Reads "open-files /a /b with X"; the last part is left out when no application is named.
    desktop_.record(QStringLiteral("open-files ") + paths.join(u' ')
        + (withApplication.isEmpty() ? QString() : QStringLiteral(" with ") + withApplication));
    // Shares its scripted result with openUrl.
    return openUrlSucceeds;
}

} // namespace deze::sim
