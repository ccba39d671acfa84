#pragma once

#include "settings/ExpertPickers.h"
#include "shell/SettingBinding.h"

#include <QComboBox>

namespace deze::settings {

// A pop-up of fixed numbers bound to one stored number. A stored value that is not offered
// selects nothing and stays stored until an entry is picked.
class ExpertChoicePicker final : public QComboBox {
    Q_OBJECT
public:
    ExpertChoicePicker(const QList<IntChoice>& choices, shell::SettingBinding<int> value, int width,
        QWidget* parent = nullptr);

private:
    void showValue();

    shell::SettingBinding<int> value_;
};

// "Busy app limit": the Accessibility query limit (150 wide).
ExpertChoicePicker* axBusyLimitPicker(AppModel& model, QWidget* parent);
// "Hung after": missed answers before an application counts as hung (170 wide).
ExpertChoicePicker* axHungMissesPicker(AppModel& model, QWidget* parent);

} // namespace deze::settings
