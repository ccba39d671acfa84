#pragma once

#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

namespace deze::platform {
struct Platform;
class DefaultsDomain;
} // namespace deze::platform

namespace deze::install {

// A bundle's "Contents/Info.plist" as a dictionary; nothing when it is missing, unreadable or
// holds something else.
std::optional<QVariantMap> bundleInfoDictionary(const QString& bundle);

// The three records about the program's own copies, in the program's defaults domain.
inline const QString installedBuildKey = QStringLiteral("installedDezeBuild");
inline const QString installedBundlePathKey = QStringLiteral("installedDezeBundlePath");
inline const QString registeredBundlePathKey = QStringLiteral("registeredDezeBundlePath");

// A copy of the program is a folder "<Name>.app" holding Contents/Info.plist and
// Contents/MacOS/<executable>. The bundle around an executable, as written (links not resolved);
// nothing for an executable outside one.
std::optional<QString> bundleOfExecutable(const QString& executable);
// The executable a registration names for a path: a bundle's own, or the path itself.
QString executableOfCopy(const QString& path);
// The CFBundleIdentifier of the bundle at `bundle`; nothing when it has no readable one.
std::optional<QString> bundleIdentifierOfCopy(const QString& bundle);
// The build of the copy running `executable`: its bundle's CFBundleVersion, "Unknown" when it has
// none; an unbundled executable answers its compiled-in build number.
QString buildOfExecutable(const QString& executable);

// The installed-copy records, the copy's registration with the desktop (its desktop entry and the
// package type, through the file-type door) and the login item. Main thread; the waits poll on
// the scheduler and answer later.
class InstalledCopies {
public:
    static constexpr platform::Duration loginItemWait = platform::seconds(1.5);
    static constexpr platform::Duration loginItemStep = platform::seconds(0.05);

    // `executable`: the running program's executable.
    InstalledCopies(platform::Platform& platform, platform::DefaultsDomain& defaults, QString executable);

    // `buildOfExecutable` of the running copy.
    QString currentBuild() const;
    // The running bundle with links resolved; nothing when the copy runs outside one.
    std::optional<QString> runningCopyPath() const;

    void recordInstalledCopy();
    // Registers the running copy when it lies in the applications folder and is the recorded one.
    void registerInstalledCopyWithLaunchServices();
    bool hasInstalledCopy() const;
    // The `installedDezeBuild` record; nothing when it holds no text.
    std::optional<QString> recordedInstalledBuild() const { return stored(installedBuildKey); }
    // Switches the login item; the failure says what did not change, with the entry's place.
    std::expected<void, QString> changeOpenAtLogin(bool enabled);
    bool setOpenAtLogin(bool enabled) { return changeOpenAtLogin(enabled).has_value(); }
    // Re-points the login item at the running copy; `done` gets whether it is enabled and recorded.
    void refreshOpenAtLoginRegistration(std::function<void(bool)> done);
    // Switches the login item off and unregisters every known copy; `done` follows once.
    void unregisterDezeCopies(
        const std::optional<QString>& previousRegisteredPath, std::function<void()> done);
    // "-f" registers the copy at the path, "-u" removes a registration naming it. Best effort.
    void runLSRegister(const QString& bundlePath, const QString& option);
    // Runs a program to its end or the limit (at least 0.25 s), a terminate then a kill 0.25 s later
    // after that; true when it ended by itself with status 0. Fails only when it cannot start.
    std::expected<bool, QString> runProcessWithTimeout(
        const QString& executable, const QStringList& arguments, double timeoutSeconds);

private:
    std::optional<QString> stored(const QString& key) const;
    void store(const QString& key, const std::optional<QString>& value);
    // The two legacy names in the applications folder.
    QStringList legacyPaths() const;

    platform::Platform& platform_;
    platform::DefaultsDomain& defaults_;
    QString executable_;
    // A wait that answers at once does so inside its call: the one after it needs its own timer.
    platform::ScopedTimer wait_;
    // Gone with this object: a wait whose answer came at once may have ended the program (and
    // this object) before it returns, so its timer is kept only while this is still here.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
    platform::ScopedTimer secondWait_;
};

} // namespace deze::install
