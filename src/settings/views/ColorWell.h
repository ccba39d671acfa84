#pragma once

#include "shell/SettingBinding.h"

#include <QColor>
#include <QToolButton>

namespace deze::appearance {
class TabSystemColorPicker;
}

namespace deze::settings {

// A colour well: a swatch of the bound colour that opens the program's colour panel (no alpha)
// and stores every colour the user moves to at once. It follows the bound value.
class ColorWell final : public QToolButton {
    Q_OBJECT
public:
    ColorWell(shell::SettingBinding<QColor> color, appearance::TabSystemColorPicker& picker,
        QWidget* parent = nullptr);

    QColor shownColor() const { return shown_; }
    void refresh();

private:
    shell::SettingBinding<QColor> color_;
    QColor shown_;
};

} // namespace deze::settings
