/*
 * Works from a preset's display name alone: whether it is built in, what paragraph describes it,
 * and which lines tell what it changes. Descriptions come from a chain of name tests that ends in
 * a generic text. Change lines are composed by recursion: a derived preset takes its base's lines
 * and appends its own. An appended line may name a setting the base already gave, and the later
 * line is the one that holds when the lines are applied. The fixed lists are built on first use
 * and only read afterwards.
 */
#include "settings/presets/PresetCatalogue.h"

#include "install/presets/InstallationPresets.h"
#include "packages/DezeBlueTaskbarPreset.h"

namespace deze::settings {

using namespace Qt::Literals::StringLiterals;

// Names are compared exactly, so the spaces and hyphens of "Top - On - Top" count. The package
// group must stay first, because isEmbeddedPreset looks only at the front entry.
const std::vector<QStringList>& builtInPresetGroups()
{
    static const std::vector<QStringList> groups {
        { u"Sleek Classy"_s, u"Sleek Classic Original"_s },
        { u"Ole Blue Dark"_s, u"Ole Blue Glass"_s, u"Blue Streaks"_s, u"Blue Camo 1"_s, u"Blue Camo 2"_s,
            u"Glassy"_s },
        { u"Top Classic"_s, u"Top Glass"_s, u"Top - On - Top"_s },
        { u"Bottom Classic"_s, u"Bottom Glass"_s },
        { u"Just Glass"_s },
    };
    return groups;
}

// False for "Ole Blue" and "Bottom Glass'ish" even though the catalogue has text or lines for
// them, since neither stands in a group.
bool isBuiltInPreset(const QString& name)
{
    for (const QStringList& group : builtInPresetGroups())
        if (group.contains(name))
            return true;
    return false;
}

// Putting a name into the first group is enough to send it down the package path of
// presetChangeLines, where its lines come from the callback and not from the fixed lists.
bool isEmbeddedPreset(const QString& name)
{
    return builtInPresetGroups().front().contains(name);
}

// Complete in itself: presetChangeLines returns it without any base, so an edit to the Ole Blue
// lists does not reach this preset. Whatever follows " (" is a remark, so "0.75 (Ole Blue Dark
// uses 0.69)" sets 0.75.
const QStringList& topOnTopLines()
{
    static const QStringList lines {
        u"Taskbar Location: Top-On-Top-L"_s,
        u"Interface Base Mode: Deze (default Light)"_s,
        u"Interface Base Color: #192331 (default #909196)"_s,
        u"Glass Effect: Off (default On)"_s,
        u"Glass Style: Tinted (default Untinted)"_s,
        u"Group Stack Sorting: Old to New (default None)"_s,
        u"Show Time and Date: On (default Off)"_s,
        u"Media Slider: Taskbar (default Overflow)"_s,
        u"Edge Mode: Glass (default Gray)"_s,
        u"Edge Color: #4D4D4D (default #808080)"_s,
        u"Taskbar Magnification: Zoom (default None)"_s,
        u"Windows-style Taskbar Mode: On (default Off)"_s,
        u"Animation Style: Scale + Fade (default Ease-Out Fade)"_s,
        u"Start Menu Glass Strength: 0.40 (default 0.50)"_s,
        u"Start Menu Glass Tint: 0.94 (default 0.30)"_s,
        u"Taskbar Glass Strength: 0.76 (default 0.50)"_s,
        u"Taskbar Glass Tint: 0.94 (default 0.30)"_s,
        u"Full Workspace Menu by Quickly Launch: Off (default On)"_s,
        u"Quickly Launch Icon Size: 26 (default 22)"_s,
        u"Start Menu Opacity: 0.55"_s,
        u"Taskbar Opacity: 0.75 (Ole Blue Dark uses 0.69)"_s,
        u"No Edge Line: On (default Off)"_s,
        u"Glass Group Popups: Off (default On)"_s,
        u"Battery High Color: #20A439"_s,
        u"Notification Badge Color: #093D91"_s,
        u"macOS Dock Position: Left (default Bottom)"_s,
    };
    return lines;
}

// Appended to the installer's "Bottom Glass" lines and inherited by Ole Blue Dark and the blue
// image presets, so a change here reaches those as well.
const QStringList& oleBlueGlassLines()
{
    static const QStringList lines {
        u"Taskbar Magnification: Swell (default None)"_s,
        u"Windows-style Taskbar Mode: On (default Off)"_s,
        u"Animation Style: Scale + Fade (default Ease-Out Fade)"_s,
        u"Interface Base Color: #192331 (default #909196)"_s,
        u"Start Menu Glass Strength: 0.40 (default 0.50)"_s,
        u"Start Menu Glass Tint: 0.94 (default 0.30)"_s,
        u"Taskbar Glass Strength: 0.76 (default 0.50)"_s,
        u"Taskbar Glass Tint: 0.94 (default 0.30)"_s,
        u"Full Workspace Menu by Quickly Launch: Off (default On)"_s,
        u"Quickly Launch Icon Size: 26 (default 22)"_s,
        u"Battery High Color: #20A439"_s,
        u"Notification Badge Color: #093D91"_s,
    };
    return lines;
}

// Comes after the Ole Blue Glass lines and overrides them where both name a setting. The base says
// Swell for the magnification and this list says Zoom, so Zoom is what remains.
const QStringList& oleBlueDarkLines()
{
    static const QStringList lines {
        u"Taskbar Magnification: Zoom (default None)"_s,
        u"Glass Effect: Off (default On)"_s,
        u"Start Menu Opacity: 0.55 (default 0.85)"_s,
        u"Taskbar Opacity: 0.69 (default 0.97)"_s,
        u"No Edge Line: On (default Off)"_s,
        u"Glass Group Popups: Off (default On)"_s,
        u"Media Slider: Taskbar (default Overflow)"_s,
        u"Tilt Icons: Off"_s,
    };
    return lines;
}

// Comes after the "Just Glass" lines. Each percentage is a transparency and the number in brackets
// its complement, which is what gets stored: 34% goes with 1 - 0.34 = 0.66. Change both together,
// because only the bracketed number is read back.
const QStringList& glassyLines()
{
    static const QStringList lines {
        u"Show Time and Date: On"_s,
        u"Blue Window Strips: On"_s,
        u"Show Tab Creation Time in Groups: On"_s,
        u"Media Slider: Taskbar"_s,
        u"Icon Transparency: 34% (stored opacity 0.66)"_s,
        u"Text / Item Transparency: 51% (stored opacity 0.49)"_s,
        u"Menu Glass: 26% (stored 0.74)"_s,
        u"Task Glass: 26% (stored 0.74)"_s,
    };
    return lines;
}

// Comes last in Blue Camo 1, so its Off for the Windows-style Taskbar Mode overrides the On
// inherited from oleBlueGlassLines. The background image and taskbar label lines name no setting;
// applyPresetLines hands them back to its caller.
const QStringList& blueCamo1Lines()
{
    static const QStringList lines {
        u"Taskbar Background Image: Blue Camo 1"_s,
        u"Taskbar Image Rendering: Stretch Image"_s,
        u"Taskbar Image Transparency: 0.5"_s,
        u"Windows-style Taskbar Mode: Off"_s,
        u"Group Single Windows Without Labels: Off"_s,
        u"Taskbar Labels: On"_s,
    };
    return lines;
}

QString PresetCatalogue::presetDescription(const QString& name)
{
    if (name == u"Sleek Classic Original"_s)
        return u"Sleek Classic Original: The original Sleek Classy. A built-in package preset with its own "
               "settings, taskbar and Start Menu images, and colors. Applies directly."_s;
    if (name == u"Sleek Classy"_s)
        return u"Sleek Classy: A built-in package preset with its own settings, taskbar and Start Menu "
               "images, and colors. Applies directly."_s;
    // A prefix test, so a longer title that begins with these words gets the same paragraph.
    if (name.startsWith(u"Revert to Standard"_s))
        return u"Revert to Standard: Restores the standard installed Deze taskbar preset and its normal "
               "layout choices."_s;
    if (name == u"Blue Camo 1"_s)
        return u"Blue Camo 1: Ole Blue Dark with the bundled digital camouflage taskbar image in Stretch "
               "Image mode and taskbar labels enabled."_s;
    if (name == u"Blue Streaks"_s)
        return u"Blue Streaks: Ole Blue with the larger bundled blue image in Stretch Image mode."_s;
    if (name == u"Blue Camo 2"_s)
        return u"Blue Camo 2: Ole Blue with the bundled narrow camouflage taskbar image in Stretch Image "
               "mode."_s;
    if (name == u"Glassy"_s)
        return u"Glassy: Just Glass with time and date, blue strips, group timestamps, taskbar media, 20% "
               "icon transparency, 51% text transparency, and 26% menu/task glass."_s;
    if (name == u"Ole Blue Glass"_s)
        return u"Ole Blue Glass: A blue-tinted bottom glass taskbar with swell magnification, stronger blue "
               "accents, and a compact modern appearance."_s;
    if (name == u"Ole Blue Dark"_s)
        return u"Ole Blue Dark: A darker, more opaque Ole Blue layout with Zoom magnification, reduced "
               "glass, media controls on taskbar and clock on right, and a subdued dark taskbar "
               "appearance."_s;
    if (name == u"Top - On - Top"_s)
        return u"Top - On - Top: An independent preset copied from Ole Blue Dark, using the Top-On-Top-L "
               "location and a more opaque taskbar."_s;
    static const QStringList installation { u"Top Classic"_s, u"Top Glass"_s, u"Bottom Classic"_s,
        u"Bottom Glass"_s, u"Just Glass"_s, u"Bottom Glass'ish"_s };
    if (installation.contains(name))
        return install::presets::installationPresetCatalogue(name);
    if (name == u"Both Taskbars @ Top"_s)
        return u"Both Taskbars @ Top: Experimental layout that places both Deze taskbars at the top of the "
               "screen."_s;
    // A misspelt built-in name ends here just as a user's own preset does, so this text is no
    // proof that such a preset exists.
    return u"Custom preset: Applies the saved Deze configuration stored in this preset."_s;
}

QStringList PresetCatalogue::presetChangeLines(const QString& name) const
{
    // The callback is tested first because calling an empty std::function throws. An unset
    // callback and an unreadable package both give an empty list, which the caller cannot tell
    // from an unknown name.
    if (isEmbeddedPreset(name))
        return embeddedLines_ ? embeddedLines_(name).value_or(QStringList()) : QStringList();
    // Kept apart from the general blue branch because it builds on Ole Blue Dark. The resulting
    // order is Bottom Glass, Ole Blue Glass, Ole Blue Dark, the camo1 settings, then its own
    // lines.
    if (name == u"Blue Camo 1"_s)
        return presetChangeLines(u"Ole Blue Dark"_s)
            + packages::settingLines(packages::DezeBlueTaskbarPreset::camo1) + blueCamo1Lines();
    // The base is asked for through this same method, so blueTaskbarPreset must not know "Ole Blue
    // Glass", or the recursion would never end.
    if (const auto blue = packages::blueTaskbarPreset(name)) {
        return presetChangeLines(u"Ole Blue Glass"_s) + packages::settingLines(*blue)
            + QStringList { u"Taskbar Background Image: "_s + name,
                  u"Taskbar Image Rendering: Stretch Image"_s, u"Taskbar Image Transparency: 0.5"_s };
    }
    // The installer's lines for this preset are looked up under another name, while
    // presetDescription asks for its text as "Top Classic".
    if (name == u"Top Classic"_s)
        return install::presets::installationPresetSettingLines(u"Top MacOS"_s);
    if (name == u"Glassy"_s)
        return presetChangeLines(u"Just Glass"_s) + glassyLines();
    if (name == u"Top Glass"_s || name == u"Bottom Classic"_s || name == u"Bottom Glass"_s
        || name == u"Just Glass"_s)
        return install::presets::installationPresetSettingLines(name);
    if (name == u"Top - On - Top"_s)
        return topOnTopLines();
    // "Ole Blue" is accepted as a second name for the same lines.
    if (name == u"Ole Blue Glass"_s || name == u"Ole Blue"_s)
        return install::presets::installationPresetSettingLines(u"Bottom Glass"_s) + oleBlueGlassLines();
    if (name == u"Ole Blue Dark"_s)
        return presetChangeLines(u"Ole Blue Glass"_s) + oleBlueDarkLines();
    return {};
}

} // namespace deze::settings
