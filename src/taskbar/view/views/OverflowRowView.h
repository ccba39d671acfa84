#pragma once

#include "shell/views/StatusPaintNote.h"
#include "taskbar/view/OverflowRow.h"
#include "taskbar/view/TaskbarContentPlan.h"

#include <QPointer>
#include <QWidget>

namespace deze::taskbar {

struct TaskbarRowsContext;
class HoverZoomButton;

// One overflow row: the blank space before it, its strip of tabs, its buffer area (row 1: the
// media controls' place, the refresh and the lock buttons; later rows: a buffer tab) and its end
// cap, on the row's background, clipped and outlined as a card. Drawn `visibleHeight` high.
// The bar keeps a row's view across plans and hands it its row again (`setPlan`): the input
// region stays and only moves, the kept task widgets stay where they are.
class OverflowRowView final : public QWidget {
    Q_OBJECT
public:
    OverflowRowView(TaskbarRowsContext& context, const TaskbarContentPlan& plan, const OverflowRow& row,
        QWidget* parent = nullptr);

    // The row of a newer plan, shown in place. entriesOnly: nothing but the entries changed
    // since the last plan (no setting, no other state): what the row built around its tabs stays
    // while its place is the same, and the row repaints only when its own drawing changed.
    void setPlan(const TaskbarContentPlan& plan, const OverflowRow& row, bool entriesOnly = false);

    const OverflowRow& row() const { return row_; }
    bool collapsed() const { return collapsed_; }
    double visibleHeight() const { return visibleHeight_; }
    double stepRadius() const { return stepRadius_; }
    // The body (tabs, buffer area and end cap) in the row's coordinates, left to right.
    QRectF bodyRect() const;
    HoverZoomButton* refreshButton() const { return refresh_; }
    HoverZoomButton* lockButton() const { return lock_; }
    // The battery, brightness and volume controls the row holds, in row order (row 1 only, while
    // the media controls sit in the overflow rows).
    const QList<QWidget*>& mediaControls() const { return media_; }
    QWidget* revealStrip() const { return revealStrip_; }

    // The refresh button and "Refresh Tasks": measure the bar again and re-apply the taskbar.
    void refreshTaskbarLayout();

    // The drop zones while a task is dragged, by what a drop there does.
    enum class DropZone { None, RevealCover, EdgeA, EdgeB, EmptyRow, Strip, PopulatedBuffer };
    DropZone dropZoneAt(QPointF point) const;
    // Runs the drop of the zone under `point`; false when it is refused.
    bool dropAt(QPointF point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildTabs();
    void buildBufferArea();
    // Puts the buffer area's parts and the end cap where the row's tabs now end.
    void placeBufferArea();
    void buildMediaControls();
    void placeMediaControls();
    void buildRevealStrip();
    void placeRevealStrip();
    void placeInputRegion();
    double tabsWidth() const;
    QRectF stripRect() const;
    // The buffer area between the tabs and the end cap, left to right.
    QRectF bufferRect() const;
    QRectF edgeRect(bool a) const;
    std::optional<QString> edgeTarget(bool a) const;
    QString edgeCue(bool a) const;
    bool rightAnchored() const;
    void hoverDrag(QPointF point);
    // What the row's own paint and the parts around its tabs are made from.
    struct Look {
        double leading = 0, height = 0, bufferWidth = 0, tabsWidth = 0, visibleHeight = 0, stepRadius = 0,
               bodyTop = 0, screenWidth = 0;
        int id = 0;
        bool topStyle = false, rightToLeft = false, lastRow = false, overflowOpen = false, collapsed = false;
        friend bool operator==(const Look&, const Look&) = default;
    };
    Look look() const;

    TaskbarRowsContext& context_;
    OverflowRow row_;
    QList<double> widths_;
    QList<TaskbarEntry> displayEntries_;
    int fitCount_ = 0;
    double screenWidth_ = 0;
    bool topStyle_ = false;
    bool rightToLeft_ = false;
    bool lastRow_ = false;
    bool overflowOpen_ = false;
    bool collapsed_ = true;
    double visibleHeight_ = 0;
    double stepRadius_ = 0;
    double bodyTop_ = 0;
    HoverZoomButton* refresh_ = nullptr;
    HoverZoomButton* lock_ = nullptr;
    QWidget* bufferTab_ = nullptr;
    QWidget* endCap_ = nullptr;
    QList<QWidget*> media_;
    QWidget* revealStrip_ = nullptr;
    QWidget* region_ = nullptr;
    // What the build made besides the tabs: the buffer area, the end cap, the reveal strip.
    QList<QWidget*> parts_;
    QList<QPointer<QWidget>> tabs_;
    // Where the drag over the row was last.
    DropZone lastDragZone_ = DropZone::None;
    // Says in the debug log where the buffer area is.
    shell::StatusPaintNote bufferNote_;
};

} // namespace deze::taskbar
