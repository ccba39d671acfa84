#include "settings/views/SpeedOverriddenMark.h"

#include "model/AppModel.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

QString speedOverriddenHelp(int level)
{
    static const std::array names { u"Low"_s, u"Medium"_s, u"High"_s };
    return u"Overridden by Machine speed ("_s + names[static_cast<std::size_t>(std::clamp(level, 0, 2))]
        + u"). See Speed Override Options in Developer & Expert Settings."_s;
}

void markSpeedOverridden(QWidget& control, AppModel& model, const QString& item)
{
    const QString ownHelp = control.toolTip();
    auto show = [&model, item, ownHelp, control = QPointer(&control)] {
        if (!control)
            return;
        const int level = model.machineSpeedLevel();
        const bool overridden = level < 2 && model.isSpeedOverrideOn(item, level);
        if (overridden) {
            auto* dim = qobject_cast<QGraphicsOpacityEffect*>(control->graphicsEffect());
            if (!dim) {
                dim = new QGraphicsOpacityEffect(control);
                control->setGraphicsEffect(dim);
            }
            dim->setOpacity(0.4);
            control->setToolTip(speedOverriddenHelp(level));
        } else {
            // No effect at all while not dimmed: the control paints as it always does.
            control->setGraphicsEffect(nullptr);
            control->setToolTip(ownHelp);
        }
    };
    model.onChange(setting::machineSpeedLevel, &control, show);
    model.onChange(state::machineSpeedRevision, &control, show);
    show();
}

} // namespace deze::settings
