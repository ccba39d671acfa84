#pragma once

#include "taskbar/BarItem.h"

namespace deze::taskbar {

// The clock of the bar's row, 82 points wide and pulled 10 points towards the attention column,
// while the time and date are switched on.
class ClockItem final : public BarItem {
public:
    bool shown(const BarItemContext& bar) const override;
    QWidget* build(const BarItemContext& bar, QWidget* row) override;
    BarItemPlacement placement(const BarItemContext& bar, const QWidget& widget) const override;
    ModelReads reads() const override;
};

} // namespace deze::taskbar
