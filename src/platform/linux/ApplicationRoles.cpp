/*
 * Finds which installed desktop entry stands in for a bundle identifier, by walking one row of a
 * fixed table from its most specific source to its least. Both public lookups go through `answer`
 * and differ only in whether they may wait for the entries' first read. Candidates named by id are
 * filtered by `playable`; the category search applies the same two filters itself. Nothing is
 * cached here: each call asks the shared entries and handlers again, so an answer can change as
 * applications come and go.
 */
#include "platform/linux/ApplicationRoles.h"

#include "platform/DefaultHandlers.h"
#include "platform/linux/DesktopEntries.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::native {

namespace {

// A role, tried in this order: the desktop's defaults for its types or schemes (as
// `xdg-mime query default` answers them, and the applications that follow), then the first entry
// of each set of categories, then the well-known programs that play it.
struct Role {
    // Compared exactly, case included.
    QString bundleIdentifier;
    // Tried in order, each type to its end before the next: every choice for https is weighed
    // before http is looked at.
    QStringList mimeTypes;
    // An entry must have all the categories of an inner list, and the inner lists are alternatives
    // in order. For Photos, an entry with Photography wins over one that has Graphics and Viewer.
    QList<QStringList> categories;
    // Desktop-file ids as `DesktopEntries` forms them, without the ".desktop" suffix, the
    // preferred one first.
    QStringList known;
};

const QList<Role>& roles()
{
    // Built once, on the first call. `answer` compares iterators from separate calls of this
    // function, which holds only because each call returns the same list.
    static const QList<Role> table {
        { u"com.apple.Safari"_s, { u"x-scheme-handler/https"_s, u"x-scheme-handler/http"_s },
            { { u"WebBrowser"_s } },
            { u"firefox"_s, u"firefox-esr"_s, u"org.mozilla.firefox"_s, u"chromium"_s, u"google-chrome"_s,
                u"org.gnome.Epiphany"_s, u"org.kde.falkon"_s, u"falkon"_s } },
        { u"com.google.Chrome"_s, {}, {},
            { u"google-chrome"_s, u"chromium"_s, u"chromium-browser"_s, u"org.chromium.Chromium"_s,
                u"com.google.Chrome"_s } },
        { u"com.apple.finder"_s, { u"inode/directory"_s }, { { u"FileManager"_s } },
            { u"org.gnome.Nautilus"_s, u"nautilus"_s, u"thunar"_s, u"org.xfce.thunar"_s, u"pcmanfm-qt"_s,
                u"pcmanfm"_s, u"caja"_s, u"nemo"_s, u"org.kde.dolphin"_s } },
        { u"com.apple.TextEdit"_s, { u"text/plain"_s }, { { u"TextEditor"_s } },
            { u"org.gnome.TextEditor"_s, u"org.gnome.gedit"_s, u"gedit"_s, u"org.xfce.mousepad"_s,
                u"mousepad"_s, u"org.kde.kate"_s, u"org.kde.kwrite"_s, u"featherpad"_s, u"pluma"_s, u"xed"_s,
                u"leafpad"_s } },
        { u"com.apple.Photos"_s, { u"image/png"_s, u"image/jpeg"_s },
            { { u"Photography"_s }, { u"Graphics"_s, u"Viewer"_s } },
            { u"org.gnome.Loupe"_s, u"org.gnome.eog"_s, u"eog"_s, u"org.xfce.ristretto"_s, u"ristretto"_s,
                u"org.kde.gwenview"_s, u"lximage-qt"_s, u"gpicview"_s, u"shotwell"_s, u"org.gnome.Shotwell"_s,
                u"gthumb"_s, u"org.gnome.gThumb"_s, u"viewnior"_s, u"feh"_s } },
        { u"com.apple.mail"_s, { u"x-scheme-handler/mailto"_s }, { { u"Email"_s } },
            { u"thunderbird"_s, u"org.mozilla.Thunderbird"_s, u"net.thunderbird.Thunderbird"_s,
                u"org.gnome.Evolution"_s, u"evolution"_s, u"org.gnome.Geary"_s, u"claws-mail"_s,
                u"org.kde.kmail2"_s, u"sylpheed"_s } },
        { u"com.apple.iCal"_s, { u"text/calendar"_s }, { { u"Calendar"_s } },
            { u"org.gnome.Calendar"_s, u"gnome-calendar"_s, u"org.kde.korganizer"_s, u"korganizer"_s } },
        { u"com.apple.Terminal"_s, {}, { { u"TerminalEmulator"_s } },
            { u"org.gnome.Terminal"_s, u"xfce4-terminal"_s, u"org.kde.konsole"_s, u"qterminal"_s,
                u"lxterminal"_s, u"mate-terminal"_s, u"debian-xterm"_s } },
        { u"com.apple.ActivityMonitor"_s, {}, { { u"System"_s, u"Monitor"_s } },
            { u"gnome-system-monitor"_s, u"org.gnome.SystemMonitor"_s, u"xfce4-taskmanager"_s, u"lxtask"_s,
                u"qps"_s, u"org.kde.plasma-systemmonitor"_s, u"mate-system-monitor"_s } },
        { u"com.apple.systempreferences"_s, {}, { { u"Settings"_s, u"DesktopSettings"_s } },
            { u"gnome-control-center"_s, u"org.gnome.Settings"_s, u"xfce-settings-manager"_s,
                u"lxqt-config"_s, u"systemsettings"_s, u"org.kde.systemsettings"_s, u"cinnamon-settings"_s,
                u"mate-control-center"_s } },
        // Calculators seldom name their category: galculator's entry has only Utility.
        { u"com.apple.calculator"_s, {}, { { u"Calculator"_s } },
            { u"galculator"_s, u"org.gnome.Calculator"_s, u"gnome-calculator"_s, u"org.kde.kcalc"_s,
                u"kcalc"_s, u"qalculate-gtk"_s, u"io.github.Qalculate"_s, u"mate-calc"_s,
                u"org.speedcrunch.SpeedCrunch"_s, u"speedcrunch"_s } },
        // The desktop's categories for talking to people: chat for messages, video calls for calls.
        { u"com.apple.MobileSMS"_s, {}, { { u"InstantMessaging"_s } }, {} },
        { u"com.apple.FaceTime"_s, {}, { { u"VideoConference"_s } }, {} },
        // Notes have no category of their own: the known note keepers.
        { u"com.apple.Notes"_s, {}, {},
            { u"org.gnome.Notes"_s, u"org.gnome.Gnote"_s, u"gnote"_s, u"org.kde.knotes"_s, u"xpad"_s,
                u"tomboy"_s, u"com.github.qownnotes.QOwnNotes"_s } },
        { u"com.apple.screenshot.launcher"_s, {}, {},
            { u"org.gnome.Screenshot"_s, u"xfce4-screenshooter"_s, u"org.kde.spectacle"_s,
                u"org.flameshot.Flameshot"_s } },
    };
    return table;
}

} // namespace

