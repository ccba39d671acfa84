#pragma once

// The DEV-controls check box of the package import and export dialogs, as state: DEV controls
// travel only when the user ticks it (answering its question) and confirms again at the moment
// of transfer. It starts unticked, enabled exactly while the dialog's presets box is on.

#include "shell/Alerts.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace deze::packages {

class DezeDevControlsCheckbox {
public:
    static inline const QString exportTitle = QStringLiteral("Export DEV Controls");
    static inline const QString importTitle = QStringLiteral("Include DEV Controls");

    DezeDevControlsCheckbox(QString title, bool importing, bool presetsOn, shell::Alerts& alerts);

    const QString& title() const { return title_; }
    bool importing() const { return importing_; }
    bool enabled() const { return enabled_; }
    bool checked() const { return checked_; }

    // The presets box changed: enabled exactly while it is on, and unticked when disabled.
    void presetsToggled(bool presetsOn);
    // The user changed this box: ticking it asks first, and a "Don't Include" leaves it unticked.
    // Returns whether the change stands.
    bool toggled(bool on);

    // The box as a dialog shows it, answering its own question; `presetsBox` is the index of the
    // dialog's presets box, when it has one.
    shell::AlertCheckBox alertCheckBox(std::optional<std::size_t> presetsBox = std::nullopt);
    // The dialog's answer for this box (its state after the dialog ended).
    void answered(bool checked, bool presetsOn);

    // At the moment of transfer: whether settings that hold DEV controls keep them. The box must be
    // enabled and ticked, and the second question answered "Continue"; settings without DEV
    // controls ask nothing.
    bool keepsDevControls(bool settingsHoldDevControls);

private:
    QString title_;
    bool importing_;
    bool enabled_;
    bool checked_ = false;
    shell::Alerts& alerts_;
};

} // namespace deze::packages
