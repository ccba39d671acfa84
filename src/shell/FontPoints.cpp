/*
 * Scales by 72 over the primary screen's dpi: at 96 dpi, 12 becomes 9.
 */
#include "shell/FontPoints.h"

#include <QGuiApplication>
#include <QScreen>

namespace deze::shell {

double pointsAsPixels(double points)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen the size comes back unchanged.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 0.0;
    return dpi > 0 ? points * 72.0 / dpi : points;
}

} // namespace deze::shell
