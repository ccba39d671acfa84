#pragma once

#include "appearance/views/DezeAllWindowsGlyphView.h"

#include <QAbstractButton>
#include <QObject>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QMenu;

namespace deze {

class AppModel;

// The menu that picks the All Windows glyph (also the stacks mark over group tabs and Quickly
// Launch folders): one ticked item per choice, "None" storing no glyph. `onChange` is replaced
// at each presentation and kept afterwards.
class DezeAllWindowsGlyphPicker final : public QObject {
    Q_OBJECT
public:
    explicit DezeAllWindowsGlyphPicker(AppModel& model, QObject* parent = nullptr);

    // The menu as it pops up, its items ticked by the stored glyph; the caller owns it.
    QMenu* buildMenu(QWidget* parent = nullptr);
    // Pops the menu up at the pointer.
    void presentAllWindowsGlyphMenu(std::function<void()> onChange);
    // Stores the item's symbol (none unless it carries text) and that the user chose one.
    void choose(const QAction* item);

private:
    AppModel& model_;
    std::function<void()> onChange_;
};

// "Change Icon": a small italic link that opens the picker.
class AllWindowsGlyphMenu final : public QAbstractButton {
    Q_OBJECT
public:
    explicit AllWindowsGlyphMenu(AppModel& model, QWidget* parent = nullptr);
    // How the Settings window's Icons & Colors page, which cannot name this folder, makes it.
    static std::function<QWidget*(QWidget* parent)> maker(AppModel& model);

    DezeAllWindowsGlyphPicker& picker() { return *picker_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DezeAllWindowsGlyphPicker* picker_;
};

// The Taskbar Options card's stacks-glyph control: "Show" (the stacks mark on group tabs) and a
// button showing the free overlay text, the glyph or "None". The button leads to the All Windows
// row of the icon settings ("theme:allWindowsIcon") through `openIconSettings`; without it the
// button is shown disabled.
class StacksGlyphWithoutLabelsToggle final : public QWidget {
    Q_OBJECT
public:
    explicit StacksGlyphWithoutLabelsToggle(
        AppModel& model, QWidget* parent = nullptr, std::function<void(const QString& row)> openIconSettings = {});
    static inline const QString iconSettingsRow = QStringLiteral("theme:allWindowsIcon");
    // How the Settings window's Taskbar Options card, which cannot name this folder, makes it.
    static std::function<QWidget*(QWidget* parent)> maker(
        AppModel& model, std::function<void(const QString& row)> openIconSettings);

    QCheckBox* showToggle() const { return show_; }
    QAbstractButton* glyphButton() const { return button_; }

private:
    QCheckBox* show_;
    QAbstractButton* button_;
};

} // namespace deze
