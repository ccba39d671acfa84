#pragma once

#include <QWidget>

#include <functional>

namespace deze::panels {

// The content of every taskbar panel: holds the hosted taskbar view, filling it, and reports the
// pointer entering and leaving the panel.
class TaskbarTrackingView final : public QWidget {
    Q_OBJECT
public:
    TaskbarTrackingView(QWidget* hosted, std::function<void()> onEnter, std::function<void()> onExit);

    QWidget* hosted() const { return hosted_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* hosted_;
    std::function<void()> onEnter_;
    std::function<void()> onExit_;
};

} // namespace deze::panels
