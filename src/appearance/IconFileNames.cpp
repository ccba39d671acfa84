/*
 * Decides which names may be used for icon files, packs and theme slots, and forms file names for
 * new icons. The checks look at the text alone; only the search for a free path asks the disk.
 * Being settable depends on the list in `themeSlots`, while the background and badge tests compare
 * names directly, so a renamed slot must change in each place.
 */
#include "appearance/IconFileNames.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace deze::appearance {

bool isPortableIconFileName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u'\\') || name.contains(u'/')
        || name.contains(QChar(0)))
        return false;
    static const QStringList extensions { u"png"_s, u"jpg"_s, u"jpeg"_s, u"tiff"_s, u"tif"_s, u"icns"_s };
    const auto dot = name.lastIndexOf(u'.');
    // No dot gives -1 and fails, and the last dot decides: `a.b.PNG` passes, `a.png.exe` does not.
    return dot > 0 && extensions.contains(name.mid(dot + 1).toLower());
}

std::optional<QString> validatedPackName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 64 || trimmed == "."_L1 || trimmed == ".."_L1)
        return std::nullopt;
    // Spelled-out ranges keep out the letters beyond ASCII that `isLetterOrNumber` accepts. `My
    // Pack 2` passes; `v1.2` fails on its dot.
    for (const QChar c : trimmed) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' '
            || u == '_' || u == '-';
        if (!ok)
            return std::nullopt;
    }
    return trimmed;
}

QString iconFileNameForApplication(const QString& appName)
{
    QString name;
    name.reserve(appName.size() + 4);
    // This goes by UTF-16 unit, so an emoji of two units becomes two underscores. `A/B: C` gives
    // `A_B_ C.png`.
    for (const QChar c : appName)
        name.append(c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' ? c : u'_');
    return name + u".png"_s;
}

QString uniqueIconFilePath(const QString& name, const QString& folder)
{
    const QDir dir(folder);
    QString candidate = dir.filePath(name);
    const auto dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    // Nothing is created here, so two calls before the first file is written return the same path.
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = dir.filePath(base + u'-' + QString::number(n) + extension);
    return candidate;
}

const QStringList& themeSlots()
{
    static const QStringList names { u"dezeIcon"_s, u"piVoIcon"_s, u"showDesktopIcon"_s, u"screenshotIcon"_s,
        u"customGroupIcon"_s, u"customButtonIcon"_s, u"notificationBadgeIcon"_s, u"taskbarBackgroundImage"_s,
        u"startMenuBackgroundImage"_s, u"allWindowsIcon"_s };
    return names;
}

bool isSettableThemeSlot(const QString& slot)
{
    return slot != "allWindowsIcon"_L1 && themeSlots().contains(slot);
}

bool isBackgroundThemeSlot(const QString& slot)
{
    return slot == "taskbarBackgroundImage"_L1 || slot == "startMenuBackgroundImage"_L1;
}

bool isUntintedThemeSlot(const QString& slot)
{
    return isBackgroundThemeSlot(slot) || slot == "notificationBadgeIcon"_L1;
}

} // namespace deze::appearance
