#pragma once

#include "launchers/CustomLauncherSetup.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace deze {
class AppModel;
}
namespace deze::shell {
class FileDialogs;
}
namespace deze::tracking {
class AppIcons;
}

namespace deze::launchers {

class CustomLaunchers;

// The content of the "Add/Remove Custom Launcher" window: an application chosen and inspected,
// a method set up for it and saved as a launcher, and the launchers saved so far. Works on its
// own state and on the model only; it never runs a launcher. Main thread.
class CustomNewWindowLauncherView final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        AppModel& model;
        CustomLaunchers& launchers;
        shell::FileDialogs& dialogs;
        tracking::AppIcons& icons;
    };
    // `close` closes the hosting window (the close glyph, "Done" and Escape).
    CustomNewWindowLauncherView(Services services, std::function<void()> close, QWidget* parent = nullptr);

    const CustomLauncherSetup& setup() const { return setup_; }
    // What the buttons and menus do, callable by tests.
    void inspect(const QString& path);
    void chooseApplication(const QString& startFolder);
    void saveLauncher();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildSetupBox(QVBoxLayout* into);
    void showSetup();
    void showSavedLaunchers();
    void fillQuickPicks();
    QPixmap iconAt(const QString& path, int side) const;

    Services services_;
    std::function<void()> close_;
    CustomLauncherSetup setup_;
    bool showing_ = false;

    QLabel* appIcon_ = nullptr;
    QLabel* appName_ = nullptr;
    QLabel* appIdentifier_ = nullptr;
    QToolButton* quickPicks_ = nullptr;
    QGroupBox* setupBox_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* method_ = nullptr;
    QWidget* appleScriptRow_ = nullptr;
    QLineEdit* appleScript_ = nullptr;
    QWidget* titlesRow_ = nullptr;
    QLineEdit* titles_ = nullptr;
    QWidget* commandRow_ = nullptr;
    QLineEdit* command_ = nullptr;
    QLabel* countLine_ = nullptr;
    QPlainTextEdit* commandNames_ = nullptr;
    QPushButton* save_ = nullptr;
    QVBoxLayout* savedList_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace deze::launchers
