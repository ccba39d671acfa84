#pragma once

#include <QWidget>

namespace deze::taskbar {

struct TaskbarRowsContext;
class HoverZoomButton;

// The end of the bar's own row: the hide-all and close-all buttons on a faint plate, 18 × 28,
// and the stopwatch glyph over it while a snapshot of a full-screen workspace is shown.
class EndCapView final : public QWidget {
    Q_OBJECT
public:
    EndCapView(
        TaskbarRowsContext& context, bool topStyle, bool snapshotNoticeHidden, QWidget* parent = nullptr);

    HoverZoomButton* hideAllButton() const { return hideAll_; }
    HoverZoomButton* closeAllButton() const { return closeAll_; }
    // The stopwatch; none while the notice is not pending.
    HoverZoomButton* snapshotButton() const { return snapshot_; }

    // Explains snapshot mode once; the answer's check box keeps the glyph away for good.
    void showSnapshotModeInfo();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The buttons' menus stay attached while the buttons are dimmed.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TaskbarRowsContext& context_;
    HoverZoomButton* hideAll_ = nullptr;
    HoverZoomButton* closeAll_ = nullptr;
    HoverZoomButton* snapshot_ = nullptr;
};

} // namespace deze::taskbar
