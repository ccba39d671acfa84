/*
 * Sorts stored location texts into families by exact comparison and keeps the menu's entries, a
 * table that also serves as the title lookup. A value that no test knows answers false to each and
 * gets an empty title.
 */
#include "shell/TaskbarLocation.h"

namespace deze::shell {

using namespace Qt::StringLiterals;

bool isTopTaskbarLocation(QStringView location)
{
    return location == location::topL || location == location::topOnTop || location == location::topR
        || location == location::topOnTopR;
}

bool isTopStyleLocation(QStringView location)
{
    // "leftAlt" counts here and among the side locations too, so the two families overlap and a
    // caller can't treat them as opposites.
    return isTopTaskbarLocation(location) || location == location::leftAlt;
}

bool isSideTaskbarLocation(QStringView location)
{
    return location == location::rightSide || location == location::leftSide || location == location::leftAlt;
}

bool isRightVariantLocation(QStringView location)
{
    return location == location::bottomR || location == location::topR || location == location::topOnTopR;
}

bool isBottomLocation(QStringView location)
{
    return location == location::bottomL || location == location::bottomR;
}

const QList<LocationMenuEntry>& locationMenuEntries()
{
    // Built on the first call and then handed out by reference, so callers may keep pointers to
    // its entries.
    static const QList<LocationMenuEntry> entries = {
        { u"Bottom Left (Classic)"_s, location::bottomL },
        { u"Top-On-Top-L"_s, location::topOnTop },
        { {}, {}, true },
        { u"Bottom Right"_s, location::bottomR },
        { u"Top-On-Top-R"_s, location::topOnTopR },
        { {}, {}, true },
        { u"Top Left (Original)"_s, location::topL },
        { u"Top Right (Original)"_s, location::topR },
        { u"Top Options"_s, {} },
        { {}, {}, true },
        { u"Right Side (Beta)"_s, location::rightSide },
        { u"Left Side (Beta)"_s, location::leftSide },
        { u"Left-ALT (Alpha)"_s, location::leftAlt },
    };
    return entries;
}

const QList<QString>& topOptionsItems()
{
    static const QList<QString> items = { u"Buffer"_s, u"No Buffer"_s, QString(), u"Settings"_s };
    return items;
}

QString locationTitle(QStringView location)
{
    // Separators and the submenu carry empty values. Without these two checks an empty location
    // would match the first separator.
    for (const LocationMenuEntry& entry : locationMenuEntries())
        if (!entry.separator && !entry.value.isEmpty() && entry.value == location)
            return entry.title;
    return {};
}

} // namespace deze::shell
