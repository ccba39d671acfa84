/*
 * Keeps the state of one check box and asks the two questions that guard it. While the dialog is
 * open toggled asks the first; answered then stores the final state, on which keepsDevControls
 * relies at the transfer.
 */
#include "packages/DezeDevControlsCheckbox.h"

#include "packages/DevControlsConfirmations.h"

namespace deze::packages {

DezeDevControlsCheckbox::DezeDevControlsCheckbox(
    QString title, bool importing, bool presetsOn, shell::Alerts& alerts)
    : title_(std::move(title)), importing_(importing), enabled_(presetsOn), alerts_(alerts)
{ }

void DezeDevControlsCheckbox::presetsToggled(bool presetsOn)
{
    enabled_ = presetsOn;
    if (!enabled_)
        checked_ = false;
}

bool DezeDevControlsCheckbox::toggled(bool on)
{
    // Only ticking asks; unticking goes through without a question.
    if (on && !confirmDevControlsTransfer(importing_, alerts_)) {
        checked_ = false;
        return false;
    }
    checked_ = on;
    return true;
}

shell::AlertCheckBox DezeDevControlsCheckbox::alertCheckBox(std::optional<std::size_t> presetsBox)
{
    shell::AlertCheckBox box { title_, checked_, enabled_ };
    // The callback holds this object's address, so the object must outlive the dialog's box.
    box.changing = [this](bool on) { return toggled(on); };
    box.enabledWhileChecked = presetsBox;
    return box;
}

void DezeDevControlsCheckbox::answered(bool checked, bool presetsOn)
{
    presetsToggled(presetsOn);
    // A tick reported while the presets box is off is dropped.
    checked_ = enabled_ && checked;
}

bool DezeDevControlsCheckbox::keepsDevControls(bool settingsHoldDevControls)
{
    if (!settingsHoldDevControls)
        return true;
    // The order keeps the question from appearing when the box is disabled or unticked.
    return enabled_ && checked_ && confirmDevControls(importing_, alerts_);
}

} // namespace deze::packages
