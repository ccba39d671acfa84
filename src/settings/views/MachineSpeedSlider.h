#pragma once

#include <QWidget>

class QSlider;

namespace deze {
class AppModel;
}

namespace deze::shell {
class Alerts;
}

namespace deze::settings {

// Three steps between a tortoise and a hare: Low, Medium, High. Follows the stored level.
class MachineSpeedSlider final : public QWidget {
    Q_OBJECT
public:
    MachineSpeedSlider(AppModel& model, shell::Alerts& alerts, QWidget* parent = nullptr);

    QSlider& slider() const { return *slider_; }

private:
    void showLevel();

    AppModel& model_;
    QSlider* slider_;
};

} // namespace deze::settings
