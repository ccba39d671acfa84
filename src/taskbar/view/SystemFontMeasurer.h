#pragma once

#include "taskbar/view/TitleMeasurer.h"

#include <QHashFunctions>
#include <QString>

#include <unordered_map>

namespace deze::taskbar {

// Measures titles in the application's font at 12 points (one point is one logical pixel).
// Widths are remembered per text (the font never changes), so a redraw measures only new
// titles. Needs the GUI application object.
class SystemFontMeasurer final : public TitleMeasurer {
public:
    double textWidth(const QString& text) override;

private:
    std::unordered_map<QString, double> widths_;
};

} // namespace deze::taskbar
