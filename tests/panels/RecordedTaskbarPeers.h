#pragma once

#include "model/AppModel.h"
#include "panels/views/TaskbarPanelPeers.h"

#include <QList>
#include <QRect>

namespace deze::test {

// The windows around the taskbar's panels as a test sees them: what the panels asked, and the
// answers the test sets. A hidden or shown taskbar reaches the model's flag, as the refresh cycle
// sets it.
class RecordedTaskbarPeers final : public panels::TaskbarPanelPeers {
public:
    explicit RecordedTaskbarPeers(AppModel& model) : model_(model) { }

    void showStartMenuOnHover(QRect anchor) override { hovered.append(anchor); }
    bool startMenuContainsPointer() const override { return false; }
    void setStartMenuOpacity(double alpha) override { menuOpacity.append(alpha); }
    void dismissOpenPopups() override { ++dismissed; }
    void closeWorkspacePopup() override { ++workspacePopupsClosed; }
    bool workspacePopupHoldsPointer() const override { return popupHolds; }
    void cancelMagnifiedRocks() override { ++rocksCancelled; }
    void setTaskbarHidden(bool hidden) override
    {
        heardHidden.append(hidden);
        model_.set(state::taskbarIsHidden, hidden);
    }

    QList<QRect> hovered;
    QList<double> menuOpacity;
    int dismissed = 0;
    int workspacePopupsClosed = 0;
    bool popupHolds = false;
    int rocksCancelled = 0;
    QList<bool> heardHidden;

private:
    AppModel& model_;
};

} // namespace deze::test
