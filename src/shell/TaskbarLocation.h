#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace deze::shell {

// The nine places the taskbar can sit, as the model's `taskbarLocation` stores them. Stored values
// are compared exactly and case-sensitively; a value outside the list is kept as it is and
// belongs to no family.
namespace location {
inline const QString bottomL = QStringLiteral("bottomL");
inline const QString bottomR = QStringLiteral("bottomR");
inline const QString topL = QStringLiteral("topL");
inline const QString topR = QStringLiteral("topR");
inline const QString topOnTop = QStringLiteral("topOnTop");
inline const QString topOnTopR = QStringLiteral("topOnTopR");
inline const QString leftSide = QStringLiteral("leftSide");
inline const QString rightSide = QStringLiteral("rightSide");
inline const QString leftAlt = QStringLiteral("leftAlt");
} // namespace location

// The four top locations and "leftAlt".
bool isTopStyleLocation(QStringView location);
// "rightSide", "leftSide" and "leftAlt".
bool isSideTaskbarLocation(QStringView location);
// "topL", "topOnTop", "topR" and "topOnTopR".
bool isTopTaskbarLocation(QStringView location);
// "bottomR", "topR" and "topOnTopR": drawn as mirror images of their left-hand twins.
bool isRightVariantLocation(QStringView location);
bool isBottomLocation(QStringView location);
// The title a menu shows for a stored value, or empty for a value outside the list.
QString locationTitle(QStringView location);

// One entry of the location menu: a separator, the "Top Options" submenu (an empty value), or a
// location with its title.
struct LocationMenuEntry {
    QString title;
    QString value;
    bool separator = false;

    bool isSubmenu() const { return !separator && value.isEmpty(); }
    // "leftAlt" is offered but cannot be chosen.
    bool enabled() const { return !separator && value != location::leftAlt; }
};

// The thirteen entries, in menu order; built once.
const QList<LocationMenuEntry>& locationMenuEntries();
// The items of the "Top Options" submenu, an empty title standing for its separator.
const QList<QString>& topOptionsItems();

} // namespace deze::shell
