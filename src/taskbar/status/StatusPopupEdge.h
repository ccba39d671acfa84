#pragma once

#include <QRect>
#include <QString>

namespace deze::taskbar {

// The edge of a status control where its pop-up's arrow sits: the bar's inner side on a side
// taskbar, else the edge the control gives (top for the attention list, bottom for the others).
enum class PopupArrowEdge { Top, Bottom, Leading, Trailing };

PopupArrowEdge statusPopupArrowEdge(const QString& taskbarLocation, PopupArrowEdge otherwise);

// Where a pop-up of `size` goes beside `anchor` (screen coordinates, y down): across the arrow's
// edge, `gap` away, centred on the anchor. It moves to the opposite side when its own side has no
// room and the other has, and is kept on `screen`.
QRect statusPopupFrame(
    const QRect& anchor, const QSize& size, PopupArrowEdge edge, const QRect& screen, int gap);

// The edge a pop-up placed at `frame` stands on: the one asked for, or its opposite when the
// pop-up moved to the anchor's other side. Its arrow hangs from the side that faces the anchor.
PopupArrowEdge statusPopupPlacedEdge(const QRect& anchor, const QRect& frame, PopupArrowEdge edge);

} // namespace deze::taskbar
