#pragma once

#include <QPointF>
#include <QRectF>

class QWidget;

namespace deze::platform {
class Screens;
}

namespace deze {

// The one place where the window layer's coordinates (global, top-left origin) become the screen
// points of the magnification maths (bottom-left origin, y up) and back.
class ScreenPoints {
public:
    explicit ScreenPoints(double referenceHeight) : height_(referenceHeight) { }
    static ScreenPoints of(platform::Screens& screens);

    QRectF fromLayer(const QRectF& rect) const
    {
        return { rect.left(), height_ - rect.bottom(), rect.width(), rect.height() };
    }
    QPointF fromLayer(QPointF p) const { return { p.x(), height_ - p.y() }; }
    QRectF toLayer(const QRectF& rect) const
    {
        return { rect.left(), height_ - rect.bottom(), rect.width(), rect.height() };
    }

    // A widget's rectangle (in its own coordinates) on screen. Goes through the global mapping so a
    // widget inside an offset panel, on a second screen, or in the turned rows of a side bar,
    // lands where it is seen (a turned rectangle by its bounds).
    QRectF widgetRect(const QWidget& widget, const QRectF& local) const;

    // Where a widget is seen: the window it is drawn in, through the scenes that show it turned.
    static QWidget* hostWindow(QWidget& widget);
    // The global (top-left origin) point of a widget's own point, through those scenes.
    static QPointF toGlobal(const QWidget& widget, QPointF local);
    // How far the widget's own x axis is turned on screen, counter-clockwise, in radians.
    static double turnOf(const QWidget& widget);

private:
    double height_;
};

} // namespace deze
