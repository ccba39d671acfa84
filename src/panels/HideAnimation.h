#pragma once

#include <QEasingCurve>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <QTransform>

#include <optional>

namespace deze {
class AppModel;
}

// How the taskbar panels hide and come back in each animation style: the opacity and content
// transform of a hide at a progress (0 not yet hiding, 1 hidden), and the curve of a reveal.
namespace deze::panels::hide {

// The style in force: the model's, unless the machine speed overrides it.
QString effectiveStyle(const AppModel& model);
// The hide fades frame by frame: the refresh rate, the hide duration and the style allow it.
bool animatesHide(const AppModel& model);

double hideFadeAlpha(const AppModel& model, double progress, const QString& style);
// Whether the style moves or scales the content while it hides.
bool transformsContent(QStringView style);
// The content's transform for a hide progress, in the content's own coordinates (origin top left,
// y down), or the identity for styles that only fade. `location` says which way a slide leaves.
QTransform hideTransform(
    const AppModel& model, double progress, const QString& style, QStringView location, QSizeF contentSize);
QEasingCurve revealTimingFunction(const AppModel& model, const QString& style);

// A panel at this alpha or below counts as hidden.
constexpr double hiddenAlpha = 0.01;
// A reveal still runs while the panel is below this.
constexpr double fullAlpha = 0.999;
// Writes that would change alpha by no more than this are skipped.
constexpr double alphaTolerance = 0.001;

// The wait after the pointer left before a panel starts hiding, never under 0.05 s.
double autoHideDelaySeconds(int autoHideDelayMS);
// The fade tick's interval: one over the refresh rate held to 10…60 a second.
double fadeTickInterval(int appRefreshRate);

} // namespace deze::panels::hide
