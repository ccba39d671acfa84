#pragma once

// The drawn blue arrow that points from the "Current Settings" caption to the "Save Preset"
// button of the Application Presets window, and the placement of that button.

#include <QWidget>

class QAbstractButton;

namespace deze::settings {

// Clicks pass through it to what lies below. Nothing is drawn 40 wide or less, or 8 high or less.
class PresetSaveArrowView final : public QWidget {
public:
    explicit PresetSaveArrowView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The arrow's start, from the container's leading edge.
inline constexpr int presetSaveArrowStart = 158;

// The button keeps its size, its leading edge on the container's centre line, centred
// vertically with `alignWith`; the arrow runs from x = 158 to 12 before the button, 28 high,
// kept so as the container resizes.
PresetSaveArrowView* installPresetSaveArrow(QWidget& container, QAbstractButton& button, QWidget& alignWith);

} // namespace deze::settings
