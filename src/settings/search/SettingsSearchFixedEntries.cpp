// The settings search's own entries: every row group of the Settings tab and every other tab of
// the window, with the words a user may type for each (its labels, options, values and common
// synonyms, in lower case).
#include "settings/search/SettingsSearchIndex.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

// An entry is an identifier, the title of the result and its search words, in that order.
// Identifiers aren't unique: "search.animation" stands for three entries, "search.quickLaunch" and
// "search.startLock" for two each, so a map keyed by identifier would lose some. The form varies
// as well: "mediaAreaSettingsRow" has no "search." prefix, and the "search.tab." ones end in a
// name with its spaces and punctuation kept, as in "search.tab..QPAK Packager" with its two dots.
// That name needn't be the title: "search.tab.Quickly Launch" is titled "Quickly Launch
// AppleScript wait".
const QList<SettingsSearchEntry>& settingsSearchFixedEntries()
{
    // Adjacent literals are joined with nothing between them, so each piece but the last must end
    // in a space: without it "handler " and "restore" would become "handlerrestore", and neither
    // word would stand alone. The words don't repeat the whole title: "Taskbar interaction" has
    // neither of its title's words among them, so matching against the words alone would miss it.
    // Phrases may recur, as "ctrl tab" does under both the login and the switcher entry, so one
    // query can fit several. Spelling variants such as "color" and "colour" are written out where
    // both should be found.
    static const QList<SettingsSearchEntry> entries {
        { u"search.applicationPath"_s, u"Application Path / Application actions"_s,
            u"application path location folder installed copy register .qpak packages package handler "
            u"restore defaults reset search settings missing apps uninstall application"_s },
        { u"search.applicationLogin"_s, u"Open Deze at Login / Hotkeys"_s,
            u"open deze login startup boot launch automatically hotkeys keyboard control escape ctrl esc "
            u"control tab ctrl tab mouse corners"_s },
        { u"search.presets"_s, u"Taskbar Presets"_s,
            u"taskbar presets preset quick pick choose a preset preset manager built-in presets backup save "
            u"export import qpak package look theme style"_s },
        { u"search.locationDock"_s, u"Taskbar Location / macOS Dock"_s,
            u"taskbar location position edge top bottom left right top classic bottom glass size height "
            u"macos dock dock position dock auto hide"_s },
        { u"search.taskbarGrouping"_s, u"Groups / New windows"_s,
            u"groups grouping as needed always never specific apps new windows first last tab groups stack "
            u"sorting old to new new to old stacks glyph group glyph"_s },
        { u"mediaAreaSettingsRow"_s, u"Media"_s,
            u"media area options cpu battery brightness sound volume speaker mouse scroll reverse smooth "
            u"volume rate brightness rate slider taskbar overflow mouse and scroll options ws tab "
            u"workspace tab"_s },
        { u"search.taskbarChecks1"_s, u"Taskbar visibility"_s,
            u"auto hide deze taskbar auto hide overflow show time & date clock date 24hr 24 hour blue strips "
            u"overflow background visibility"_s },
        { u"search.taskbarChecks2"_s, u"Taskbar interaction"_s,
            u"corner actions hover opens container double click tab to minimize invert highlight item "
            u"highlights hover highlights mouse click"_s },
        { u"search.taskbarChecks3"_s, u"Taskbar tab behavior"_s,
            u"single-app previous strips previous strip show group creation time use the all windows tab "
            u"all windows tab"_s },
        { u"search.autoHide"_s, u"Auto Hide Deze Taskbar"_s,
            u"auto hide autohide hide taskbar show taskbar reveal screen edge keep shown always shown"_s },
        { u"search.labels"_s, u"Labels / Group single windows"_s,
            u"labels do not use labels on taskbar items icon only icons only titles text group single "
            u"windows stretch to fit"_s },
        { u"search.autoHideDelay"_s, u"Normal Auto Hide Delay"_s,
            u"auto hide delay reveal delay hide delay wait seconds milliseconds timing"_s },
        { u"search.topMenu"_s, u"macOS Top Context Menu"_s,
            u"macos top context menu menu bar top menu bar hide menu bar always never top taskbar"_s },
        { u"search.topBuffer"_s, u"Top Buffer Detection"_s,
            u"top buffer detection auto detect use buffer no buffer gap menu bar top taskbar"_s },
        { u"search.topPresets"_s, u"Additional top presets"_s,
            u"additional top presets additional presets top taskbar legacy deprecated"_s },
        { u"search.startIconSize"_s, u"Applications Container icon size"_s,
            u"applications container icon size my applications container start button image size start "
            u"menu deze menu button"_s },
        { u"search.startIcon"_s, u"Deze icon"_s,
            u"deze icon start button image change deze image set left set right image offset pad hide "
            u"image in start menu logo"_s },
        { u"search.startLock"_s, u"Lock Applications Container"_s,
            u"lock my applications container to taskbar lock hold open start menu keep open"_s },
        { u"search.appearanceBase"_s, u"Glass / Base color"_s,
            u"glass base color colour background taskbar color bar color use taskbar gradient gradient "
            u"dark light"_s },
        { u"search.appearanceIcons"_s, u"Icon / Glass options"_s,
            u"dark icons icon quality 64 128 256 512 1024 glass group popups gradient no edge line separator "
            u"tilt icons tilt options direction degrees zoom swell bold text custom text app color"_s },
        { u"search.appearanceStrips"_s, u"Blue strips / Edge color"_s,
            u"blue strips current window strip previous window strips strip effects grow edge color edge "
            u"line colour visual effects"_s },
        { u"search.appearanceTransparency"_s, u"Transparency"_s,
            u"transparency opacity menu transparency bar / tasks transparency group icon text / item "
            u"transparency tab colour taskbar image see through"_s },
        { u"search.appearanceGlass"_s, u"Glass strength / Tint"_s,
            u"glass strength tint tinted glass intensity frosted colour overlay"_s },
        { u"search.appearanceActions"_s, u"Application Icons & Window Colors"_s,
            u"application icons window colors icons & colors icon packs custom icons change icon window "
            u"colours background image start menu image grayscale"_s },
        { u"search.badgeIndication"_s, u"Indication of indication indicator"_s,
            u"badge indication blink on reveal burst lightning bounce include all windows tab notify when "
            u"notified animation"_s },
        { u"search.badge"_s, u"Notification Alerts"_s,
            u"notifications badges badge color badge shape dot count image badge opacity counter unread"_s },
        { u"search.attention"_s, u"Application attention list"_s,
            u"attention apps allow all specific apps which applications show badges allowed blocked"_s },
        { u"search.expertIconCache"_s, u"Maximum cached app icons/packages"_s,
            u"memory ram cache icon package limit"_s },
        { u"search.expertDownArrow"_s, u"Down arrow uses"_s,
            u"down arrow uses hide minimize hide + minimize hide all arrow key keyboard"_s },
        { u"search.expertLogoffSwitch"_s, u"Logoff / Switch User Commands"_s,
            u"logoff log out logout switch user commands hotkeys direct session"_s },
        { u"search.animation"_s, u"Animation / Configure / Menu Fade Refresh Rate / Tab Location"_s,
            u"animation style slide only slide + fade ease-out fade instant configure animation menu fade "
            u"refresh rate tab location classic center reversed auto shift swell zoom magnification"_s },
        { u"search.centerArrows"_s, u"Center Arrows"_s,
            u"center arrows centre arrow animation trails glyph colour color opacity speed milliseconds "
            u"centered tabs"_s },
        { u"search.animation"_s, u"Fade-Out Animation"_s,
            u"fade out animation duration hide milliseconds"_s },
        { u"search.animation"_s, u"Fade-In My App Container"_s,
            u"fade in my app container applications container start menu open animation duration "
            u"milliseconds"_s },
        { u"search.hotkeys"_s, u"Control hotkeys and actions"_s,
            u"control escape ctrl esc shift control escape system monitor control tab hotkeys keyboard "
            u"shortcuts actions mouse corners"_s },
        { u"search.quickLaunch"_s, u"Quickly Launch"_s,
            u"quickly launch quick launch new window methods launcher custom launchers application "
            u"screenshot record show desktop pivo icon order"_s },
        { u"search.quickLaunch"_s, u"Built-in Quickly Launch Apps"_s,
            u"built-in quickly launch apps add built-in apps files terminal browser text editor "
            u"calculator screenshot show desktop pivo switcher"_s },
        { u"search.piVo"_s, u"Pivo Switcher"_s,
            u"pivo switcher window switcher control tab ctrl tab shift control tab previews thumbnails "
            u"tiles list lock open alt tab"_s },
        { u"search.workspace"_s, u"Workspaces"_s,
            u"workspace workspaces ws tabs switching sync taskbar refresh scans icon size display full "
            u"menu quickly launch"_s },
        { u"search.workspaceDisplayMenu"_s, u"Display Full WS Menu by Quickly Launch"_s,
            u"display full ws menu by quickly launch workspace menu workspaces desktops beside quickly "
            u"launch"_s },
        { u"search.expertScan"_s, u"Expert scan options"_s,
            u"badge scan interval badge scan on taskbar show/confirm cache notification badges scan limits "
            u"busy applications"_s },
        { u"search.expertRates"_s, u"Expert refresh rates"_s,
            u"taskbar refresh rate window scan rate background refresh interval seconds sec timers"_s },
        { u"search.appearanceSettingsColors"_s, u"Settings Menu Colors"_s,
            u"settings menu colors settings window colours background open tab tab row containers header "
            u"band header lines text glass behind the window page transparency layer transparency "
            u"restore default menu colors"_s },
        { u"search.expertHeavyLoads"_s, u"Optimize Taskbar For Heavy Loads"_s,
            u"optimize taskbar for heavy loads heavy load skip animations during heavy load reveal fresh "
            u"method two remember app kinds smooth cpu counter readings performance many windows"_s },
        { u"search.startLock"_s, u"App Folder Behavior"_s,
            u"app folder behavior up arrow applications list folder icon finder folders macos launcher "
            u"start menu configure"_s },
        { u"search.expertSpeedOverride"_s, u"Speed Override Options"_s,
            u"speed override options speed overrides machine speed high medium low timers this machine"_s },
        { u"search.expertPriority"_s, u"Scheduling / Priority"_s,
            u"scheduling priority work priority process priority nice background latency"_s },
        { u"search.expertCPUConservation"_s, u"Conserve cpu by hiding taskbar"_s,
            u"conserve cpu conservation save cpu idle hidden taskbar background refresh battery"_s },
        { u"search.expertQLHover"_s, u"Hover QL Item to open QL App"_s,
            u"hover ql item to open ql app drag-hover app activation drag hover activation seconds sec "
            u"quickly launch"_s },
        { u"search.tab.Quickly Launch"_s, u"Quickly Launch AppleScript wait"_s,
            u"quickly launch ql applescript new window wait delay safari chrome finder textedit expert"_s },
        { u"search.expertAction"_s, u"Action refresh"_s,
            u"action refresh delay none scan & publish scan only publish only background mode refresh "
            u"modes"_s },
        { u"search.expertTop"_s, u"Top macOS Style Taskbar"_s,
            u"top macos style taskbar top taskbar wait ms show wait menu bar"_s },
        { u"search.expertShadow"_s, u"Top Taskbar Buffer Shadows"_s,
            u"top taskbar buffer shadows cast taskbar shadows into top buffer shadow"_s },
        { u"search.expertBattery"_s, u"Battery Colors"_s,
            u"battery colors colours high mid low thresholds percent level charge"_s },
        { u"search.expertBlacklist"_s, u"Taskbar Blacklist"_s,
            u"taskbar blacklist hide windows exclude ignore finder desktop task never get a tab"_s },
        { u"search.expertTweaks"_s, u"Taskbar Tweaks"_s,
            u"taskbar tweaks additional expert settings applications container bump width offsets"_s },
        { u"search.expertAX"_s, u"Alternate AX Identifier Apps"_s,
            u"alternate ax identifier apps missing apps window number missing app report flicker duplicate "
            u"vanish tracking"_s },
        { u"search.maintenanceCache"_s, u"Icon Cache / Debug Log"_s,
            u"icon cache debug log clear icon cache logging log file diagnostics"_s },
        { u"search.maintenanceTemp"_s, u"macOS / Safari cleanup"_s,
            u"macos safari cleanup temporary files caches clean cleaner temp"_s },
        { u"search.maintenanceGeneral"_s, u"Maintenance actions"_s,
            u"maintenance actions refresh / redraw restart deze repair saved data reset permissions"_s },
        { u"search.maintenanceDanger"_s, u"Clear Data / Uninstall / Quit"_s,
            u"clear data uninstall application quit remove delete settings reset everything"_s },
        { u"search.maintenanceVersion"_s, u"macOS Version / Help & About / Restart Deze"_s,
            u"macos version help & about restart deze about relaunch"_s },
        { u"search.tab.Icons & Colors"_s, u"Application Icons & Window Colors"_s,
            u"icons & colors tab application icons window colors custom icons icon packs glyphs colour "
            u"overlays background image"_s },
        { u"search.tab.Favorites"_s, u"Favorites"_s,
            u"favorites start menu list folders save load favorites defaults"_s },
        { u"search.tab.QLF Combined"_s, u"QLF Combined"_s,
            u"qlf combined quickly launch and favorites combined list both lists add save/load"_s },
        { u"search.tab.Commands"_s, u"Commands"_s,
            u"custom commands custom button show tweaks show brew scripts url schemes screenshot / record "
            u"submenus administrator"_s },
        { u"search.tab.macOS Tweaks"_s, u"macOS Tweaks"_s,
            u"macos tweaks manager run run in terminal copy cancel stop clear cleanup defaults"_s },
        { u"search.tab.Homebrew"_s, u"Homebrew"_s,
            u"homebrew brew packages install uninstall upgrade reinstall package manager"_s },
        { u"search.tab..QPAK Packager"_s, u".QPAK Packager"_s,
            u"qpak packager package editor qpak packages icons colors presets build"_s },
        { u"search.tab.Help & About"_s, u"Help & About"_s,
            u"help about manual documentation guide version"_s },
    };
    // The list is built once, on the first call, and later calls return the same object; C++ makes
    // that first construction safe even if two threads arrive together. The reference stays valid
    // until static objects are destroyed at exit, so callers may keep it or pointers to its
    // entries, but must not use them from code that runs later than that. It is const, so a caller
    // that wants to sort, filter or extend the entries has to work on its own copy; copying a
    // QList is cheap, as the data is shared until one side changes it.
    return entries;
}

} // namespace deze::settings
