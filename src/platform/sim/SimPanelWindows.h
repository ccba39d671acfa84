#pragma once

#include "platform/PanelWindows.h"

#include <QPointer>
#include <QWindow>

#include <map>
#include <optional>
#include <vector>

namespace deze::sim {

// Records every window marked as a panel.
class SimPanelWindows final : public platform::PanelWindows {
public:
    struct Marked {
        QPointer<QWindow> window;
        platform::PanelKind kind;
    };

    void markAsPanel(QWindow& window, platform::PanelKind kind) override
    {
        marked.push_back({ &window, kind });
    }

    void setInputRegion(QWindow& window, const std::optional<QList<QRect>>& region) override
    {
        inputRegions[&window] = region;
    }

    void setPanelPlacement(QWindow& window, bool allDesktops, bool above) override
    {
        placements[&window] = { allDesktops, above };
    }

    std::vector<Marked> marked;
    // The last input region and placement of each window (keyed by identity only).
    std::map<const QWindow*, std::optional<QList<QRect>>> inputRegions;
    struct Placement {
        bool allDesktops = false;
        bool above = false;
    };
    std::map<const QWindow*, Placement> placements;
};

} // namespace deze::sim
