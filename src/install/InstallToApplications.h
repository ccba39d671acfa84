#pragma once

#include "install/InstallationHandoff.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace deze::platform {
struct Platform;
class DefaultsDomain;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
struct AlertAccessory;
} // namespace deze::shell

namespace deze::install {

class InstalledCopies;
class InstallerPrompts;

// The CFBundleVersion of the bundle at `bundle` (a number as its text); nothing when unreadable.
std::optional<QString> readBundleBuild(const QString& bundle);
// The bundle's Info dictionary, only when it has a Contents/MacOS folder.
std::optional<QVariantMap> readInstalledInfoDictionary(const QString& bundle);
// A copy that can run: a CFBundleVersion and an executable Contents/MacOS/<CFBundleExecutable>.
bool isCompleteCopy(const QString& bundle);

// The "Install Location" block of the install offer, for the running copy's path; `destination`
// names the applications folder as the texts do ("/Applications" on macOS).
shell::AlertAccessory makeInstallLocationBlock(
    const QString& runningCopy, const QString& destination = QStringLiteral("/Applications"));

// Brings a copy started outside the applications folder there: offers the install, copies the
// bundle beside the installed one, verifies it, swaps it in and hands over to it. The copy runs
// as a child process whose answer comes on the main thread; the old installed copy stays until
// the new one is complete. Main thread.
class InstallToApplications {
public:
    static inline const QString bundleName = QStringLiteral("Deze.app");
    static inline const QString copyTool = QStringLiteral("cp");
    static constexpr int invalidCopyCode = 2;
    static inline const QString invalidCopyText = QStringLiteral("The copied application bundle is incomplete or invalid.");
    static inline const QString copyFailedText = QStringLiteral("The application copy did not complete successfully.");

    struct Services {
        platform::Platform& platform;
        platform::DefaultsDomain& defaults;
        shell::Alerts& alerts;
        InstalledCopies& copies;
        InstallerPrompts& prompts;
        QString versionText; // the displayed version
        // The hand-over's view of the running process.
        std::function<DezeInstallationHandoff::Environment()> environment;
        // Closes the other running copies of our identifier, then runs its argument.
        std::function<void(std::function<void()> done)> quitOtherRunningCopies;
        // Ends the program without an alert.
        std::function<void()> terminate;
    };

    explicit InstallToApplications(Services services);

    // True when the start-up may go on (the copy runs from the applications folder, or from no
    // bundle at all); false when this copy is handing over or quitting.
    bool installToApplications();
    // Starts the copy; the hand-over or the failure alert follows once it ended.
    void performInstallToApplications();

    QString destination() const;

private:
    std::optional<QString> installedCopyOfThisBuild(const QString& running) const;
    void copyFinished(const QString& partial, bool sameBuild, int status, bool started);
    void failWith(const QString& detail);

    Services services_;
    // Answers that come after this object went find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::install
