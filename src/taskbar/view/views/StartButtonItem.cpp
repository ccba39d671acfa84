/*
 * Wraps the start button in a slot that spans the bar's height, and reports that slot's fixed
 * width as the item's place in the row.
 */
#include "taskbar/view/views/StartButtonItem.h"

#include "taskbar/taskrow/views/StartButton.h"
#include "taskbar/view/StartButtonActions.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

namespace deze::taskbar {

QWidget* StartButtonItem::build(const BarItemContext& bar, QWidget* row)
{
    TaskbarRowsContext& rows = bar.rows;
    auto* slot = new QWidget(row);
    slot->setObjectName(QStringLiteral("startButton"));
    QWidget* button = nullptr;
    if (rows.startButtonActions)
        button = makeStartButton(rows.model, rows.scheduler, rows.requests, *rows.startButtonActions,
            rows.magnificationOptions, rows.settings.hoverHighlights, slot, rows.swell,
            rows.startButtonFaces);
    // Without actions `button` stays null and the slot is 0 wide. The height is cut to whole
    // pixels: 32.8 becomes 32.
    slot->setFixedSize(button ? button->width() : 0, int(bar.height));
    return slot;
}

BarItemPlacement StartButtonItem::placement(const BarItemContext&, const QWidget& widget) const
{
    return { .width = double(widget.width()) };
}

} // namespace deze::taskbar
