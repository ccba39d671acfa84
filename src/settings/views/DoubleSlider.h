#pragma once

#include <QSlider>

namespace deze::settings {

// A horizontal slider over doubles: continuous (fine integer steps underneath) or in steps of
// `step`. `valueMoved` reports what the user moves to; `setValue` from code reports nothing.
class DoubleSlider final : public QSlider {
    Q_OBJECT
public:
    DoubleSlider(double minimum, double maximum, double step = 0.0, QWidget* parent = nullptr);

    double value() const;
    // Held in the range; a value outside it only moves the knob to the end.
    void setValue(double value);
    double minimumValue() const { return minimum_; }
    double maximumValue() const { return maximum_; }

signals:
    void valueMoved(double value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where it was painted is said in the Settings log, named after its row (its parent).
    bool noted_ = false;
    double minimum_;
    double maximum_;
    double step_;
};

} // namespace deze::settings
