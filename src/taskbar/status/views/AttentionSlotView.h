#pragma once

#include <QRect>
#include <QWidget>

namespace deze::taskbar {

struct TaskbarRowsContext;

class HoverZoomButton;

// The attention column: the overflow chevron and the attention slot, one above the other (the
// chevron on top on a top taskbar). The slot holds the attention control while any application
// asks for attention, else the placeholder button, and swaps them when the list empties or fills.
class AttentionSlotView final : public QWidget {
    Q_OBJECT
public:
    AttentionSlotView(TaskbarRowsContext& context, int height, bool topTaskbar, QWidget* parent = nullptr);

    HoverZoomButton* chevron() const { return chevron_; }

private:
    void rebuild();

    TaskbarRowsContext& context_;
    HoverZoomButton* chevron_;
    // The slot's half of the column.
    QRect slotRect_;
    QWidget* control_ = nullptr;
    bool holdsControl_ = false;
};

} // namespace deze::taskbar
