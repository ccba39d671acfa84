#pragma once

#include "taskbar/BarItem.h"

namespace deze::taskbar {

// The task area: the bar row's own tabs, across whatever the other items leave.
class TaskAreaItem final : public BarItem {
public:
    QWidget* build(const BarItemContext& bar, QWidget* row) override;
    BarItemPlacement placement(const BarItemContext& bar, const QWidget& widget) const override;
    ModelReads reads() const override;
    void placed(QWidget& widget, const QRectF& barFrame, const QRectF& frame) override;
};

} // namespace deze::taskbar
