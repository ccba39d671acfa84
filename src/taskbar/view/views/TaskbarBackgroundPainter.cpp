#include "taskbar/view/views/TaskbarBackgroundPainter.h"

#include "model/AppModel.h"
#include "taskbar/view/HexColors.h"
#include "taskbar/view/TaskbarPalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

QPainterPath unevenRoundedRect(const QRectF& r, double tl, double tr, double bl, double br)
{
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + tr);
    path.lineTo(r.right(), r.bottom() - br);
    path.quadTo(r.right(), r.bottom(), r.right() - br, r.bottom());
    path.lineTo(r.left() + bl, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bl);
    path.lineTo(r.left(), r.top() + tl);
    path.quadTo(r.left(), r.top(), r.left() + tl, r.top());
    path.closeSubpath();
    return path;
}

void paintTaskbarBackgroundLayers(QPainter& painter, const QRectF& rect, const AppModel& model,
    const TaskbarPalette& palette, bool flipVertical, const QPainterPath* shape)
{
    painter.save();
    if (shape) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(*shape);
    }
    const QString& mode = model.interfaceBaseColorMode();
    const bool baseMode
        = mode == "Custom"_L1 || mode == "Modern"_L1 || mode == "Deze"_L1 || mode == "Light"_L1;
    const bool gradient = model.useTaskbarGradient();
    QColor stops[3];
    if (baseMode) {
        stops[0] = colorFromHex(model.interfaceBaseColor(), 1.0);
        stops[1] = colorFromHex(model.interfaceBaseColor(), 0.78);
        stops[2] = colorFromHex(model.interfaceBaseColor(), 0.6);
    } else {
        stops[0] = QColor::fromRgbF(0.1f, 0.11f, 0.13f);
        stops[1] = QColor::fromRgbF(0.086f, 0.094f, 0.11f);
        stops[2] = QColor::fromRgbF(0.072f, 0.079f, 0.092f);
    }
    painter.setOpacity(painter.opacity() * model.barOpacity());
    if (gradient) {
        QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
        for (int i = 0; i < 3; ++i)
            fill.setColorAt(flipVertical ? 1.0 - i / 2.0 : i / 2.0, stops[i]);
        painter.fillRect(rect, fill);
    } else {
        painter.fillRect(rect, stops[0]);
    }
    painter.setOpacity(1.0);
    // The edge colour's layer covers the same extent; drawn as its outline so the base shows.
    if (const auto layer = edgeLayerColor(model, palette); layer && layer->alpha() > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(*layer, 1.0));
        painter.setBrush(Qt::NoBrush);
        if (shape)
            painter.drawPath(*shape);
        else
            painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.restore();
}

} // namespace deze::taskbar
