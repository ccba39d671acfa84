#pragma once

#include "platform/PanelWindows.h"

#include <QPointer>
#include <QWindow>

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

    bool compositingAvailable() override { return compositing; }

    std::vector<Marked> marked;
    bool compositing = true;
};

} // namespace deze::sim
