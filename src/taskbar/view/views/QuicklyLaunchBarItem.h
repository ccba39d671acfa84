#pragma once

#include "taskbar/BarItem.h"

namespace deze::taskbar {

// The Quickly Launch row beside the start button (QuicklyLaunchView), padded −2.5 points on both
// sides; an empty slot while the launchers are not given.
class QuicklyLaunchBarItem final : public BarItem {
public:
    QWidget* build(const BarItemContext& bar, QWidget* row) override;
    BarItemPlacement placement(const BarItemContext& bar, const QWidget& widget) const override;
    ModelReads reads() const override;
};

} // namespace deze::taskbar
