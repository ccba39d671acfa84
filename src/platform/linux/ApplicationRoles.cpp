#include "platform/linux/ApplicationRoles.h"

#include "platform/DefaultHandlers.h"
#include "platform/linux/DesktopEntries.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::native {

namespace {

struct ByType {
    QStringView bundleIdentifier;
    QStringView mimeType;
};

// The roles a default handler plays.
constexpr ByType byType[] = {
    { u"com.apple.Safari", u"x-scheme-handler/https" },
    { u"com.apple.finder", u"inode/directory" },
    { u"com.apple.TextEdit", u"text/plain" },
    { u"com.apple.Photos", u"image/jpeg" },
    { u"com.apple.mail", u"x-scheme-handler/mailto" },
    { u"com.apple.iCal", u"text/calendar" },
};

} // namespace

std::optional<QString> ApplicationRoles::desktopId(const QString& bundleIdentifier)
{
    for (const ByType& role : byType)
        if (bundleIdentifier == role.bundleIdentifier) {
            const auto id = handlers_.defaultApplication(role.mimeType.toString());
            if (id && entries_.byId(*id))
                return id;
            return std::nullopt;
        }
    if (bundleIdentifier == u"com.apple.Terminal")
        return firstInCategories({ u"TerminalEmulator" });
    if (bundleIdentifier == u"com.apple.ActivityMonitor")
        return firstInCategories({ u"System", u"Monitor" });
    if (bundleIdentifier == u"com.apple.systempreferences")
        return firstInCategories({ u"Settings", u"DesktopSettings" });
    if (bundleIdentifier == u"com.apple.calculator")
        return firstInCategories({ u"Calculator" });
    // The desktop's categories for talking to people: chat for messages, video calls for calls.
    if (bundleIdentifier == u"com.apple.MobileSMS")
        return firstInCategories({ u"InstantMessaging" });
    if (bundleIdentifier == u"com.apple.FaceTime")
        return firstInCategories({ u"VideoConference" });
    // Notes have no category of their own: the known note keepers.
    if (bundleIdentifier == u"com.apple.Notes")
        return firstInstalled({ u"org.gnome.Notes", u"org.gnome.Gnote", u"gnote", u"org.kde.knotes", u"xpad",
            u"tomboy", u"com.github.qownnotes.QOwnNotes" });
    if (bundleIdentifier == u"com.google.Chrome")
        return firstInstalled({ u"google-chrome", u"chromium" });
    if (bundleIdentifier == u"com.apple.screenshot.launcher")
        return firstInstalled({ u"org.gnome.Screenshot", u"xfce4-screenshooter", u"org.kde.spectacle",
            u"org.flameshot.Flameshot" });
    return std::nullopt;
}

std::optional<QString> ApplicationRoles::firstInCategories(std::initializer_list<QStringView> categories)
{
    // Shown entries before hidden ones, then by id, so the choice does not hang on the order the
    // folders list their files in.
    const DesktopEntry* best = nullptr;
    for (const DesktopEntry& entry : entries_.all()) {
        const bool fits = std::all_of(categories.begin(), categories.end(),
            [&](QStringView category) { return entry.categories.contains(category); });
        if (!fits)
            continue;
        if (!best || std::pair(entry.noDisplay, entry.id) < std::pair(best->noDisplay, best->id))
            best = &entry;
    }
    if (!best)
        return std::nullopt;
    return best->id;
}

std::optional<QString> ApplicationRoles::firstInstalled(std::initializer_list<QStringView> ids)
{
    for (const QStringView id : ids)
        if (entries_.byId(id.toString()))
            return id.toString();
    return std::nullopt;
}

} // namespace deze::native
