#include "taskbar/magnification/views/ScreenPoints.h"

#include "platform/Screens.h"

#include <QWidget>

namespace deze {

ScreenPoints ScreenPoints::of(platform::Screens& screens)
{
    return ScreenPoints(platform::bottomLeftReferenceHeight(screens.screens()));
}

QRectF ScreenPoints::widgetRect(const QWidget& widget, const QRectF& local) const
{
    const QPointF topLeft = widget.mapToGlobal(local.topLeft());
    return fromLayer(QRectF(topLeft, local.size()));
}

} // namespace deze
