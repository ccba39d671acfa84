#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;
class QSpinBox;

namespace deze {
class AppModel;
}

namespace deze::panels {

// The expert settings' row for the conserve-CPU hide: the switch and the minutes, 1 to 1440,
// each committed value stored clamped and saved with the other settings.
class TaskbarCPUConservationSetting final : public QWidget {
    Q_OBJECT
public:
    explicit TaskbarCPUConservationSetting(AppModel& model, QWidget* parent = nullptr);
    // How the Settings window's expert card, which cannot name this folder, makes its row 23.
    static std::function<QWidget*(QWidget* parent)> maker(AppModel& model);

    QCheckBox* toggle() const { return toggle_; }
    QSpinBox* minutesField() const { return minutes_; }

private:
    void refresh();
    void commitMinutes();

    AppModel& model_;
    QCheckBox* toggle_;
    QSpinBox* minutes_;
};

} // namespace deze::panels
