#pragma once

// How to add a bar item (the pattern the Settings window's cards, the Start Menu's sections and
// the switcher's modes follow: one file each, one registry, one line to add):
//  1. Write one class deriving from `BarItem` in its own file pair beside the subsystem it shows
//     (`taskbar/status/views/ClockItem.h` is a small one): `build` makes its widget as a child of
//     the row and names it, `placement` says how wide it is and how it is spaced, `shown` leaves it
//     out while a setting hides it, `placed` hears its frame.
//  2. Add one line to `barItems()` (taskbar/view/views/BarItems.cpp), at its place in row order.
//  3. Take what it uses from `BarItemContext::rows` (`TaskbarRowsContext`): the model and the
//     view's settings, the scheduler, clock, event monitors and input, `shell::Requests` for
//     Settings, the Start Menu and the switcher, the task commands and the other subsystems'
//     collaborators, and `host` for what the bar view does for its rows. An item never gets the
//     whole platform; what it needs and is not there yet is added to the context by reference.
//     Reading a setting goes through the model's typed accessors; the row is built again whenever
//     the taskbar's plan changes, so an item reads them when it is asked.
//  4. Name in `reads` what the item reads of the model as it is built and laid out and as its
//     widgets draw: the bar plans again for those (and for its own reads) and for nothing else,
//     so a setting only the switcher reads draws no tab. The tests check the list.

#include "model/ModelReads.h"

#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace deze::taskbar {

struct TaskbarContentPlan;
struct TaskbarRowsContext;

// What the bar tells an item of its own row when it builds the row.
struct BarItemContext {
    // The model, the view's settings and state, the zoom values and the other subsystems'
    // actions (what an item needs from elsewhere comes through here).
    TaskbarRowsContext& rows;
    // This build's entries, their widths and how many of them the row holds.
    const TaskbarContentPlan& plan;
    // The bar sits at a top-style location.
    bool topStyle = false;
    // The bar stands on a side of the screen, turned a quarter; its row still lays out across.
    bool sideLocation = false;
    // The row runs right to left. Items lay out left to right; the bar mirrors their frames.
    bool rightToLeft = false;
    // Every item is this high, centred in the row.
    double height = 28;
};

// How the row spaces an item. Neighbours stand 5 points apart; the insets adjust that.
struct BarItemPlacement {
    // Across the row; the stretching item ignores it.
    double width = 0;
    // Takes what the other items leave (the task area); one item of a row at most.
    bool stretches = false;
    // Added before and after the item; negative values pull the neighbours in.
    double leadingInset = 0;
    double trailingInset = 0;
    // A divider line stands before the item, moved this far along the row.
    std::optional<double> dividerBefore;
};

// One item of the bar's own row: the start button, the Quickly Launch row, the task area, the
// status area, the attention column, the clock, the end cap. The bar asks the items of its list
// in order whether they are shown, builds the widget of each shown one, lays the widgets out
// across the row by their placements, then tells each one its frame. The row is built anew
// whenever the taskbar's plan changes, so an item reads the settings when it is asked.
// A new item is a class of its own and one line in `barItems()`.
class BarItem {
public:
    virtual ~BarItem() = default;

    // Whether the row holds the item now; a hidden item gets no widget and takes no space.
    virtual bool shown(const BarItemContext&) const { return true; }
    // The item's widget, a child of `row`, named after the item ("startButton", "taskArea", …).
    virtual QWidget* build(const BarItemContext& bar, QWidget* row) = 0;
    // Asked whenever the row is laid out, after `build`.
    virtual BarItemPlacement placement(const BarItemContext& bar, const QWidget& widget) const = 0;
    // The bar placed the widget; the bar's frame and the item's are in global coordinates.
    virtual void placed(QWidget&, const QRectF& /*barFrame*/, const QRectF& /*frame*/) { }
    // What the item reads of the model (its widgets as they draw too): a change of one builds
    // the row again.
    virtual ModelReads reads() const { return {}; }
};

using BarItemList = std::vector<std::unique_ptr<BarItem>>;

} // namespace deze::taskbar
