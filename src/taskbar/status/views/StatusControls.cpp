/*
 * Builds the status-area controls by name and lets the row treat them as plain widgets. The other
 * two functions cast back to find the class, so a new control with its own layout width or width
 * signal needs a branch there as well as in the factory.
 */
#include "taskbar/status/views/StatusControls.h"

#include "model/AppModel.h"
#include "platform/Scheduler.h"
#include "taskbar/groups/views/CpuIndicatorView.h"
#include "taskbar/status/StatusServices.h"
#include "taskbar/status/views/BatteryIndicatorView.h"
#include "taskbar/status/views/MediaControlView.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

namespace deze::taskbar {

QWidget* makeStatusControl(const QString& name, TaskbarRowsContext& context, QWidget* parent)
{
    // Has to come first, since the branches below dereference context.status.
    if (!context.status)
        return nullptr;
    if (name == u"cpu") {
        // The callback captures this pointer by value, so it does not refer back to the context.
        StatusServices* status = context.status;
        return new CpuIndicatorView(
            context.model, status->cpu(), context.scheduler, [status] { status->openSystemMonitor(); },
            parent);
    }
    if (name == u"battery")
        return new BatteryIndicatorView(
            context, *context.status, context.model.mediaSliderDisplay() != u"Taskbar", parent);
    if (name == u"brightness")
        return new MediaControlView(MediaControlView::Kind::Brightness, context, *context.status, parent);
    if (name == u"volume")
        return new MediaControlView(MediaControlView::Kind::Volume, context, *context.status, parent);
    return nullptr;
}

int statusControlLayoutWidth(const QWidget& control)
{
    if (const auto* media = qobject_cast<const MediaControlView*>(&control))
        return media->layoutWidth();
    return control.width();
}

void onStatusControlWidthChanged(QWidget& control, QObject* receiver, std::function<void()> relayout)
{
    // Any other control gets no connection, so relayout is never called for it.
    if (auto* battery = qobject_cast<BatteryIndicatorView*>(&control))
        QObject::connect(battery, &BatteryIndicatorView::widthChanged, receiver, relayout);
    else if (auto* media = qobject_cast<MediaControlView*>(&control))
        QObject::connect(media, &MediaControlView::widthChanged, receiver, relayout);
}

} // namespace deze::taskbar