bool ApplicationRoles::isLibraryTool(const DesktopEntry& entry)
{
    // ImageMagick's viewer: a library's tool, named after the library ("ImageMagick (color
    // depth=q16)"), that names every image type.
    const QString program = QFileInfo(entry.exec.section(u' ', 0, 0, QString::SectionSkipEmpty)).fileName();
    // Either name is enough, so a renamed entry is still caught by its program:
    // "/usr/bin/display-im6.q16 %f" gives "display-im6.q16", which has the prefix. An empty Exec
    // gives an empty name, which matches nothing.
    for (const QString& name : { entry.id, program })
        if (name == u"display"_s || name.startsWith(u"display-im"_s) || name == u"org.imagemagick.display"_s)
            return true;
    return false;
}

// The entry may sit in a slot that the next lookup overwrites, or in a set that a refresh
// replaces, so callers use the pointer only as a yes or no and return the id they asked with.
const DesktopEntry* ApplicationRoles::playable(const QString& id)
{
    const DesktopEntry* entry = entries_.byId(id);
    return entry && !entry->noDisplay && !isLibraryTool(*entry) ? entry : nullptr;
}

std::optional<QString> ApplicationRoles::desktopId(const QString& bundleIdentifier)
{
    // When waiting is allowed, the answer is never marked unknown, so dropping `known` loses
    // nothing: no id means that nothing plays the role.
    return answer(bundleIdentifier, true).desktopId;
}

ApplicationRoles::Answer ApplicationRoles::answerNow(const QString& bundleIdentifier)
{
    return answer(bundleIdentifier, false);
}

ApplicationRoles::Answer ApplicationRoles::answer(const QString& bundleIdentifier, bool wait)
{
    const auto role = std::find_if(roles().cbegin(), roles().cend(),
        [&](const Role& r) { return r.bundleIdentifier == bundleIdentifier; });
    // An identifier outside the table is a final answer, no id with `known` left true, so asking
    // again later is pointless.
    if (role == roles().cend())
        return {};
    // Asked again at each step: the read may come in meanwhile.
    const auto unknown = [&] { return !wait && entries_.readingFirst(); };
    for (const QString& type : role->mimeTypes) {
        // The lists' choices are their own files: found without every entry.
        for (const QString& id : handlers_.chosenApplications(type))
            if (playable(id))
                return { id };
        // Going on to weaker sources now could name an application that the full list would not
        // have chosen, so the search stops here instead.
        if (unknown())
            return { .desktopId = std::nullopt, .known = false };
        for (const QString& id : handlers_.defaultApplications(type))
            if (playable(id))
                return { id };
    }
    // `firstInCategories` reads `all()`, which blocks until the first read is in; without this
    // check `answerNow` would wait. A role without categories, such as com.apple.Notes, passes on,
    // since its known ids can be looked up by their own files meanwhile.
    if (!role->categories.isEmpty() && unknown())
        return { .desktopId = std::nullopt, .known = false };
    for (const QStringList& categories : role->categories)
        if (auto id = firstInCategories(categories))
            return { id };
    for (const QString& id : role->known)
        if (playable(id))
            return { id };
    // Every source was tried, so this "none" is known.
    return {};
}

std::optional<QString> ApplicationRoles::firstInCategories(const QStringList& categories)
{
    // By id, so the choice does not hang on the order the folders list their files in.
    const DesktopEntry* best = nullptr;
    // `best` points into the set that `all()` returned. Nothing in the loop may ask `entries_`
    // again, as a refresh could replace that set.
    for (const DesktopEntry& entry : entries_.all()) {
        // An empty list of categories would fit every entry, so the table must not hold one. With
        // System and Monitor asked for, "GTK;System;Monitor;" fits and "System;" does not.
        const bool fits = std::all_of(categories.begin(), categories.end(),
            [&](const QString& category) { return entry.categories.contains(category); });
        if (!fits || entry.noDisplay || isLibraryTool(entry))
            continue;
        // Ids are unique within a set, so there are no ties. The order is by code unit: "chromium"
        // comes before "firefox", and capitals come before small letters.
        if (!best || entry.id < best->id)
            best = &entry;
    }
    if (!best)
        return std::nullopt;
    return best->id;
}

} // namespace deze::native
