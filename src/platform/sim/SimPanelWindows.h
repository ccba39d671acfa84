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

    void setTransientOwner(QWindow& window, QWindow* owner) override { owners[&window] = owner; }

    bool compositingAvailable() override { return compositing; }

    void setInputRegion(QWindow& window, const std::optional<QList<QRect>>& region) override
    {
        inputRegions[&window] = region;
    }

    void setPanelPlacement(QWindow& window, bool allDesktops, bool above) override
    {
        placements[&window] = { allDesktops, above };
    }

    void setOpacity(QWindow& window, double opacity) override { opacities[&window] = opacity; }

    void activate(QWindow& window) override { activated.push_back(&window); }

    void setClickShield(QWindow& above, const std::optional<QRect>& frame) override
    {
        if (frame)
            shields[&above] = *frame;
        else
            shields.erase(&above);
    }

    void removeClickShield(QWindow& above) override { shields.erase(&above); }

    void reserveScreenEdge(
        QWindow& window, std::optional<platform::ScreenEdge> edge, const QRect& frame) override
    {
        if (edge)
            reservations[&window] = Reservation { *edge, frame };
        else
            reservations.erase(&window);
    }

    std::vector<Marked> marked;
    // The owner each window was last made a dialog of (none: of the program).
    std::map<const QWindow*, QPointer<QWindow>> owners;
    std::vector<QPointer<QWindow>> activated;
    // The strip each window keeps free now.
    struct Reservation {
        platform::ScreenEdge edge;
        QRect frame;
    };
    std::map<const QWindow*, Reservation> reservations;
    // The last input region and placement of each window (keyed by identity only).
    std::map<const QWindow*, std::optional<QList<QRect>>> inputRegions;
    struct Placement {
        bool allDesktops = false;
        bool above = false;
    };
    std::map<const QWindow*, Placement> placements;
    // The last opacity each window was given.
    std::map<const QWindow*, double> opacities;
    bool compositing = true;
    // The frame each window's click shield covers now.
    std::map<const QWindow*, QRect> shields;
};

} // namespace deze::sim
