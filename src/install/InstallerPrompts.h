#pragma once

#include <QString>

#include <optional>

namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell

namespace deze::install {

class UninstallChecklist;

// The installer's plain prompts: the help on the two main methods, the question asked whenever
// the user leaves the installer, and the alert after a failed copy. Main thread.
class InstallerPrompts {
public:
    static inline const QString failureText = QStringLiteral(
        "Restart and select continue anyway, or move the file manually to your Applications folder");

    InstallerPrompts(shell::Alerts& alerts, shell::Requests& requests, UninstallChecklist& checklist);

    void showInstallMethodHelp();
    // True when the program is quitting or the uninstall checklist ran.
    bool confirmQuitInstaller();
    // The program ends after it.
    void showInstallFailure(const std::optional<QString>& detail);
    static void showInstallFailure(
        shell::Alerts& alerts, shell::Requests& requests, const std::optional<QString>& detail);

private:
    shell::Alerts& alerts_;
    shell::Requests& requests_;
    UninstallChecklist& checklist_;
};

} // namespace deze::install
