#pragma once

#include <QRectF>
#include <QString>

#include <functional>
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

// What a tab's resize reports, in this order: begin once at the press, then the final width,
// then the end, then disarm. The task row gives one for each resizable tab.
class TaskResizeTarget {
public:
    virtual ~TaskResizeTarget() = default;

    virtual void beginResize() = 0;
    virtual void commitWidth(double width) = 0;
    virtual void endResize() = 0;
    virtual void disarm() = 0;
};

// The drag of a tab's resize handle: the width follows the horizontal movement, between 64 and
// 280 points.
class TaskResizeDrag {
public:
    static constexpr double minimumWidth = 64;
    static constexpr double maximumWidth = 280;

    // At the press and at every movement; `translation` is measured from the press.
    void changed(double translation, double currentWidth, TaskResizeTarget& target);
    // At the release; does nothing unless a drag was under way.
    void ended(TaskResizeTarget& target);

    bool resizing() const { return resizing_; }
    double latestWidth() const { return latestWidth_; }
    // Where the guide stands, from the tab's right edge: on the dragged edge while resizing,
    // else 5.5 points inside.
    double guideOffset() const { return resizing_ ? guideOffset_ : -5.5; }

private:
    bool resizing_ = false;
    double dragStartWidth_ = 0;
    double latestWidth_ = 0;
    double guideOffset_ = 0;
};

} // namespace deze
