/*
 * Runs two optional paint callbacks, bottom layer first, so the later one covers the earlier.
 */
#include "appearance/views/BackgroundImageLayers.h"

#include <QPainter>

namespace deze::appearance {

void DezeBackgroundImageLayers::paint(QPainter& painter) const
{
    const auto& first = imageAboveBase ? base : image;
    const auto& second = imageAboveBase ? image : base;
    for (const auto* layer : { &first, &second }) {
        if (!*layer)
            continue;
        // Each layer starts from the caller's painter state, whatever the other changed.
        painter.save();
        (*layer)(painter);
        painter.restore();
    }
}

} // namespace deze::appearance
