#pragma once

#include "taskbar/BarItem.h"

namespace deze::taskbar {

// The end cap closing the row (EndCapView).
class EndCapItem final : public BarItem {
public:
    QWidget* build(const BarItemContext& bar, QWidget* row) override;
    BarItemPlacement placement(const BarItemContext& bar, const QWidget& widget) const override;
    ModelReads reads() const override;
};

} // namespace deze::taskbar
