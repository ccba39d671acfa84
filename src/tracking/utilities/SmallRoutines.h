#pragma once

#include "model/StateTypes.h"

#include <QImage>
#include <QRectF>

#include <functional>

class QPainter;

namespace deze::platform {
class DefaultsDomain;
}
namespace deze::shell {
class Alerts;
}

namespace deze::tracking {

// The question before quitting; `terminate` is the normal quit path.
void confirmQuit(shell::Alerts& alerts, const std::function<void()>& terminate);

// A preferences file the program can no longer write. When only the file is the trouble it is
// copied aside and the settings are started afresh; when its folder is not writable nothing is
// wiped (a fresh start could not be stored either). Either way a runtime issue is recorded.
// True when the settings were removed.
bool repairUnwritablePreferences(const QString& preferencesFolder, const QString& bundleIdentifier,
    platform::DefaultsDomain& domain,
    const std::function<void(const QString& title, const QString& message)>& recordIssue);

// The sort predicate by tab time; a task without a time counts as the distant past.
bool tabTimeOrderPrecedes(const DateMap& times, const std::pair<int, RunningAppItem>& a,
    const std::pair<int, RunningAppItem>& b, bool ascending);

// Two copies of the image, the back one faded; the magnification's stacked icon.
bool drawStackedImage(QPainter& painter, const QImage& image, const QRectF& target);

} // namespace deze::tracking
