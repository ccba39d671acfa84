#pragma once

// The top of the details pane: the image the package carries for the selected entry or theme
// slot (or, as a preview, the one the program would use), taken by a click or a drop, removed,
// and the look options of the image slots. Everything it changes goes into the document.

#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace deze::appearance {
class DezeNotificationBadgeIconPicker;
}
namespace deze::platform {
class DraggedFiles;
}

namespace deze::packages {

class CurrentThemeImages;
class DezePackageDocument;
class EditorDropTarget;
class EditorViewState;

// The choose action of the image area: the file chooser for a picture slot, else the icon-source
// menu, whose image becomes the selection's custom image.
void chooseIconForSelection(DezePackageDocument& document, appearance::DezeNotificationBadgeIconPicker& picker);

class CustomImageOptions final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        DezePackageDocument& document;
        EditorViewState& state;
        CurrentThemeImages& themeImages;
        appearance::DezeNotificationBadgeIconPicker& iconPicker;
        platform::DraggedFiles& draggedFiles;
    };

    static constexpr int dropAreaHeight = 218;
    static constexpr int previewSide = 142;

    explicit CustomImageOptions(Inputs inputs, QWidget* parent = nullptr);

    // The parts, for the pane's layout and for tests.
    QLabel* title() const { return title_; }
    QWidget* dropArea() const { return dropArea_; }
    QLabel* preview() const { return preview_; }
    QLabel* statusLine() const { return status_; }
    QLabel* hint() const { return hint_; }
    QPushButton* chooseButton() const { return choose_; }
    QPushButton* removeButton() const { return remove_; }
    // The selected slot's option boxes, in the order shown; none for other selections.
    const QList<QCheckBox*>& optionBoxes() const { return boxes_; }

private:
    void rebuild();
    void choose();

    Inputs inputs_;
    QLabel* title_ = nullptr;
    QWidget* dropArea_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* choose_ = nullptr;
    QPushButton* remove_ = nullptr;
    QWidget* options_ = nullptr;
    QList<QCheckBox*> boxes_;
    EditorDropTarget* dropTarget_ = nullptr;
};

} // namespace deze::packages
