#pragma once

#include <QWidget>

namespace deze {
class AppModel;
}
namespace deze::shell {
class TextChoicePicker;
}

namespace deze::settings {

// "Scheduling / Priority": the priority new background work runs at.
class DezeWorkPrioritySetting final : public QWidget {
    Q_OBJECT
public:
    explicit DezeWorkPrioritySetting(AppModel& model, QWidget* parent = nullptr);

    shell::TextChoicePicker& picker() const { return *picker_; }

private:
    shell::TextChoicePicker* picker_;
};

} // namespace deze::settings
