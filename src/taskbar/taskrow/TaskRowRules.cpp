/*
 * Holds the small calculations behind a task tab's colour name, click tolerance, drop cue and
 * resize handle. Only the resize drag keeps state: the first movement opens it, later ones update
 * the width and guide, and the release commits the last width and closes it.
 */
#include "taskbar/taskrow/TaskRowRules.h"

#include "appearance/ColorValues.h"
#include "appearance/NotificationBadge.h"
#include "taskbar/effects/TaskbarRoutines.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze {

QString tabColorNameFromStoredColor(const QString& stored)
{
    return u"Custom:"_s + appearance::hexColorString(appearance::badgeColorFromSetting(stored));
}

bool isShortDragClick(double distance)
{
    // A distance of 1 counts and 8 does not; below 1 the answer is also false.
    return distance >= 1 && distance < 8;
}

std::optional<DropCueShape> dropCueShape(const std::optional<QString>& cue, bool dragging,
    const QString& slotID, QSizeF size, bool isOverflow, bool cueMirrored)
{
    if (!dragging || !cue)
        return std::nullopt;
    if (*cue == u"into:"_s + slotID)
        return DropCueShape { QRectF(QPointF(0, 0), size), false };
    const bool before = *cue == u"before:"_s + slotID;
    const bool after = *cue == u"after:"_s + slotID;
    if (!before && !after)
        return std::nullopt;
    constexpr double width = 3;
    constexpr double height = 30;
    // Mirroring swaps the edges, so "after:" on a mirrored slot stands at the leading one.
    const bool leading = before != cueMirrored;
    double x = leading ? 0 : size.width() - width;
    // On a 100-point slot the trailing capsule moves from 97 to 100, the leading one from 0 to -3.
    if (isOverflow)
        x += leading ? -3 : 3;
    return DropCueShape { QRectF(x, (size.height() - height) / 2, width, height), true };
}

void TaskResizeDrag::changed(double translation, double currentWidth, TaskResizeTarget& target)
{
    if (!resizing_) {
        resizing_ = true;
        dragStartWidth_ = currentWidth;
        latestWidth_ = currentWidth;
        guideOffset_ = 0;
        target.beginResize();
    }
    // Measured from the width at the press, so movements do not add up: from 100, a translation of
    // 250 gives 280 and a guide offset of 180.
    const double width = std::min(std::max(dragStartWidth_ + translation, minimumWidth), maximumWidth);
    latestWidth_ = width;
    guideOffset_ = width - dragStartWidth_;
}

void TaskResizeDrag::ended(TaskResizeTarget& target)
{
    if (!resizing_)
        return;
    target.commitWidth(latestWidth_);
    target.endResize();
    // Cleared before disarm, so the drag already reads as finished when the target is disarmed.
    resizing_ = false;
    guideOffset_ = 0;
    target.disarm();
}

} // namespace deze
