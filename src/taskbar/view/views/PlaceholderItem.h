#pragma once

#include "taskbar/BarItem.h"

#include <QString>

#include <functional>

namespace deze::taskbar {

// The empty slot of a bar item whose control is not built yet; it keeps the control's place.
class PlaceholderItem final : public BarItem {
public:
    using Shown = std::function<bool(const BarItemContext&)>;

    // Unset, `shown` always holds.
    PlaceholderItem(QString name, BarItemPlacement placement, Shown shown = {});

    bool shown(const BarItemContext& bar) const override;
    QWidget* build(const BarItemContext& bar, QWidget* row) override;
    BarItemPlacement placement(const BarItemContext& bar, const QWidget& widget) const override;

private:
    QString name_;
    BarItemPlacement placement_;
    Shown shown_;
};

} // namespace deze::taskbar
