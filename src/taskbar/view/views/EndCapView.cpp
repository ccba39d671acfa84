/*
 * Builds a fixed-size cap of two stacked buttons, sends their clicks to the task commands and
 * opens a menu on a right click. The snapshotNoticeHidden flag is read only in the constructor,
 * where it decides both whether the two buttons are enabled and whether a third one covers them.
 * Clicking that third button shows an alert, stores the answer and tells the host. The commands
 * and alerts in the shared context may be null and are tested before use; the context itself is
 * held by reference and must outlive the view.
 */
#include "taskbar/view/views/EndCapView.h"

#include "model/AppModel.h"
#include "shell/Alerts.h"
#include "shell/views/BarMenu.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/taskrow/views/BulkControlMenus.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "taskbar/view/views/BarSurfaces.h"
#include "taskbar/view/views/HoverZoomButton.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace deze::taskbar {

namespace {
constexpr int capWidth = 18;
constexpr int capHeight = 28;
constexpr int buttonHeight = 15; // two of them with a spacing of −2 fill the 28
} // namespace

EndCapView::EndCapView(TaskbarRowsContext& context, bool topStyle, bool snapshotNoticeHidden, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("endCap"));
    setFixedSize(capWidth, capHeight);
    // The buttons are handed the ink found now, while paintEvent looks it up again for the plate
    // at each paint.
    const QColor ink = BarSurfaces::inkColor(parent);
    HoverZoomButton::Style style { ink, context.settings.hoverHighlights,
        taskbarMagnificationIsActive(context.model), context.zoomScale, context.model.textItemOpacity() };

    hideAll_ = new HoverZoomButton(QStringLiteral("arrow.down"), 10, appearance::GlyphWeight::Medium, this);
    hideAll_->setObjectName(QStringLiteral("hideAll"));
    hideAll_->setToolTip(QStringLiteral("Minimize All Windows"));
    closeAll_ = new HoverZoomButton(QStringLiteral("xmark"), 10, appearance::GlyphWeight::Bold, this);
    closeAll_->setObjectName(QStringLiteral("closeAll"));
    closeAll_->setToolTip(QStringLiteral("Close All Windows\u2026"));
    // The close-everything mark is red whatever the ink, at the taskbar's text opacity.
    closeAll_->setLabelColor(QColor::fromRgbF(1.0f, 0.18f, 0.18f));
    const double dim = snapshotNoticeHidden ? 0.82 : 0.3;
    for (auto* button : { hideAll_, closeAll_ }) {
        button->setStyle(style);
        button->setEnabled(snapshotNoticeHidden);
    }
    hideAll_->setLabelOpacity(dim);
    // This button's own colour replaces the ink, so the text opacity is multiplied in here: with a
    // text opacity of 0.9 the enabled mark is drawn at 0.82 × 0.9 = 0.738.
    closeAll_->setLabelOpacity(dim * context.model.textItemOpacity());
    // Stacked with a spacing of −2: at top-style locations the hide-all button comes first and
    // the close-all button sits 5 points lower; the close-all button is moved 3 points up.
    const int second = buttonHeight - 2;
    // With second = 13, the top style puts hide-all at 0 to 15 and close-all at 15 to 30;
    // otherwise close-all lies at -3 to 12 and hide-all at 13 to 28. Whatever falls outside the
    // cap's 0 to 28 is clipped.
    if (topStyle) {
        hideAll_->setGeometry(0, 0, capWidth, buttonHeight);
        closeAll_->setGeometry(0, second + 5 - 3, capWidth, buttonHeight);
    } else {
        closeAll_->setGeometry(0, -3, capWidth, buttonHeight);
        hideAll_->setGeometry(0, second, capWidth, buttonHeight);
    }
    connect(hideAll_, &QAbstractButton::clicked, this, [this] {
        if (context_.commands)
            context_.commands->run(TaskbarCommand::HideAllWindows);
    });
    connect(closeAll_, &QAbstractButton::clicked, this, [this] {
        if (context_.commands)
            context_.commands->run(TaskbarCommand::CloseEverything);
    });

    // The glyph and the dimmed buttons follow the same test (the plan's notice flag).
    if (!snapshotNoticeHidden) {
        // Created last, so it lies above its two siblings, and its full-size geometry makes it
        // take the clicks over the whole cap.
        snapshot_ = new HoverZoomButton(QString(), 18, appearance::GlyphWeight::Semibold, this);
        snapshot_->setObjectName(QStringLiteral("snapshotMode"));
        snapshot_->setToolTip(QStringLiteral("What Snapshot Mode Is"));
        // The second character asks for the text form of the stopwatch rather than the emoji form,
        // so it can take the ink. The symbol is empty, which makes the button draw just this text.
        snapshot_->setLabelText(QStringLiteral("\u23F1\uFE0E"));
        // Highlights and zoom are both off, so hovering does not change the stopwatch.
        snapshot_->setStyle({ ink, false, false, 1, 1 });
        snapshot_->setGeometry(0, 0, capWidth, capHeight);
        connect(snapshot_, &QAbstractButton::clicked, this, &EndCapView::showSnapshotModeInfo);
    }
}

