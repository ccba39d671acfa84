#include "taskbar/taskrow/views/OverflowChevronButton.h"

#include "appearance/PanelAppearance.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "taskbar/taskrow/OverflowChevron.h"
#include "taskbar/view/OverflowRowHover.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "taskbar/view/views/HoverZoomButton.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QDragEnterEvent>
#include <QMimeData>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

namespace {

// A drag of text (a task of the bar, or text from another program) that rests on the chevron
// opens the rows, so it can be carried on into them; the chevron itself takes no drop. The bar
// row is built again when the rows open, and during the bar's own drags the old row only goes out
// of sight: its chevron's leave is not the drag's, so only a shown chevron reports one.
class ChevronDragHover final : public QObject {
public:
    ChevronDragHover(QWidget& chevron, std::function<void(bool)> changed)
        : QObject(&chevron), chevron_(chevron), changed_(std::move(changed))
    {
        chevron.setAcceptDrops(true);
        chevron.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* move = static_cast<QDragMoveEvent*>(event);
            // Plain text itself: links carry text for Qt too, but are no text drag.
            if (!move->mimeData() || !move->mimeData()->hasFormat(u"text/plain"_s)) {
                move->ignore();
                return true;
            }
            move->acceptProposedAction();
            if (event->type() == QEvent::DragEnter)
                report(true);
            return true;
        }
        case QEvent::DragLeave:
            if (chevron_.isVisible())
                report(false);
            return true;
        case QEvent::Drop:
            static_cast<QDropEvent*>(event)->ignore();
            report(false);
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    void report(bool entered)
    {
        if (changed_)
            changed_(entered);
    }

    QWidget& chevron_;
    std::function<void(bool)> changed_;
};

} // namespace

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
        chevron->setStyle(
            { appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(chevron)).color(),
                context.settings.hoverHighlights, taskbarMagnificationIsActive(model), context.zoomScale,
                1.0 });
    };
    follow();
    context.model.onChanges(taskbarMagnificationReads() | appearance::PanelAppearance::reads()
            | ModelReads { setting::autoHideOverflow, state::taskRowsExpanded },
        chevron, follow);
    QObject::connect(&context.hover, &OverflowRowHover::stateChanged, chevron, follow);
    QObject::connect(chevron, &QAbstractButton::clicked, chevron,
        [&context] { OverflowChevron::toggle(context.model, context.hover); });
    new ChevronDragHover(
        *chevron, [&host = context.host](bool entered) { host.overflowArrowHoverChanged(entered); });
    return chevron;
}

} // namespace deze::taskbar
