#pragma once

#include <QWidget>

namespace deze {
class AppModel;
}

namespace deze::settings {

class TextChoicePicker;

// "Scheduling / Priority": the priority new background work runs at.
class DezeWorkPrioritySetting final : public QWidget {
    Q_OBJECT
public:
    explicit DezeWorkPrioritySetting(AppModel& model, QWidget* parent = nullptr);

    TextChoicePicker& picker() const { return *picker_; }

private:
    TextChoicePicker* picker_;
};

} // namespace deze::settings
