/*
 * Stacks the overflow chevron and one exchangeable control in an 18-point column. The constructor
 * decides which half each gets, fills the slot through `rebuild`, then watches the model. A change
 * leads to another `rebuild` only when the list of visible applications has become empty or
 * stopped being so, and `holdsControl_` remembers which of the two is in place.
 */
#include "taskbar/status/views/AttentionSlotView.h"

#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/status/views/AttentionControlView.h"
#include "taskbar/taskrow/views/OverflowChevronButton.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "taskbar/view/views/HoverZoomButton.h"
#include "taskbar/view/views/TaskbarRowsContext.h"
#include "tracking/actions/AttentionIndicators.h"

namespace deze::taskbar {

using namespace Qt::StringLiterals;

AttentionSlotView::AttentionSlotView(
    TaskbarRowsContext& context, int height, bool topTaskbar, QWidget* parent)
    : QWidget(parent), context_(context), chevron_(makeOverflowChevronButton(context, topTaskbar, this))
{
    setObjectName(u"attention"_s);
    setFixedSize(18, height);
    // Two 14-point halves, centred in the column.
    const int top = (height - 28) / 2;
    // For a height of 40, top is 6: the upper half covers 6 to 20 and the lower one 20 to 34.
    const QRect upper(0, top, 18, 14);
    const QRect lower(0, top + 14, 18, 14);
    chevron_->setGeometry(topTaskbar ? upper : lower);
    slotRect_ = topTaskbar ? lower : upper;
    rebuild();
    context.model.onChanges(
        { state::attentionApps, state::runningApps, setting::showAttentionApps, setting::attentionListMode,
            setting::attentionIndicatorApps, state::machineSpeedRevision },
        this, [this] {
            // True exactly when the slot is out of date: the list is empty while the control is
            // held, or filled while the placeholder is. A change from two applications to three
            // leaves the existing control in place.
            if (tracking::visibleAttentionApps(context_.model).isEmpty() == holdsControl_)
                rebuild();
        });
}

void AttentionSlotView::rebuild()
{
    // Null on the first call, which delete accepts. Later it removes the old control, which also
    // takes it out of this widget's children.
    delete control_;
    const AppModel& model = context_.model;
    holdsControl_ = !tracking::visibleAttentionApps(model).isEmpty();
    if (holdsControl_) {
        control_ = new AttentionControlView(context_, true, this);
    } else {
        auto* placeholder = new HoverZoomButton(QString(), 11, appearance::GlyphWeight::Medium, this);
        placeholder->setObjectName(u"attentionPlaceholder"_s);
        placeholder->setFixedSize(18, 14);
        placeholder->setStyle(
            { appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color(),
                context_.settings.hoverHighlights, taskbarMagnificationIsActive(model), context_.zoomScale,
                1.0 });
        // The mark needs both the list switched on and a badge style other than "none". Otherwise
        // the label is empty, but the button still fills the slot and still takes clicks.
        const bool marked = model.speedOverriddenBool(u"attentionList", model.showAttentionApps())
            && model.speedOverriddenString(u"badgeStyle", model.notificationBadgeStyle()) != u"none"_s;
        placeholder->setLabelText(marked ? u"☷"_s : QString());
        placeholder->setLabelOpacity(0.85);
        connect(placeholder, &QAbstractButton::clicked, this, [this] {
            if (context_.commands)
                context_.commands->run(TaskbarCommand::OpenNotificationCenter);
        });
        control_ = placeholder;
    }
    // Centres by the control's own size. The 18 × 14 placeholder fills the half exactly, so its
    // offsets are zero.
    control_->move(slotRect_.x() + (slotRect_.width() - control_->width()) / 2,
        slotRect_.y() + (slotRect_.height() - control_->height()) / 2);
    // Qt keeps a child hidden when it is added to a parent that is already visible, so a control
    // swapped in later needs this call.
    control_->show();
}

} // namespace deze::taskbar
