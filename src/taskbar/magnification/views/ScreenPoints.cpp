/*
 * Works out where a widget is seen when its top-level window may itself be shown inside a graphics
 * scene, one scene within another. `toGlobal` climbs one scene per call until it reaches a real
 * window, and `turnOf` and `widgetRect` measure by the points it returns. Only `widgetRect` then
 * flips the result to the bottom-left origin.
 */
#include "taskbar/magnification/views/ScreenPoints.h"

#include "platform/Screens.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPolygonF>
#include <QWidget>

#include <cmath>

namespace deze {

namespace {
// The view that shows a proxied top-level widget, if any.
QGraphicsView* showingView(const QWidget& top)
{
    const QGraphicsProxyWidget* proxy = top.graphicsProxyWidget();
    if (!proxy || !proxy->scene())
        return nullptr;
    const auto views = proxy->scene()->views();
    return views.isEmpty() ? nullptr : views.first();
}
} // namespace

ScreenPoints ScreenPoints::of(platform::Screens& screens)
{
    return ScreenPoints(platform::bottomLeftReferenceHeight(screens.screens()));
}

QWidget* ScreenPoints::hostWindow(QWidget& widget)
{
    QWidget* top = widget.window();
    while (QGraphicsView* view = showingView(*top))
        top = view->window();
    return top;
}

QPointF ScreenPoints::toGlobal(const QWidget& widget, QPointF local)
{
    const QWidget* top = widget.window();
    const QPointF inTop = &widget == top ? local : QPointF(widget.mapTo(top, QPointF(local)));
    if (QGraphicsView* view = showingView(*top)) {
        const QPointF scene = top->graphicsProxyWidget()->mapToScene(inTop);
        // The viewport belongs to the view's own window, which may be proxied in turn, hence the
        // recursion.
        return toGlobal(*view->viewport(), view->viewportTransform().map(scene));
    }
    return top->mapToGlobal(inTop);
}

double ScreenPoints::turnOf(const QWidget& widget)
{
    if (!showingView(*widget.window()))
        return 0.0;
    const QPointF o = toGlobal(widget, QPointF(0, 0));
    // Seen turned a quarter counter-clockwise, this point lies 100 above `o`: atan2(100, 0) gives
    // π/2.
    const QPointF x = toGlobal(widget, QPointF(100, 0));
    // Global y grows downwards; the turn is counted with y up.
    return std::atan2(-(x.y() - o.y()), x.x() - o.x());
}

QRectF ScreenPoints::widgetRect(const QWidget& widget, const QRectF& local) const
{
    if (!showingView(*widget.window())) {
        const QPointF topLeft = widget.mapToGlobal(local.topLeft());
        return fromLayer(QRectF(topLeft, local.size()));
    }
    // All four corners are needed, as a turn changes which are outermost: 40 by 10 turned a
    // quarter gives bounds 10 by 40.
    const QPolygonF corners { toGlobal(widget, local.topLeft()), toGlobal(widget, local.topRight()),
        toGlobal(widget, local.bottomRight()), toGlobal(widget, local.bottomLeft()) };
    return fromLayer(corners.boundingRect());
}

} // namespace deze
