#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace deze {
class AppModel;
}
namespace deze::shell {
class Requests;
}
namespace deze::tracking {
class Permissions;
}

namespace deze::settings {

// The second row of the Settings tab: the Accessibility and Screen Capture grants as they stand,
// the ways to the desktop's settings for each, the reset of both, the help, and a note on what is
// missing. Redraws when the model's two flags change. Main thread.
class PermissionsRow final : public QWidget {
    Q_OBJECT
public:
    struct Note {
        QString text;
        QColor color;
    };
    // The note for the two grants: a missing Accessibility comes first.
    static Note note(bool accessibilityTrusted, bool screenCaptureTrusted);
    // The note on a desktop that has no such grants.
    static Note noGrantsNote();

    PermissionsRow(AppModel& model, tracking::Permissions& permissions, shell::Requests& requests,
        QWidget* parent = nullptr);

    QPushButton* resetButton() const { return reset_; }
    QPushButton* screenCaptureButton() const { return screenCapture_; }
    QPushButton* accessibilityButton() const { return accessibility_; }

private:
    void refresh();
    void reset();

    AppModel& model_;
    tracking::Permissions& permissions_;
    // Whether the desktop has the grants at all, read once.
    bool grantsExist_ = true;
    QPushButton* accessibility_ = nullptr;
    QPushButton* reset_ = nullptr;
    QLabel* accessibilityMark_ = nullptr;
    QLabel* accessibilityRequired_ = nullptr;
    QPushButton* screenCapture_ = nullptr;
    QLabel* note_ = nullptr;
};

} // namespace deze::settings
