/*
 * Computes the Start Menu's geometry and shadows from the taskbar location and the model's
 * settings. The layout is built in one pass: orientation fixes height and shift, these place
 * header and body, and the two columns then take their top and height from the body. The top
 * buffer shadow and the container image are worked out separately from the model, sharing only the
 * location rules and the frame width.
 */
#include "startmenu/StartMenuFrame.h"

#include "model/AppModel.h"

namespace deze::startmenu {

StartMenuFrame StartMenuFrame::forLocation(const StartMenuLocation& location)
{
    StartMenuFrame frame;
    frame.mirrored = location.taskbarIsTopOrLeft();
    const double height = frame.mirrored ? 524 : 522;
    frame.size = QSizeF(width, height);
    frame.contentShift = frame.mirrored ? -8 : -2;
    frame.placesFirst = location.startAtRightSide();

    // The stack of header and body fills the frame, is flipped about its centre when mirrored and
    // then shifted up.
    const double bodyHeight = height - headerHeight;
    // Mirrored, the body is 524 - 52 = 472 high, so it starts at -8 and the header at 464.
    // Upright, the header starts at -2 and the 470 high body at 50.
    if (frame.mirrored) {
        frame.header = QRectF(0, bodyHeight + frame.contentShift, width, headerHeight);
        frame.body = QRectF(0, frame.contentShift, width, bodyHeight);
    } else {
        frame.header = QRectF(0, frame.contentShift, width, headerHeight);
        frame.body = QRectF(0, headerHeight + frame.contentShift, width, bodyHeight);
    }
    // The list gets 390 - 165 = 225. With the places first it starts at 165; otherwise it starts
    // at 0 and the places at 225.
    const double listWidth = width - placesWidth;
    const double listX = frame.placesFirst ? placesWidth : 0;
    const double placesX = frame.placesFirst ? 0 : listWidth;
    frame.listColumn = QRectF(listX, frame.body.top(), listWidth, bodyHeight);
    frame.placesColumn = QRectF(placesX, frame.body.top(), placesWidth, bodyHeight);

    if (location.hasSideOutline()) {
        frame.outlineOpacity = 0.1;
        frame.sideShadow = { QColor::fromRgbF(0, 0, 0, 0.62f), 18, QPointF(0, 6) };
    } else {
        // Only the colour differs from the visible shadow; radius and offset stay the same.
        frame.sideShadow = { QColor(Qt::transparent), 18, QPointF(0, 6) };
    }
    // On the screen: the mirrored stack turns the downward offset it is given there upward.
    frame.bodyShadow = { QColor::fromRgbF(0, 0, 0, 0.48f), 7, QPointF(0, -3) };
    return frame;
}

StartMenuShadow topBufferShadow(const AppModel& model)
{
    const double h = model.topBufferShadowHeight();
    const bool right = StartMenuLocation { model.taskbarLocation() }.startAtRightSide();
    const QColor color = model.topBufferShadowEnabled()
        ? QColor::fromRgbF(0, 0, 0, static_cast<float>(model.topBufferShadowOpacity()))
        : QColor(Qt::transparent);
    // The horizontal offset has the size of the height setting and points toward the start
    // button's side.
    return { color, model.topBufferShadowBlur(), QPointF(right ? h : -h, h) };
}

std::optional<QRectF> containerImageRect(const AppModel& model)
{
    if (model.appContainerNoImage())
        return std::nullopt;
    constexpr double box = 48, padding = 4;
    const double scale = model.appContainerImageSize() / box;
    const double side = box * scale;
    // Scaled about its top-trailing corner, then moved by the offsets.
    const double right = StartMenuFrame::width - padding;
    const QPointF offset(model.appContainerImageRight() - model.appContainerImageLeft(),
        model.appContainerImageDown() - model.appContainerImageUp());
    // The right edge stays at 390 - 4 = 386 before the offsets, so a larger image grows left and
    // down. Size 48 starts at x 338, size 60 at x 326.
    return QRectF(right - side, padding, side, side).translated(offset);
}

} // namespace deze::startmenu
