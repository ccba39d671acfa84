#pragma once

#include "taskbar/BarItem.h"

namespace deze::taskbar {

// The attention slot, 18 points wide: the attention control while any application asks for
// attention, else a faint "☷" button that opens the desktop's notification list.
class AttentionSlotItem final : public BarItem {
public:
    QWidget* build(const BarItemContext& bar, QWidget* row) override;
    BarItemPlacement placement(const BarItemContext& bar, const QWidget& widget) const override;
    ModelReads reads() const override;
};

} // namespace deze::taskbar
