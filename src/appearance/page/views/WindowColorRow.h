#pragma once

#include "appearance/page/ColorsPageRows.h"
#include "appearance/page/views/ColorSwatch.h"

#include <QWidget>

#include <functional>

class QToolButton;

namespace deze::appearance {

// One window on the colours page: its icon, title and application, its colour as a swatch that
// opens the colour panel, and "ⓧ". A saved custom colour always shows "ⓧ", which removes it; an
// open window shows "ⓧ" only while it has a colour, and sets it back to "Default".
class WindowColorRow final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { saved, open };
    struct Actions {
        // The colour panel, starting from the row's colour.
        std::function<void(const std::optional<QString>& current)> pickColor;
        // "ⓧ": none removes the window's colour, "Default" stores it.
        std::function<void(const std::optional<QString>& color)> setColor;
    };
    // `current` is the open window's live colour (ignored for a saved row).
    WindowColorRow(Kind kind, const WindowRow& row, const std::optional<QString>& current, bool untintedGlass,
        Actions actions, QWidget* parent = nullptr);

    QToolButton* colorButton() const { return colorButton_; }
    // Null when the row shows none.
    QToolButton* clearButton() const { return clearButton_; }
    const ColorSwatch& swatch() const { return *swatch_; }

private:
    QToolButton* colorButton_ = nullptr;
    QToolButton* clearButton_ = nullptr;
    ColorSwatch* swatch_ = nullptr;
};

} // namespace deze::appearance
