#pragma once

#include "taskbar/BarItem.h"

namespace deze::taskbar {

// The start button at the head of the row, in a slot as wide as the button; an empty slot
// while the rows context carries no start button actions.
class StartButtonItem final : public BarItem {
public:
    QWidget* build(const BarItemContext& bar, QWidget* row) override;
    BarItemPlacement placement(const BarItemContext& bar, const QWidget& widget) const override;
    ModelReads reads() const override;
};

} // namespace deze::taskbar
