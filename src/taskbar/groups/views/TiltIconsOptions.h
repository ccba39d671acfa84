#pragma once

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QSlider;

namespace deze {

class AppModel;
namespace shell {
class Requests;
}

// The tilt's options: the switch, the direction, the angle and the areas that take part, each
// bound to its setting both ways. "Done" calls `close`.
class TiltIconsOptions final : public QWidget {
    Q_OBJECT
public:
    TiltIconsOptions(
        AppModel& model, shell::Requests& requests, std::function<void()> close, QWidget* parent = nullptr);

    void setCloseAction(std::function<void()> close) { close_ = std::move(close); }

    QCheckBox* enabledBox() const { return enabled_; }
    QSlider* degreesSlider() const { return degrees_; }
    QLabel* degreesText() const { return degreesText_; }

private:
    void showModel();

    AppModel& model_;
    std::function<void()> close_;
    QCheckBox* enabled_ = nullptr;
    QButtonGroup* direction_ = nullptr;
    QSlider* degrees_ = nullptr;
    QLabel* degreesText_ = nullptr;
    QList<QCheckBox*> areas_;
};

} // namespace deze
