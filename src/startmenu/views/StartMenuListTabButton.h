#pragma once

#include "shell/views/StatusPaintNote.h"
#include "startmenu/StartMenuListTabs.h"

#include <QAbstractButton>

namespace deze {
class AppModel;
}

namespace deze::startmenu {

class StartMenuState;

// One of the four icon tabs over the list column: its symbol on a rounded fill that shows the
// selected list and the two blinks, with the hover-only control's overlay and icon zoom.
class StartMenuListTabButton final : public QAbstractButton {
    Q_OBJECT
public:
    StartMenuListTabButton(
        AppModel& model, const StartMenuState& state, StartMenuListTabs::Tab tab, QWidget* parent = nullptr);

    const QString& title() const { return tab_.title; }
    StartMenuListTabs::TabLook tabLook() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AppModel& model_;
    const StartMenuState& state_;
    StartMenuListTabs::Tab tab_;
    bool hovered_ = false;
    shell::StatusPaintNote paintNote_;
};

} // namespace deze::startmenu
