#pragma once

#include <QWidget>

namespace deze::platform {
class PanelWindows;
}

namespace deze {

// An invisible view that gives the window it sits in its opacity (kept within 0.05–1), when the
// window appears and at every change.
class GroupPopoverWindowOpacity final : public QWidget {
    Q_OBJECT
public:
    GroupPopoverWindowOpacity(platform::PanelWindows& panels, double opacity, QWidget* parent);

    void setOpacity(double opacity);
    double appliedOpacity() const { return applied_; }

protected:
    bool event(QEvent* event) override;

private:
    void apply();

    platform::PanelWindows& panels_;
    double opacity_ = 1.0;
    double applied_ = 1.0;
};

} // namespace deze
