/*
 * Holds the scripted screen list and announces its replacement through the manual clock.
 */
#include "platform/sim/SimScreens.h"

#include "platform/sim/ManualClock.h"

namespace deze::sim {

SimScreens::SimScreens(ManualClock& clock) : clock_(clock)
{
    // The bar takes the top 25 of 900 points, leaving 875; at scale 2 the 1440 x 900 frame is 2880
    // x 1800 pixels.
    screens_.append(platform::ScreenInfo { .identifier = QStringLiteral("sim-main"),
        .frame = QRectF(0, 0, 1440, 900),
        .visibleFrame = QRectF(0, 25, 1440, 875),
        .scale = 2.0,
        .pixelSize = QSize(2880, 1800),
        .workArea = QRectF(0, 25, 1440, 875) });
}

void SimScreens::setScreens(QList<platform::ScreenInfo> screens)
{
    screens_ = std::move(screens);
    for (platform::ScreenInfo& screen : screens_)
        if (screen.workArea.isEmpty())
            screen.workArea = screen.visibleFrame;
    // screens() already returns the new list before this signal goes out.
    clock_.post([this] { Q_EMIT screensChanged(); });
}

} // namespace deze::sim
