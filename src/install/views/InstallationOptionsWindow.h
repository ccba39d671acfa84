#pragma once

#include "install/InstallMethod.h"
#include "install/presets/views/PresetChoicePage.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace deze {
class AppModel;
}

namespace deze::install {

class InstallationOptionsTarget;
class InstalledCopies;
class InstallerPrompts;
class PermissionOnboarding;
struct InstallerHandOver;

// "Deze Installation": the installer's one page. The program's version, the older copies with a
// box each, the three options, the method and preset menus and "Continue Installation", "Check
// for Updates" and "Quit". Every button ends a run with its code (the close button with
// `closeCode`) and hides the window; the runner shows it again as long as the user stays.
class InstallationOptionsWindow final : public QDialog {
    Q_OBJECT
public:
    static constexpr int continueCode = 1000;
    static constexpr int checkForUpdatesCode = 1001;
    static constexpr int quitCode = 1002;
    static constexpr int closeCode = -1001;
    static constexpr QSize contentSize { 525, 540 };

    struct Content {
        QString headerText; // "Deze <version>  •  Build <build>"
        QStringList oldCopies;
        bool restartDock = true;
        bool dockAvailable = true; // without a Dock the box stays, unticked and disabled
        // The chosen preset's picture, shown 360 wide under the header; none leaves the row out.
        QImage preview;
        // Where the copies are, as the texts name it.
        QString applicationsFolder = QStringLiteral("/Applications");
        // macOS's Launch Services may ask for approval of the default; elsewhere it is xdg-mime's.
        bool macOSServices = true;
    };

    InstallationOptionsWindow(
        const Content& content, InstalledCopies& copies, const PermissionOnboarding& onboarding, QWidget* parent = nullptr);
    ~InstallationOptionsWindow() override;

    InstallationOptionsTarget& methods() const { return *methods_; }
    QCheckBox* checkForUpdatesNow() const { return checkNow_; }
    QCheckBox* restartDock() const { return restartDock_; }
    QCheckBox* registerQPAK() const { return registerQPAK_; }
    const std::vector<QCheckBox*>& copyBoxes() const { return copyBoxes_; }
    QLabel* copiesLabel() const { return copiesLabel_; }
    QLabel* warning() const { return warning_; }
    QScrollArea* copiesList() const { return copiesList_; }
    QPushButton* presetMenu() const { return presetButton_; }
    QPushButton* presetHelp() const { return presetHelp_; }
    QPushButton* methodHelp() const { return methodHelp_; }
    QPushButton* continueButton() const { return continue_; }
    QPushButton* checkForUpdatesButton() const { return checkUpdates_; }
    QPushButton* quitButton() const { return quit_; }
    // The preview picture of the chosen preset, 360 wide; none when the picture is missing.
    QLabel* preview() const { return preview_; }
    // The copies whose box is on, in list order.
    QStringList tickedCopies() const;
    void showPresetTitle(const QString& title);

protected:
    void reject() override; // the close button and Escape
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList copies_;
    std::unique_ptr<InstallationOptionsTarget> methods_;
    QCheckBox* checkNow_ = nullptr;
    QCheckBox* restartDock_ = nullptr;
    QCheckBox* registerQPAK_ = nullptr;
    std::vector<QCheckBox*> copyBoxes_;
    QLabel* copiesLabel_ = nullptr;
    QLabel* warning_ = nullptr;
    QScrollArea* copiesList_ = nullptr;
    QPushButton* presetButton_ = nullptr;
    QPushButton* presetHelp_ = nullptr;
    QPushButton* methodHelp_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* checkUpdates_ = nullptr;
    QPushButton* quit_ = nullptr;
    QLabel* preview_ = nullptr;
};

// Runs the window until the user continues or quits and leaves the choices in the hand-over
// state. Main thread.
class InstallationOptions {
public:
    // Runs the built window once and answers its code; tests answer it themselves.
    using DialogRun = std::function<int(InstallationOptionsWindow&)>;

    struct Services {
        AppModel& model;
        InstalledCopies& copies;
        PermissionOnboarding& onboarding;
        InstallerPrompts& prompts;
        presets::PresetChoicePageServices presetPage;
        InstallerHandOver& handOver;
        // The older copies in the applications folder.
        std::function<QStringList()> findOldCopies;
        // Starts the update check; its argument runs once the check's dialogs are done.
        std::function<void(std::function<void()> done)> checkForUpdates;
        QString versionText;
        bool dockAvailable = true;
        // The applications folder as the texts name it; empty for macOS's "/Applications".
        QString applicationsFolder;
    };

    explicit InstallationOptions(Services services, DialogRun run = {});

    // 0, 1, 3 or 4 as the method menu says, or 5 when the user quit.
    InstallResult showInstallationOptionsWindow();

private:
    void choosePreset(InstallationOptionsWindow& window, bool required);
    void runUpdateCheck();

    Services services_;
    DialogRun run_;
    presets::InstallationPresetMenu presetMenu_;
    presets::InstallationTaskbarPreviewTarget previewTarget_;
};

} // namespace deze::install
