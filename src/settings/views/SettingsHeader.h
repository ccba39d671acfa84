#pragma once

#include <QWidget>

#include <functional>

class QPushButton;
class QToolButton;

namespace deze {
class AppModel;
}
namespace deze::appearance {
class StartButtonFaces;
}
namespace deze::install {
class ContactLinks;
}

namespace deze::settings {

class LaunchListWindowController;

// The Icons & Colors tab at the Start button's theme image.
void editDezeIcon(LaunchListWindowController& launchList);

// The first row of the Settings tab: the Start button's face (to change it), the program's name
// and version, the links to the web pages, the maker's address and the update check, and "Save",
// which closes the window (every setting is saved as it changes). Redraws the face as the model
// changes. Main thread.
class SettingsHeader final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        AppModel& model;
        appearance::StartButtonFaces& faces;
        LaunchListWindowController& launchList;
        install::ContactLinks& links;
        QString versionText;
        // Hides the Settings window.
        std::function<void()> done;
        // The Icons & Colors page is in this build: the face leads there.
        bool iconsPageAvailable = false;
        // The update check; none, and "Updates" is shown disabled.
        std::function<void()> checkForUpdates;
    };
    explicit SettingsHeader(Inputs inputs, QWidget* parent = nullptr);

    QToolButton* faceButton() const { return face_; }
    QPushButton* saveButton() const { return save_; }
    // Whether the face shows an image (else the glyph text).
    bool faceShowsImage() const { return faceShowsImage_; }

private:
    void refreshFace();

    Inputs inputs_;
    QToolButton* face_ = nullptr;
    QPushButton* save_ = nullptr;
    bool faceShowsImage_ = false;
};

} // namespace deze::settings
