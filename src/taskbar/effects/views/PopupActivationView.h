#pragma once

#include <QWidget>

namespace deze::platform {
class Scheduler;
}

namespace deze {

// An invisible background for the taskbar's pop-ups: one turn after it appears in a window it
// makes that window the active, keyboard-taking one (a window that takes no focus is only raised).
class PopupActivationView final : public QWidget {
    Q_OBJECT
public:
    explicit PopupActivationView(platform::Scheduler& scheduler, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::Scheduler& scheduler_;
};

} // namespace deze
