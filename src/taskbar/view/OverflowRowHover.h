#pragma once

#include <QObject>
#include <QSet>

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::taskbar {

struct OverflowRow;

// The hover bookkeeping of the overflow rows (row ids), kept by the taskbar view.
struct OverflowHoverState {
    QSet<int> hoveredOverflowRows;
    QSet<int> topOverflowRowHoverRows;
    QSet<int> topOverflowRevealHoverRows;
    QSet<int> pendingHoverLeaves;
    QSet<int> pendingHoverEnters;
    bool overflowLatchedOpen = false;

    friend bool operator==(const OverflowHoverState&, const OverflowHoverState&) = default;
};

// Opens auto-hidden overflow rows when the pointer rests on them and closes them after it left:
// a row counts as hovered 0.12 s after the pointer came and stops 0.4 s after it went; a later
// event for the same row makes the waiting one do nothing. Main thread only.
class OverflowRowHover final : public QObject {
    Q_OBJECT
public:
    OverflowRowHover(AppModel& model, platform::Platform& platform, QObject* parent = nullptr);

    const OverflowHoverState& state() const { return state_; }

    void handleOverflowRowHover(bool hovering, int rowID);
    // The row body's hover (bottom-style bars, open rows only).
    void overflowRowHoverChanged(bool hovering, bool topStyle, bool overflowOpen, const OverflowRow& row);
    // The row's input region on top-style bars.
    void topOverflowRowHoverChanged(bool hovering, int rowID, bool overflowOpen);
    // The reveal strip under the outermost row.
    void overflowRevealStripHoverChanged(bool hovering, bool topStyle, int rowID);
    void latchOverflowOpen();
    // The pointer reached the bar's own row: every hovered or entering row starts to leave.
    void collapseHoveredOverflowRows(bool overMainRow, bool taskDragged);

    // The hide-popups request and a change of the auto-hide switch empty every set and the latch.
    void clearAll();
    void setOverflowLatchedOpen(bool latched);

signals:
    void stateChanged();

private:
    void topRevealStripHover(bool hovering, int rowID);
    void bottomRevealStripHover(bool hovering, int rowID);
    void scheduleOverflowRowLeave(int rowID);
    void commitOverflowRowLeave(int rowID);
    void commitOverflowRowEnter(int rowID);
    bool nearStartEdge();
    template<typename F> void change(F&& f);

    AppModel& model_;
    platform::Platform& platform_;
    OverflowHoverState state_;
};

} // namespace deze::taskbar
