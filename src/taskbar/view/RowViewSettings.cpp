#include "taskbar/view/RowViewSettings.h"

#include "platform/Defaults.h"

namespace deze::taskbar {

RowViewSettings RowViewSettings::read(const platform::DefaultsDomain& d)
{
    RowViewSettings s;
    const auto flag = [&](const char* key, bool& into) {
        if (const auto v = d.boolValue(QString::fromLatin1(key)))
            into = *v;
    };
    const auto text = [&](const char* key, QString& into) {
        if (const auto v = d.stringValue(QString::fromLatin1(key)))
            into = *v;
    };
    flag("noOverflowSeparatorLine", s.noOverflowSeparatorLine);
    flag("allWindowsTabEnabled", s.allWindowsTabEnabled);
    flag("taskbarStretchToFit", s.stretchToFit);
    flag("zoomMediaOverflowClock", s.zoomMediaOverflowClock);
    text("taskbarMagnificationOptions", s.taskbarMagnificationOptions);
    text("taskbarTabLocation", s.tabLocation);
    flag("taskbarCenterAutoShift", s.centerAutoShift);
    flag("centerArrowAnimation", s.storedCenterArrowsEnabled);
    flag("suppressSnapshotModeInfo", s.suppressSnapshotModeInfo);
    flag("mediaShowBattery", s.mediaShowBattery);
    flag("mediaShowScreen", s.mediaShowScreen);
    flag("mediaShowSound", s.mediaShowSound);
    flag("mediaShowCPU", s.storedMediaShowCPU);
    flag("dezeHoverHighlights", s.hoverHighlights);
    flag("useTaskbarGradient", s.useTaskbarGradient);
    return s;
}

} // namespace deze::taskbar
