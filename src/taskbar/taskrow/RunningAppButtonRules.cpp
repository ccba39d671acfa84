/*
 * Derives from the model and one button's inputs how a task tab and its magnified copy are sized
 * and shown. Whether the title is hidden is settled first, because the zoomed title, the stretch
 * inset, the magnified rectangle and the label width each build on that result. The model is only
 * read, so a result goes stale once a setting or the width changes.
 */
#include "taskbar/taskrow/RunningAppButtonRules.h"

#include "model/AppModel.h"
#include "taskbar/effects/TaskbarRoutines.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze {

bool defaultTaskTitleVisibility(const AppModel& model, const RunningAppItem& item)
{
    return !model.zudizovDovrinMode() || model.forcedUngroupedWindows().contains(item.id);
}

// Empty means that no choice is stored, which callers must keep apart from a stored false.
std::optional<bool> taskTitleVisibilityOverride(const AppModel& model, const QString& id)
{
    const auto& overrides = model.taskTitleVisibilityOverrides();
    const auto found = overrides.constFind(id);
    if (found == overrides.constEnd())
        return std::nullopt;
    return *found;
}

RunningAppButtonRules RunningAppButtonRules::decide(const AppModel& model, const Inputs& in)
{
    // The caller must set in.item, whose default is null.
    const RunningAppItem& item = *in.item;
    RunningAppButtonRules r;
    const auto stored = taskTitleVisibilityOverride(model, item.id);
    // Hidden by the stored choice, else in the Zudizov Dovrin mode by the default rule.
    const bool hidden
        = stored ? !*stored : (model.zudizovDovrinMode() && !defaultTaskTitleVisibility(model, item));
    r.titleVisible = !hidden;
    const QString& location = model.taskbarLocation();
    r.zoomRevealsHiddenTitle
        = in.alwaysZoomTitle && hidden && !item.id.startsWith(u"deze-"_s) && !isSideLocation(location);

    const bool stretch = model.speedOverriddenBool(u"stretchToFit", model.taskbarStretchToFit());
    // Centres a 39-point tab in the wider button: at width 60, half of 21 is 10.5, floored to an
    // inset of 10.
    if (model.zudizovDovrinMode() && stretch && hidden && in.buttonWidth > 48.5)
        r.stretchToFitInset = std::floor((in.buttonWidth - 39.0) * 0.5);

    r.magnificationMode = model.speedOverriddenString(u"magnification", model.taskbarMagnificationMode());
    r.magnificationOn = r.magnificationMode != u"None"_s && !model.taskbarIsHidden();

    const bool texts = in.zoomTaskbarTexts || r.zoomRevealsHiddenTitle;
    if (!r.stretchToFitInset) {
        r.visualRect = texts ? std::nullopt : std::optional(QRectF(7, 1.5, 25, 25));
    } else {
        const double s = *r.stretchToFitInset;
        r.visualRect = texts ? QRectF(s, 0, 39, 28) : QRectF(s + 7, 1.5, 25, 25);
    }
    r.coverContent = texts;

    r.originalIcon = item.id == u"deze-settings"_s;
    r.hasZoomLabel = texts;
    // With an inset the label grows from the 39-point tab, not the stretched button: revealing a
    // hidden title gives 39 + 160 = 199 points.
    const double base = r.stretchToFitInset ? 39.0 : in.buttonWidth;
    r.zoomLabelWidth = base + (r.zoomRevealsHiddenTitle ? 160.0 : 0.0);
    if (r.originalIcon && texts) {
        // 32 is the 25-point icon plus its 7-point margin, mirrored for right-to-left.
        r.zoomLabelIconRect
            = in.rightToLeft ? QRectF(r.zoomLabelWidth - 32, 1.5, 25, 25) : QRectF(7, 1.5, 25, 25);
    }
    r.labelExtraWidth = r.zoomRevealsHiddenTitle ? (in.rightToLeft ? -160.0 : 160.0) : 0.0;
    return r;
}

double windowStripHeight(const QString& taskbarLocation)
{
    return isTopLocation(taskbarLocation) ? 3.0 : 2.0;
}

} // namespace deze
