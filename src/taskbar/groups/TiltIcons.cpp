/*
 * Ties each tilt area to its setting and its label in one table, and writes an area's switch to
 * the model. Lookups search the table, while writing goes through a switch over typed setting
 * keys, so a new area needs an entry in both.
 */
#include "taskbar/groups/TiltIcons.h"

#include "appearance/IconTilt.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze {

using appearance::TiltIconsArea;

const QList<TiltIconsAreaEntry>& tiltIconsAreas()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const QList<TiltIconsAreaEntry> areas {
        { TiltIconsArea::taskbar, SettingId::tiltIconsTaskbar, u"Taskbar"_s },
        { TiltIconsArea::startMenu, SettingId::tiltIconsStartMenu,
            u"Start Menu (Deze button & Favorites)"_s },
        { TiltIconsArea::quicklyLaunch, SettingId::tiltIconsQuicklyLaunch, u"Quickly Launch"_s },
        { TiltIconsArea::workspaces, SettingId::tiltIconsWorkspaces, u"WS (main WS icon & WS overlays)"_s },
        { TiltIconsArea::zoom, SettingId::tiltIconsZoom, u"Zoom (magnified icon)"_s },
        { TiltIconsArea::swell, SettingId::tiltIconsSwell, u"Swell (magnified icons)"_s },
    };
    return areas;
}

const TiltIconsAreaEntry& tiltIconsAreaEntry(TiltIconsArea area)
{
    const auto& areas = tiltIconsAreas();
    // Needs an entry for `area`: the search result is dereferenced as it is.
    return *std::find_if(
        areas.begin(), areas.end(), [area](const TiltIconsAreaEntry& e) { return e.area == area; });
}

void setTiltIconsAreaOn(AppModel& model, TiltIconsArea area, bool on)
{
    // There is no default label, so a value outside these cases writes nothing.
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

} // namespace deze
