#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace deze::taskbar {

// Stacks the taskbar's rows top to bottom with a spacing that may be negative (overflow cards
// overlap); `topEdge` reverses the order. Rows are given by their sizes for the proposed width.
struct VerticalLayout {
    bool topEdge = false;
    double spacing = 0;

    // Height: the rows' heights plus the spacings, never below 0. Width: the proposal, or the
    // widest row without one.
    QSizeF size(const QList<QSizeF>& rows, std::optional<double> proposedWidth) const;
    // Each row's frame within `bounds`, in the given order (y grows downwards, as views lay out).
    QList<QRectF> place(const QRectF& bounds, const QList<double>& rowHeights) const;
};

} // namespace deze::taskbar
