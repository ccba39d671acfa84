#pragma once

#include "model/LauncherRecords.h"
#include "model/StateTypes.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace deze {

// The Quickly Launch row's sizes: the icon side is the set size rounded to a whole point.
int quicklyLaunchIconSide(double iconSize);
// 42 points while empty, else the icons 1 point apart plus 4, never past 340 (the rest is cut).
double quicklyLaunchRowWidth(int itemCount, int iconSide);

// The insertion cue over an item `width` wide: its leading half places before it, the rest after.
QString quicklyLaunchDropCue(double x, double width, const QString& itemID);
bool isQuicklyLaunchCueOf(const std::optional<QString>& cue, const QString& itemID);

// The id of the Show Desktop item.
inline const QString quicklyLaunchDesktopID = QStringLiteral("desktop");
// The hover keys of the row's delayed actions.
QString quicklyLaunchHoldKey(const QString& itemID);
inline const QString quicklyLaunchShowDesktopKey = QStringLiteral("quickly-launch-show-desktop");
// Whether a file held over `itemID` may show the desktop: the item is Show Desktop, it is switched
// on and the taskbar shows.
bool isShowDesktopHoldTarget(const QString& itemID, bool desktopItemOn, bool taskbarHidden);

// The "Move" submenu: which of its entries act for the item at `index` of `ids`.
struct QuicklyLaunchMoves {
    bool left = false;
    bool right = false;
    bool first = false;
    bool last = false;
    // The offset "Left" passes (the offset of "Right" is its negation).
    int leftOffset = -1;
};
QuicklyLaunchMoves quicklyLaunchMoves(const QStringList& ids, const QString& itemID, bool rightToLeft);

// Where an item's notification badge sits, and whether it is drawn upside down (top bars).
struct QuicklyLaunchBadgePlace {
    Qt::Alignment corner;
    bool flipped = false;
};
QuicklyLaunchBadgePlace quicklyLaunchBadgePlace(const QString& taskbarLocation);
// Whether the item named `itemName` shows the badge: a running entry of that application has one
// and the attention rule lets its name through; one such entry is enough.
bool quicklyLaunchItemBadged(const TaskList& running, const QString& itemName,
    const std::function<bool(const QString& appName)>& attentionAllows);

// The shadow an item casts on a top bar (and only there, with the setting on): black at the
// opacity, blurred by `blur`, `height` points below.
struct QuicklyLaunchItemShadow {
    bool enabled = false;
    double opacity = 0;
    double blur = 0;
    QPointF offset;
};
QuicklyLaunchItemShadow quicklyLaunchItemShadow(
    const QString& taskbarLocation, bool shadowOn, double opacity, double blur, double height);

// The switcher's icon faces the bar's far end on the right-hand locations.
bool mirrorsQuicklyLaunchIcon(QuicklyLaunchItem::Kind kind, const QString& taskbarLocation);
// Custom files, launchers and links (and template images) are drawn scaled to fill; every other
// icon as its bitmap is.
bool drawsAsOriginalBitmap(const QuicklyLaunchItem& item, bool templateImage);

} // namespace deze
