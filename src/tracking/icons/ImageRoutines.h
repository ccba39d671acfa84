#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace deze {
class AppModel;
}

namespace deze::tracking {

// Draws a short text (a link's glyph, the folder emoji) centred into a painter set up as a 64 by
// 64 point icon square.
void drawTextIcon(QPainter& painter, const QString& text);
// The taskbar's background image: none on a slower machine whose speed override turns it off,
// else the theme image of "taskbarBackgroundImage".
std::optional<QImage> taskbarBackgroundImageSetting(
    const AppModel& model, const std::function<std::optional<QImage>(const QString&)>& themeIconImage);

} // namespace deze::tracking
