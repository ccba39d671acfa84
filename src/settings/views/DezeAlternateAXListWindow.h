#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QVBoxLayout;

namespace deze {
class AppModel;
}

namespace deze::platform {
class Scripting;
class Workspace;
} // namespace deze::platform

namespace deze::shell {
class Requests;
}

namespace deze::tracking {
class Tracking;
}

namespace deze::settings {

class AlternateAXIdentifierAutoSection;

// The master switch of the alternate AX identifiers, labelled "Use Alt AX When Needed" in
// orange semibold; the expert card shows the same box.
QCheckBox* useAltAXWhenNeededCheckbox(AppModel& model, QWidget* parent);
// The alternate AX switch's look wherever it stands: semibold, orange.
void styleAlternateAXSwitch(QCheckBox& box);
// The mark of remove buttons ("minus.circle.fill").
QIcon removeRowGlyph(const QColor& color);

// The content of the "Alternate AX Identifier Apps" window: the list by hand, an add menu of the
// running applications, and the automatic section. Everything follows the model live.
class DezeAlternateAXListWindow final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        AppModel& model;
        tracking::Tracking& tracking;
        platform::Scripting& scripting;
        shell::Requests& requests;
        std::function<void()> close;
    };
    explicit DezeAlternateAXListWindow(Inputs inputs, QWidget* parent = nullptr);

    QString selectedBundleID() const;
    QComboBox& addMenu() const { return *menu_; }
    QPushButton& addButton() const { return *add_; }
    AlternateAXIdentifierAutoSection& section() const { return *section_; }

private:
    void showEntries();
    void showSuggestions();

    AppModel& model_;
    // Where the listed identifiers' applications are looked up.
    platform::Workspace& workspace_;
    QWidget* entries_;
    QVBoxLayout* entryRows_;
    QComboBox* menu_;
    QPushButton* add_;
    AlternateAXIdentifierAutoSection* section_;
};

} // namespace deze::settings
