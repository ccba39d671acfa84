#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace deze {

// A screen's frame and visible frame, both with y growing upwards from the primary screen's
// bottom edge.
struct PopupScreen {
    QRectF frame;
    QRectF visibleFrame;
};

// The workspace list's panel: 270 across, 36 per workspace plus 48 (at least 92) along; turned a
// quarter on the side taskbars ("leftSide" clockwise, "rightSide" counter-clockwise).
QSizeF workspacePopupSize(qsizetype workspaceCount, const QString& taskbarLocation);
int workspacePopupQuarterTurn(const QString& taskbarLocation); // +90, -90 or 0

// The panel's origin (bottom-left convention) beside the taskbar, for an anchor already in
// screen coordinates of that convention. `screens`: primary first.
QPointF workspacePopupOrigin(const QRectF& anchor, QSizeF panel, const QString& taskbarLocation,
    const QList<PopupScreen>& screens, bool topMenuBarHidden);

} // namespace deze
