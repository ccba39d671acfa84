/*
 * Keeps one item's registration with the coordinator in step with the window it is shown in. Show,
 * hide and reparent events lead to followWindow, which leaves the old window before joining the
 * new one. New values come in through apply, which compares them with the held ones and has the
 * coordinator drop the copy, plan a new pass, or both.
 */
#include "taskbar/magnification/views/SwellProbe.h"

#include "appearance/views/AppearanceScope.h"
#include "taskbar/magnification/views/ScreenPoints.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"

#include <QEvent>

using namespace Qt::StringLiterals;

namespace deze {

void takeTextLook(SwellProbeValues& values, const QWidget& item)
{
    const appearance::AppearanceContext& look = appearance::AppearanceScope::of(&item);
    values.lightColorMode = look.lightColorMode;
    values.lightTextColor = look.lightTextColor;
    values.boldText = look.boldText;
}

SwellProbe::SwellProbe(TaskbarSwellCoordinator& coordinator, QWidget& item, std::function<void(bool)> covered)
    : QObject(&item), coordinator_(coordinator), item_(&item), covered_(std::move(covered))
{
    item.installEventFilter(this);
    followWindow();
}

SwellProbe::~SwellProbe()
{
    leaveWindow();
}

bool SwellProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == item_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            followWindow();
            break;
        default:
            break;
        }
    }
    // The item still has to handle its own events, so none is consumed.
    return false;
}

void SwellProbe::followWindow()
{
    QWidget* item = item_.data();
    // A hidden item counts as having no window: hiding it unregisters the probe, and showing it
    // registers it again.
    QWidget* now = item && item->isVisible() ? ScreenPoints::hostWindow(*item) : nullptr;
    if (now == window_)
        return;
    leaveWindow();
    if (!now)
        return;
    // Set before registering, as the coordinator passes over a probe whose window() is null.
    window_ = now;
    coordinator_.registerProbe(*this);
}

void SwellProbe::leaveWindow()
{
    if (!window_)
        return;
    window_ = nullptr;
    coordinator_.unregisterProbe(*this);
}

MagnifiedCopyPicture SwellProbe::picture(QSizeF size, const MagnifiedCopyInputs& inputs)
{
    // values_ needs no comparing here, because apply drops the kept picture whenever it replaces
    // them.
    if (!kept_ || kept_->size != size || kept_->inputs != inputs)
        kept_ = KeptPicture { size, inputs, makeMagnifiedCopyPicture(values_, size, inputs) };
    return kept_->picture;
}

void SwellProbe::apply(const SwellProbeValues& v)
{
    // Whatever the item draws may have changed with it (a label's title, icon or state).
    forgetPicture();
    SwellProbeValues& o = values_;
    const bool rebuild = o.visualRect != v.visualRect || o.coverContent != v.coverContent
        || o.lightColorMode != v.lightColorMode || o.lightTextColor != v.lightTextColor
        || o.boldText != v.boldText || o.smoothMinification != v.smoothMinification
        || o.labelIconRect != v.labelIconRect || o.labelExtraWidth != v.labelExtraWidth;
    const bool allowedChanged = o.allowed != v.allowed;
    const bool tuningChanged = o.mode != v.mode || o.profile != v.profile;

    if (v.coverContent) {
        // In Zoom without hideOriginalOnZoom or a render function, cover_ stays empty and the item
        // remains visible beside its copy.
        const bool hides
            = v.mode == u"Swell"_s || bool(v.render) || (v.mode == u"Zoom"_s && v.hideOriginalOnZoom);
        cover_ = hides ? covered_ : std::function<void(bool)>();
    } else {
        // Called before it is cleared: the call that detach posts reads cover() later and would
        // find none.
        if (cover_)
            cover_(false);
        cover_ = nullptr;
    }
    const bool wasAllowed = o.allowed;
    o = v;
    o.allowed = wasAllowed;
    if (tuningChanged) {
        o.mode = v.mode;
        o.profile = v.profile;
    }
    if (rebuild) {
        coordinator_.detach(*this);
        coordinator_.scheduleUpdate();
    }
    if (allowedChanged) {
        o.allowed = v.allowed;
        if (!v.allowed)
            coordinator_.detach(*this);
        coordinator_.scheduleUpdate();
    }
    if (tuningChanged) {
        // The coordinator holds one rate for all its probes, so the last one given wins.
        coordinator_.setCachedRate(v.profile.rate);
        coordinator_.scheduleUpdate();
    }
}

} // namespace deze
