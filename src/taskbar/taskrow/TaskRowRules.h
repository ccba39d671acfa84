#pragma once

#include <QRectF>
#include <QString>

#include <optional>

namespace deze {

// The tab colour of a badged task whose tab takes the badge colour: the stored badge colour read
// the way the badge reads it, so the two never disagree.
QString tabColorNameFromStoredColor(const QString& stored);

// A drag that ends between 1 and 8 points from where it began counts as a click.
bool isShortDragClick(double distance);

// Where a drop cue stands over a slot of `buttonSize`, in the slot's coordinates: the whole
// button for "into:", a 3 x 30 capsule at the leading or trailing edge for "before:" and
// "after:" (sides swapped when `cueMirrored`, shifted 3 points outward in overflow rows). None
// while nothing is dragged or when the cue addresses another slot.
struct DropCueShape {
    QRectF rect;
    bool capsule = false;
};
std::optional<DropCueShape> dropCueShape(const std::optional<QString>& cue, bool dragging,
    const QString& slotID, QSizeF buttonSize, bool isOverflow, bool cueMirrored);

} // namespace deze
