#pragma once

#include "shell/InputRegionTracker.h"

#include <QPointer>
#include <QWidget>

namespace deze::shell {

class TaskbarInputPanel;

// Marks its own rectangle as a region of the taskbar panel it lands in: interactive (the panel
// takes events there), part of the main task row, with hover and click callbacks. It never takes
// an event itself; the widgets beneath it do.
class TaskbarInputProbeView final : public QWidget, public InputProbe {
    Q_OBJECT
public:
    explicit TaskbarInputProbeView(QWidget* parent = nullptr);
    ~TaskbarInputProbeView() override;

    // After changing the fields: re-evaluated on the next turn.
    void update();

    QRectF boundsOnScreen() const override;
    bool isHiddenInTree() const override { return !isVisible(); }
    bool hasWindow() const override;

protected:
    bool event(QEvent* event) override;

private:
    void attach();
    void detach();

    QPointer<TaskbarInputPanel> panel_;
};

} // namespace deze::shell
