#pragma once

#include "shell/SettingBinding.h"

#include <QComboBox>

namespace deze::settings {

// How much of the Dock the badge scan reads: "Only Apps In Dock" ("dock") or "All Apps"
// ("all"). Only the key is stored; a value that is neither selects nothing (and scans as
// "dock").
class BadgeScanScopePicker final : public QComboBox {
    Q_OBJECT
public:
    explicit BadgeScanScopePicker(shell::SettingBinding<QString> scope, QWidget* parent = nullptr);

private:
    void showScope();

    shell::SettingBinding<QString> scope_;
};

} // namespace deze::settings
