/*
 * Holds the side effects and display rules behind the taskbar option rows. Apart from the
 * auto-hide change, which writes the model and may show a notice, the functions only compute a
 * value from their arguments or the model.
 */
#include "settings/TaskbarOptionRules.h"

#include "model/AppModel.h"
#include "model/SpeedOverrides.h"
#include "shell/Alerts.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

void setAutoHideEnabled(AppModel& model, shell::Alerts& alerts, bool enabled)
{
    model.set(setting::autoHideEnabled, enabled);
    model.saveAllSettings();
    if (!enabled)
        alerts.presentNoticeModal(u"Auto Hide Deze Taskbar"_s,
            u"Notice: When taskbar is not hidden, a small amount of CPU will be used while Deze scans the "
            u"applications for taskbar changes. Use only in high power or desktop environments."_s,
            460, 160);
}

QString labelsExampleText(bool noLabels, bool groupSingleWindows)
{
    // Labels win over grouping: with labels shown, the grouping flag has no effect on the text.
    if (!noLabels)
        return u"Deze Website"_s;
    return groupSingleWindows ? u"^"_s : QString();
}

std::optional<int> labelsExampleMinimumWidth(bool noLabels, bool stretchToFit)
{
    if (noLabels && stretchToFit)
        return 96;
    return std::nullopt;
}

std::optional<QString> speedOverriddenHelp(const AppModel& model, const QString& item)
{
    // The comparison relies on the level numbers rising towards High. From High upwards the
    // override switch is not even asked; below it, the item's own switch for that level decides.
    const int level = model.machineSpeedLevel();
    if (level >= int(MachineSpeedLevel::High) || !model.isSpeedOverrideOn(item, level))
        return std::nullopt;
    return u"Overridden by Machine speed ("_s + levelName(level)
        + u"). See Speed Override Options in Developer & Expert Settings."_s;
}

} // namespace deze::settings
