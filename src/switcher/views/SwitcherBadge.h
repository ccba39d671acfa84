#pragma once

#include "appearance/views/NotificationBadgePainter.h"

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::switcher {

// The taskbar's notification badge as the switcher's rows carry it: the model's style (or the
// machine-speed override's), neither shifted nor the main badge, no mark inside a dot, at the
// top-left corner of an icon.
struct SwitcherBadge {
    appearance::NotificationBadgeLayout layout;
    appearance::NotificationBadgeLook look;

    // Nothing where the style draws nothing.
    static std::optional<SwitcherBadge> make(const AppModel& model, double size, const QColor& ink);
    void draw(QPainter& painter, const QRectF& icon) const;

    bool operator==(const SwitcherBadge& other) const
    {
        return layout.style == other.layout.style && layout.frame == other.layout.frame
            && look.color == other.look.color && look.elementOpacity == other.look.elementOpacity;
    }
};

} // namespace deze::switcher
