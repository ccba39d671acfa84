/*
 * Marks a control while the machine speed level overrides its setting. The constructor installs an
 * opacity effect and subscribes to the model; evaluate() then asks for a help text, whose presence
 * dims the control and whose words replace its tooltip.
 */
#include "settings/views/DezeSpeedOverriddenMark.h"

#include "model/AppModel.h"
#include "settings/TaskbarOptionRules.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace deze::settings {

// The control's own tooltip is copied once, here, so it must be set before the mark is made;
// evaluate() puts this copy back.
DezeSpeedOverriddenMark::DezeSpeedOverriddenMark(AppModel& model, QString item, QWidget& control)
    : QObject(&control),
      model_(model),
      item_(std::move(item)),
      control_(control),
      ownToolTip_(control.toolTip()),
      effect_(new QGraphicsOpacityEffect(&control))
{
    effect_->setOpacity(1.0);
    effect_->setEnabled(false);
    control.setGraphicsEffect(effect_);
    model.onChange(setting::machineSpeedLevel, this, [this] { evaluate(); });
    model.onChange(state::machineSpeedRevision, this, [this] { evaluate(); });
    // The override switches are stored straight in the user defaults, and announced without an id.
    model.onChanges({ setting::machineSpeedLevel }, this, [this] { evaluate(); });
    evaluate();
}

void DezeSpeedOverriddenMark::evaluate()
{
    const std::optional<QString> help = speedOverriddenHelp(model_, item_);
    dimmed_ = help.has_value();
    effect_->setOpacity(dimmed_ ? 0.4 : 1.0);
    effect_->setEnabled(dimmed_);
    control_.setToolTip(help.value_or(ownToolTip_));
}

} // namespace deze::settings
