#include "taskbar/groups/TiltIcons.h"

#include "model/AppModel.h"
#include "platform/Defaults.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze {

const QList<TiltIconsAreaEntry>& tiltIconsAreas()
{
    static const QList<TiltIconsAreaEntry> areas {
        { TiltIconsArea::taskbar, u"tiltIconsTaskbar"_s, u"Taskbar"_s },
        { TiltIconsArea::startMenu, u"tiltIconsStartMenu"_s, u"Start Menu (Deze button & Favorites)"_s },
        { TiltIconsArea::quicklyLaunch, u"tiltIconsQuicklyLaunch"_s, u"Quickly Launch"_s },
        { TiltIconsArea::workspaces, u"tiltIconsWorkspaces"_s, u"WS (main WS icon & WS overlays)"_s },
        { TiltIconsArea::zoom, u"tiltIconsZoom"_s, u"Zoom (magnified icon)"_s },
        { TiltIconsArea::swell, u"tiltIconsSwell"_s, u"Swell (magnified icons)"_s },
    };
    return areas;
}

const TiltIconsAreaEntry& tiltIconsAreaEntry(TiltIconsArea area)
{
    const auto& areas = tiltIconsAreas();
    return *std::find_if(
        areas.begin(), areas.end(), [area](const TiltIconsAreaEntry& e) { return e.area == area; });
}

void setTiltIconsAreaOn(AppModel& model, TiltIconsArea area, bool on)
{
    switch (area) {
    case TiltIconsArea::taskbar:
        model.set(setting::tiltIconsTaskbar, on);
        return;
    case TiltIconsArea::startMenu:
        model.set(setting::tiltIconsStartMenu, on);
        return;
    case TiltIconsArea::quicklyLaunch:
        model.set(setting::tiltIconsQuicklyLaunch, on);
        return;
    case TiltIconsArea::workspaces:
        model.set(setting::tiltIconsWorkspaces, on);
        return;
    case TiltIconsArea::zoom:
        model.set(setting::tiltIconsZoom, on);
        return;
    case TiltIconsArea::swell:
        model.set(setting::tiltIconsSwell, on);
        return;
    }
}

void resetTiltIconsSettings(AppModel& model)
{
    // The model reads its defaults again first (each set writes its key), then the keys go, so
    // the stored file holds none of them and the icons redraw upright.
    model.set(setting::tiltIconsTaskbar, true);
    model.set(setting::tiltIconsStartMenu, true);
    model.set(setting::tiltIconsQuicklyLaunch, true);
    model.set(setting::tiltIconsZoom, true);
    model.set(setting::tiltIconsSwell, true);
    model.set(setting::tiltIconsWorkspaces, true);
    model.set(setting::tiltIconsEnabled, false);
    model.set(setting::tiltIconsDirection, u"left"_s);
    model.set(setting::tiltIconsDegrees, defaultTiltDegrees);
    auto& domain = model.defaultsDomain();
    for (const QString& key : { u"tiltIconsTaskbar"_s, u"tiltIconsStartMenu"_s, u"tiltIconsQuicklyLaunch"_s,
             u"tiltIconsZoom"_s, u"tiltIconsSwell"_s, u"tiltIconsWorkspaces"_s, u"tiltIconsEnabled"_s,
             u"tiltIconsDirection"_s, u"tiltIconsDegrees"_s })
        domain.remove(key);
}

} // namespace deze
