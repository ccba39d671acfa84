#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace deze::appearance {
class TabSystemColorPicker;
}

namespace deze::packages {

class DezePackageDocument;
class EditorPaneActions;
class EditorViewState;

// The right-hand pane of Apps & Icons: the selection's image options, its name for searching,
// bundle identifier, aliases and colour (or the theme-slot note), and its icon file. It keeps no
// state of its own: every field reads and writes the document or the view's state as it changes.
// The view wraps it in a vertical scroll area 360 wide.
class ApplicationDetailsPane final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        EditorViewState& state;
        DezePackageDocument& document;
        appearance::TabSystemColorPicker& colorPicker;
        // The image area and theme options, made by the view; the pane takes it over and shows it
        // while something is selected. May be null.
        QWidget* imageOptions = nullptr;
        // The Search menu's "Mac App Store…" and "Search Website…"; the preview colour after a
        // colour was picked or cleared.
        EditorPaneActions& actions;
    };

    explicit ApplicationDetailsPane(Inputs inputs, QWidget* parent = nullptr);

    // The parts tests and the view reach.
    QLineEdit* nameField() const { return nameField_; }
    QToolButton* searchMenuButton() const { return searchMenu_; }
    QLineEdit* bundleIdentifierField() const { return bundleField_; }
    QLineEdit* aliasesField() const { return aliasesField_; }
    QLineEdit* colorField() const { return colorField_; }
    QWidget* colorWell() const { return colorWell_; }
    QWidget* clearColorButton() const { return clearColor_; }
    QLabel* iconFileLabel() const { return iconFile_; }
    // What the colour well shows: the entry's valid colour, else dark grey with the hand symbol.
    QColor shownWellColor() const;
    bool wellShowsHand() const;
    // Which of the pane's faces shows: the placeholder, an entry's fields or a theme slot's note.
    enum class Face { placeholder, entry, themeSlot };
    Face face() const;

private:
    void refresh();
    void refreshFields();
    void refreshSearchEnabled();
    void pickColor();
    void applyPickedColor(const QString& target, QString name);
    // Writes a field of the selected entry; the field keeps what is being typed.
    void writeField(QLineEdit* field, const QString& key, const QString& text);

    Inputs inputs_;
    QStackedWidget* faces_ = nullptr;
    QWidget* placeholder_ = nullptr;
    QWidget* selection_ = nullptr;
    QWidget* entryFields_ = nullptr;
    QLabel* themeNote_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QToolButton* searchMenu_ = nullptr;
    QLineEdit* bundleField_ = nullptr;
    QLineEdit* aliasesField_ = nullptr;
    QLineEdit* colorField_ = nullptr;
    QWidget* colorWell_ = nullptr;
    QWidget* clearColor_ = nullptr;
    QLabel* iconFile_ = nullptr;
    QLineEdit* writingField_ = nullptr;
};

} // namespace deze::packages
