/*
 * Holds the built-in presets as fixed text: a description for each name and the list of settings
 * it changes. Names are compared exactly, and some share an entry with another name. The setting
 * lines have the form that splitPresetSettingLine reads, so the same text can be shown and also
 * fed to DezePresetPreviewConfig. For the lines, a name should first pass through
 * installationPresetLookupName, because topClassic has its settings under another name.
 */
#include "install/presets/InstallationPresets.h"

using namespace Qt::StringLiterals;

namespace deze::install::presets {

namespace {
// References, not copies: the names are written down only in InstallRecord, and a change there
// carries over to the comparisons here.
const QString& topClassic = InstallRecord::topClassic;
const QString& topMacOS = InstallRecord::retiredTopMacOS;
const QString& bottomGlass = InstallRecord::bottomGlass;
}

// Always gives some text: a name that matches nothing, or differs only in case, gets the general
// sentence at the end.
QString installationPresetCatalogue(const QString& name)
{
    // Here both names are accepted directly, so the description needs no lookup beforehand, unlike
    // the setting lines.
    if (name == topClassic || name == topMacOS)
        return u"Top Classic: A classic top taskbar with solid styling, newer group items first, and quicker taskbar animations."_s;
    if (name == topGlass || name == topModern)
        return u"Top Glass: A clean translucent top taskbar with stronger glass surfaces and smooth slide-and-fade animations, media controls in the overflow area, no clock displayed."_s;
    if (name == bottomClassic)
        return u"Bottom Classic: A traditional bottom taskbar with solid styling, clock/date and media controls on the taskbar, and the macOS Dock moved left. Taskbar snaps in/out with no fade or animation."_s;
    if (name == bottomGlass)
        return u"Bottom Glass: A translucent bottom taskbar with classic Windows-style placement, clock/date on the taskbar, media controls in the overflow area, and the macOS Dock moved left. Glass effect with purple tint."_s;
    if (name == justGlass)
        return u"Just Glass: Bottom taskbar with clear see-through glass effect, taskbar items with no titles, swell zoom effect, and no blue strips. This is meant to be a basic clean & clear minimal modern taskbar that does not display blue strips, clock/time or timestamps on group items, and allows backgrounds to shine through."_s;
    return u"Applies the selected Deze preset and its saved taskbar configuration."_s;
}

// The part before the colon has to match the names in apply letter for letter to affect the
// preview. Other lines, such as "Animation Duration", are ignored there and serve only as text.
QStringList installationPresetSettingLines(const QString& name)
{
    // Asked for by topMacOS alone; topClassic has no branch and would fall through to the empty
    // list.
    if (name == topMacOS)
        return {
            // Of these five lines the preview reads only "Glass Effect", which switches glass off.
            u"Group Overlay: 🆓 Free (default Dot Grid)"_s,
            u"Glass Effect: Off (default On)"_s,
            u"Group Stack Sorting: New to Old (default None)"_s,
            u"Application Container Fade In: 200 ms (default 300 ms)"_s,
            u"Animation Duration: 300 ms (default 250 ms)"_s,
        };
    if (name == topGlass || name == topModern)
        return {
            // There is no location line, so the preview keeps its default top edge. The four glass
            // values are the ones it takes from here.
            u"Group Stack Sorting: New to Old (default None)"_s,
            u"Application Container Fade In: 500 ms (default 300 ms)"_s,
            u"Animation Duration: 500 ms (default 250 ms)"_s,
            u"Animation Style: Slide + Fade (default Ease-Out Fade)"_s,
            u"Start Menu Glass Strength: 0.85 (default 0.50)"_s,
            u"Start Menu Glass Tint: 0.65 (default 0.30)"_s,
            u"Taskbar Glass Strength: 0.90 (default 0.50)"_s,
            u"Taskbar Glass Tint: 0.75 (default 0.30)"_s,
            u"Interface Text Box Color: #3C3C3C (default system/default)"_s,
        };
    if (name == bottomClassic)
        return {
            // In the preview, "Bottom" sets the bottom edge with startAtLeading true, and the base
            // colour goes to both the taskbar and the start menu. "Taskbar" in the media line is
            // what turns showMedia on.
            u"Taskbar Location: Bottom (default Top)"_s,
            u"Interface Base Mode: Deze (default Light)"_s,
            u"Interface Base Color: #212121 (default #909196)"_s,
            u"Glass Effect: Off (default On)"_s,
            u"Glass Style: Tinted (default Untinted)"_s,
            u"Group Stack Sorting: Old to New (default None)"_s,
            u"Show Time and Date: On (default Off)"_s,
            u"Media Slider: Taskbar (default Overflow)"_s,
            u"Notification Badge Style: Triangle (default Dot)"_s,
            u"Full Notification Badge: On (default Off)"_s,
            u"Edge Mode: Default (default Gray)"_s,
            u"Edge Color: #4D4D4D (default #808080)"_s,
            u"Application Container Fade In: 200 ms (default 300 ms)"_s,
            u"Animation Duration: 300 ms (default 250 ms)"_s,
            u"macOS Dock Position: Left (default Bottom)"_s,
        };
    if (name == bottomGlass)
        return {
            // No "Glass Effect" line: glass stays on by default. The taskbar strength of 0.50
            // equals its default, so that line changes nothing in the preview.
            u"Taskbar Location: Bottom (default Top)"_s,
            u"Interface Base Mode: Deze (default Light)"_s,
            u"Interface Base Color: #340A41 (default #909196)"_s,
            u"Glass Style: Tinted (default Untinted)"_s,
            u"Group Stack Sorting: Old to New (default None)"_s,
            u"Show Time and Date: On (default Off)"_s,
            u"Notification Badge Style: 🆓 Free (default Dot)"_s,
            u"Group Overlay: 🆓 Free (default Dot Grid)"_s,
            u"All Windows Tab: Off (default On)"_s,
            u"Edge Mode: Glass (default Gray)"_s,
            u"Edge Color: #4D4D4D (default #808080)"_s,
            u"Application Container Fade In: 500 ms (default 300 ms)"_s,
            u"Animation Duration: 500 ms (default 250 ms)"_s,
            u"Animation Style: Slide + Fade (default Ease-Out Fade)"_s,
            u"Start Menu Glass Strength: 0.45 (default 0.50)"_s,
            u"Start Menu Glass Tint: 0.40 (default 0.30)"_s,
            u"Taskbar Glass Strength: 0.50 (default 0.50)"_s,
            u"Taskbar Glass Tint: 0.75 (default 0.30)"_s,
            u"macOS Dock Position: Left (default Bottom)"_s,
        };
    if (name == justGlass)
        return {
            // "Swell" switches magnification on in the preview, as any value but "none", "off" or
            // "0" does. The taskbar mode and the grouping line further down both hide the titles,
            // so changing just one of them to "Off" may not bring the titles back.
            u"Taskbar Location: Bottom (default Top)"_s,
            u"macOS Dock Position: Left (default Bottom)"_s,
            u"Dock Glass Surfaces: On (default Off)"_s,
            u"Taskbar Magnification: Swell (default None)"_s,
            u"Swell Extra Size: 40 (default 60)"_s,
            u"Interface Base Mode: Deze (default Light)"_s,
            u"Interface Base Color: #737578 (default #909196)"_s,
            u"Glass Style: Tinted (default Untinted)"_s,
            u"Start Menu Glass Strength: 0.45 (default 0.50)"_s,
            u"Start Menu Glass Tint: 0.08 (default 0.30)"_s,
            u"Taskbar Glass Strength: 0.50 (default 0.50)"_s,
            u"Icon Transparency: 75% (stored opacity 0.25)"_s,
            u"Text / Item Transparency: 75% (stored opacity 0.25)"_s,
            u"Taskbar Glass Tint: 0.08 (default 0.30)"_s,
            u"Group Popup Glass Strength: 0.88 (default 0.75)"_s,
            u"Start Menu Opacity: 0.88 (default 0.85)"_s,
            u"Taskbar Opacity: 0.90 (default 0.97)"_s,
            u"Group Popup Opacity: 0.90 (default 0.94)"_s,
            u"Edge Mode: Glass (default Gray)"_s,
            u"Edge Color: #C7C9CC (default #808080)"_s,
            u"Use Taskbar Gradient: Off (default On)"_s,
            u"Interface Text Box Color: #343638 (default system/default)"_s,
            u"Windows-style Taskbar Mode: On (default Off)"_s,
            u"Group Single Windows Without Labels: On (default Off)"_s,
            u"Group Stack Sorting: Old to New (default None)"_s,
            u"Show Tab Creation Time in Groups: Off (default On)"_s,
            u"Quickly Launch Icon Size: 28 (default 22)"_s,
            u"Workspace Icon Size: 26 (default 22)"_s,
            u"Full Workspace Menu by Quickly Launch: Off (default On)"_s,
            u"Blue Window Strips: Off (default On)"_s,
            u"Notification Badge Color: #D94B45 (default #FF3B30)"_s,
            u"Auto-hide Delay: 450 ms (default 400 ms)"_s,
            u"Animation Style: Scale + Fade (default Ease-Out Fade)"_s,
            u"Finder/Safari preset app colors: Removed"_s,
        };
    // Also the answer for an unknown name. A preview built from an empty list shows the defaults,
    // apart from the corrections for the classic names.
    return {};
}

// Leads topClassic to the entry kept under topMacOS; any other name, known or not, comes back
// unchanged. With it, topClassic yields the five lines of that entry, without it none. Use the
// result for the lookup only: it is not the name the description gives the preset.
QString installationPresetLookupName(const QString& name)
{
    return name == topClassic ? topMacOS : name;
}

} // namespace deze::install::presets
