#pragma once

#include <QEasingCurve>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringView>

namespace deze {
class AppModel;
}

// Where the Start Menu stands beside the start button for each taskbar location, which way it
// travels when a slide opens or closes it, and the curves of its opening and closing. Geometry is
// in screen points with the origin at the bottom left.
namespace deze::panels::startmenu {

inline constexpr double menuWidth = 390;

struct Placement {
    QSizeF contentSize;
    // The area counted as the start button while the menu is open.
    QRectF startButtonFrame;
    // The panel's bottom-left corner.
    QPointF origin;
    QRectF frame() const { return { origin, contentSize }; }
};

// `button` the start button's frame, `screen` and `visible` the frame and visible frame of the
// screen it is on (the button itself when there is no screen).
Placement place(QStringView location, const QRectF& button, const QRectF& screen, const QRectF& visible,
    bool menuBarHidden);

// The offset of a slide's start (opening) and end (closing) from the menu's frame: away from the
// screen edge the taskbar lies on.
QPointF slideOffset(QStringView location, double travel);

QEasingCurve openTimingFunction(const AppModel& model, const QString& style);
QEasingCurve closeTimingFunction(const AppModel& model, const QString& style);

} // namespace deze::panels::startmenu
