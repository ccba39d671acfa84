#pragma once

#include <QWidget>

namespace deze::taskbar {

struct TaskbarRowsContext;

// The attention slot's widget: it holds the attention control while any application asks for
// attention, else the placeholder button, and swaps them when the list empties or fills.
class AttentionSlotView final : public QWidget {
    Q_OBJECT
public:
    AttentionSlotView(TaskbarRowsContext& context, int height, QWidget* parent = nullptr);

private:
    void rebuild();

    TaskbarRowsContext& context_;
    QWidget* control_ = nullptr;
    bool holdsControl_ = false;
};

} // namespace deze::taskbar
