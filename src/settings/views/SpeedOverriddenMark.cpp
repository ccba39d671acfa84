/*
 * Installs one opacity effect on the widget and switches it on and off as the model changes,
 * instead of creating it anew.
 */
#include "settings/views/SpeedOverriddenMark.h"

#include "model/AppModel.h"
#include "settings/ExpertRowRules.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace deze::settings {

void markSpeedOverridden(QWidget& content, AppModel& model, const QString& item)
{
    auto* dim = new QGraphicsOpacityEffect(&content);
    dim->setOpacity(0.4);
    content.setGraphicsEffect(dim);
    // The tooltip is copied once, at this call, and put back when no override applies, so set the
    // widget's own tooltip beforehand.
    auto show = [&content, &model, item, dim, ownHelp = content.toolTip()] {
        const auto help = speedOverriddenHelp(model, item);
        dim->setEnabled(help.has_value());
        content.setToolTip(help.value_or(ownHelp));
    };
    model.onChange(setting::machineSpeedLevel, &content, show);
    model.onChange(state::machineSpeedRevision, &content, show);
    show();
}

} // namespace deze::settings
