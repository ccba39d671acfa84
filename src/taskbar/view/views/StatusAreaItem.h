#pragma once

#include "taskbar/BarItem.h"

namespace deze::taskbar {

// The trailing status area (StatusAreaView), behind a divider; only while the media controls
// go in the taskbar or the CPU meter is on.
class StatusAreaItem final : public BarItem {
public:
    bool shown(const BarItemContext& bar) const override;
    QWidget* build(const BarItemContext& bar, QWidget* row) override;
    BarItemPlacement placement(const BarItemContext& bar, const QWidget& widget) const override;
    ModelReads reads() const override;
};

} // namespace deze::taskbar
