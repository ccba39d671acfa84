#include "taskbar/view/SystemFontMeasurer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace deze::taskbar {

namespace {
constexpr std::size_t maximumRemembered = 4096;

QFont titleFont()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    return font;
}
} // namespace

double SystemFontMeasurer::textWidth(const QString& text)
{
    if (const auto found = widths_.find(text); found != widths_.end())
        return found->second;
    // Titles come and go; a full table is simply started again.
    if (widths_.size() >= maximumRemembered)
        widths_.clear();
    // A font of its own for each measure: a font kept would keep the engine it first measured
    // with after Qt's font cache lets go of it, beside the engine the tabs then draw with.
    const double width = QFontMetricsF(titleFont()).horizontalAdvance(text);
    widths_.emplace(text, width);
    return width;
}

} // namespace deze::taskbar
