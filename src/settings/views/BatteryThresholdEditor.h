#pragma once

#include <QWidget>

class QLabel;
class QSpinBox;

namespace deze {
class AppModel;
}
namespace deze::appearance {
class TabSystemColorPicker;
}

namespace deze::settings {

// "Battery Colors": the high, mid and low band colours and the high and mid thresholds, each
// stored the moment it changes. The steppers never let mid reach high.
class BatteryThresholdEditor final : public QWidget {
    Q_OBJECT
public:
    BatteryThresholdEditor(
        AppModel& model, appearance::TabSystemColorPicker& picker, QWidget* parent = nullptr);

    QSpinBox* highStepper() const { return high_; }
    QSpinBox* midStepper() const { return mid_; }

private:
    QWidget* batteryColorsHeader();
    QWidget* batteryThresholdRow(const QString& title, int colorRow, QSpinBox** stepper);
    void refresh();

    AppModel& model_;
    appearance::TabSystemColorPicker& picker_;
    QSpinBox* high_ = nullptr;
    QSpinBox* mid_ = nullptr;
};

} // namespace deze::settings
