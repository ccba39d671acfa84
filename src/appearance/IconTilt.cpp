/*
 * Works out how far the icons of an area are tilted, from the model's settings. iconTiltRotation
 * takes its angle from tiltIconsAngle, which asks tiltIconsAreaOn for the area's own switch;
 * nothing is kept between calls.
 */
#include "appearance/IconTilt.h"

#include "model/AppModel.h"

using namespace Qt::StringLiterals;

namespace deze::appearance {

QString areaName(TiltIconsArea area)
{
    switch (area) {
    case TiltIconsArea::taskbar:
        return u"Taskbar"_s;
    case TiltIconsArea::startMenu:
        return u"StartMenu"_s;
    case TiltIconsArea::quicklyLaunch:
        return u"QuicklyLaunch"_s;
    case TiltIconsArea::workspaces:
        return u"Workspaces"_s;
    case TiltIconsArea::zoom:
        return u"Zoom"_s;
    case TiltIconsArea::swell:
        return u"Swell"_s;
    }
    // Reached only by a value outside the enum, which gets a null string. Without a default label,
    // compilers can point out an area that has no case.
    return {};
}

bool tiltIconsAreaOn(const AppModel& model, TiltIconsArea area)
{
    switch (area) {
    case TiltIconsArea::taskbar:
        return model.tiltIconsTaskbar();
    case TiltIconsArea::startMenu:
        return model.tiltIconsStartMenu();
    case TiltIconsArea::quicklyLaunch:
        return model.tiltIconsQuicklyLaunch();
    case TiltIconsArea::workspaces:
        return model.tiltIconsWorkspaces();
    case TiltIconsArea::zoom:
        return model.tiltIconsZoom();
    case TiltIconsArea::swell:
        return model.tiltIconsSwell();
    }
    return true;
}

double tiltIconsAngle(const AppModel& model, TiltIconsArea area)
{
    if (!model.tiltIconsEnabled() || !tiltIconsAreaOn(model, area))
        return 0.0;
    // A direction other than "right" tilts the other way: 15 degrees give 15 for "right" and -15
    // otherwise, which iconTiltRotation turns back into 15 for right-to-left.
    const double d = model.tiltIconsDegrees();
    return model.tiltIconsDirection() == u"right"_s ? d : -d;
}

double iconTiltRotation(const AppModel& model, TiltIconsArea area, bool rightToLeft)
{
    const double angle = tiltIconsAngle(model, area);
    return rightToLeft ? -angle : angle;
}

} // namespace deze::appearance
