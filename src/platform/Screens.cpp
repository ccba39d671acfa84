#include "platform/Screens.h"

namespace deze::platform {

QRectF toBottomLeft(const QRectF& rect, double height)
{
    return { rect.x(), height - rect.y() - rect.height(), rect.width(), rect.height() };
}

QRectF fromBottomLeft(const QRectF& rect, double height)
{
    // The flip is its own inverse.
    return toBottomLeft(rect, height);
}

double bottomLeftReferenceHeight(const QList<ScreenInfo>& screens)
{
    // QRectF::bottom() is y + height: the primary screen's lower edge.
    return screens.isEmpty() ? 0.0 : screens.first().frame.bottom();
}

std::optional<ScreenInfo> Screens::mainScreen()
{
    auto all = screens();
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

} // namespace deze::platform
