#include "taskbar/taskrow/views/OverflowChevronButton.h"

#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "taskbar/taskrow/OverflowChevron.h"
#include "taskbar/view/OverflowRowHover.h"
#include "taskbar/view/TaskbarPalette.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "taskbar/view/views/HoverZoomButton.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

namespace deze::taskbar {

using namespace Qt::StringLiterals;

HoverZoomButton* makeOverflowChevronButton(TaskbarRowsContext& context, bool topTaskbar, QWidget* parent)
{
    auto* chevron = new HoverZoomButton(QString(), 10, appearance::GlyphWeight::Bold, parent);
    chevron->setObjectName(u"overflowChevron"_s);
    chevron->setFixedSize(18, 14);
    const auto follow = [&context, chevron, topTaskbar] {
        const AppModel& model = context.model;
        chevron->setSymbol(OverflowChevron::symbol(topTaskbar,
            OverflowChevron::expanded(model.autoHideOverflow(), context.hover.state().overflowLatchedOpen,
                model.taskRowsExpanded())));
        chevron->setStyle({ TaskbarPalette::fromContext(appearance::AppearanceScope::of(chevron)).color(),
            context.settings.hoverHighlights, taskbarMagnificationIsActive(model), context.zoomScale, 1.0 });
    };
    follow();
    QObject::connect(&context.model, &AppModel::changed, chevron, follow);
    QObject::connect(&context.hover, &OverflowRowHover::stateChanged, chevron, follow);
    QObject::connect(chevron, &QAbstractButton::clicked, chevron,
        [&context] { OverflowChevron::toggle(context.model, context.hover); });
    return chevron;
}

} // namespace deze::taskbar
