#include "taskbar/view/SystemFontMeasurer.h"

#include <QFont>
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

SystemFontMeasurer::SystemFontMeasurer() : metrics_(titleFont())
{ }

double SystemFontMeasurer::textWidth(const QString& text)
{
    if (const auto found = widths_.find(text); found != widths_.end())
        return found->second;
    // Titles come and go; a full table is simply started again.
    if (widths_.size() >= maximumRemembered)
        widths_.clear();
    const double width = metrics_.horizontalAdvance(text);
    widths_.emplace(text, width);
    return width;
}

} // namespace deze::taskbar
