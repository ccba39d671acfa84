#pragma once

#include "panels/views/TaskbarPanelPeers.h"

namespace deze::test {

// The windows around a taskbar shown alone: no Start Menu, no popups, nothing magnified. What the
// panels ask of them does nothing.
class QuietTaskbarPeers final : public panels::TaskbarPanelPeers {
public:
    void showStartMenuOnHover(QRect) override { }
    bool startMenuContainsPointer() const override { return false; }
    void setStartMenuOpacity(double) override { }
    void dismissOpenPopups() override { }
    void closeWorkspacePopup() override { }
    bool workspacePopupHoldsPointer() const override { return false; }
    void cancelMagnifiedRocks() override { }
    void setTaskbarHidden(bool) override { }
};

} // namespace deze::test