void EndCapView::showSnapshotModeInfo()
{
    shell::Alert alert;
    alert.messageText = QStringLiteral("Snapshot Mode");
    alert.informativeText = QStringLiteral("The taskbar is in snapshot mode while using Full-Screen "
                                           "application windows and alternate workspaces. "
                                           "Returning to the Desktop workspace will update the taskbar. You "
                                           "may also right click the \u21BB icon in "
                                           "the taskbar to manually refresh.");
    alert.buttons = { QStringLiteral("OK") };
    alert.checkBoxes = { shell::AlertCheckBox { QStringLiteral("Don't show this again"), false } };
    shell::AlertAnswer answer;
    if (context_.alerts)
        answer = context_.alerts->presentTaskbarAlert(alert, 0.5);
    // An answer without check boxes counts as not suppressing; the emptiness test must come first,
    // since front() on an empty list is undefined.
    const bool suppress = !answer.checkBoxes.empty() && answer.checkBoxes.front();
    // Stored in the context's settings as well as in the model. These and the acknowledged flag
    // are set before the host is told, so that it finds the new state when it reacts.
    context_.settings.suppressSnapshotModeInfo = suppress;
    context_.model.set(setting::suppressSnapshotModeInfo, suppress);
    context_.snapshotBulkControlsAcknowledged = true;
    context_.host.snapshotAcknowledged();
}

void EndCapView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menus act through the task commands; a bar that only lays out has none.
    TaskCommands* commands = context_.commands;
    if (!commands)
        return QWidget::contextMenuEvent(event);
    // The buttons do not handle this event themselves, so it arrives here with its position in the
    // cap's coordinates. Only the hide-all area gets the minimize menu; any other point, bare
    // plate included, gets the close menu.
    const bool onHideAll = hideAll_->geometry().contains(event->pos());
    shell::execBarMenu(*this, event->globalPos(), [commands, onHideAll](QMenu& menu) {
        if (onHideAll)
            fillMinimizeAllMenu(menu, *commands);
        else
            fillCloseEverythingMenu(menu, *commands);
    });
}

void EndCapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = BarSurfaces::inkColor(this);
    QPainterPath plate;
    // The inset of 0.25 is half the pen's width, so the whole 0.5 stroke stays inside the widget
    // instead of being cut at its border.
    plate.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 2, 2);
    QColor fill = ink;
    // Scaling the ink's alpha rather than replacing it keeps a translucent ink in proportion: at
    // 0.8 the fill gets 0.08 and the stroke 0.144.
    fill.setAlphaF(fill.alphaF() * 0.1f);
    painter.fillPath(plate, fill);
    QColor stroke = ink;
    stroke.setAlphaF(stroke.alphaF() * 0.18f);
    QPen pen(stroke, 0.5);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.drawPath(plate);
}

} // namespace deze::taskbar
