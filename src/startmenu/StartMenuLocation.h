#pragma once

#include <QString>
#include <QStringView>

namespace deze::startmenu {

// Where the taskbar sits, as far as the Start Menu's outline cares: which corner carries the
// notch toward the start button. Every value the nine locations do not name has no notch.
enum class NotchCorner { bottomLeft, bottomRight, topLeft, topRight, leftSide, rightSide, none };

// The Start Menu's reading of the taskbar location (exact, case-sensitive names).
struct StartMenuLocation {
    QString location;

    // The content is drawn mirrored top to bottom, so it runs away from the taskbar.
    bool taskbarIsTopOrLeft() const;
    bool startAtRightEnd() const;
    // The places column comes first (at the left).
    bool startAtRightSide() const;
    // A side taskbar (or an unknown location) strokes the outline and casts the side shadow.
    bool hasSideOutline() const;
    NotchCorner notchCorner() const;
};

} // namespace deze::startmenu
