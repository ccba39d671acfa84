/*
 * Draws the attention badge with its count and runs the pop-up that lists the applications.
 * Pointer events go to list_, which holds the open state and reports changes to listShownChanged;
 * that method alone builds, presents and closes the pop-up. Buttons inside the pop-up, and its own
 * dismissal, go back through list_.close(), so state and window stay together. Painting reads the
 * model afresh each time, while the rows are made once per opening.
 */
#include "taskbar/status/views/AttentionControlView.h"

#include "appearance/Glyphs.h"
#include "appearance/views/AppearanceScope.h"
#include "appearance/views/NotificationBadgePainter.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "platform/EventMonitors.h"
#include "platform/Scheduler.h"
#include "shell/Requests.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/status/AttentionControlRules.h"
#include "taskbar/status/views/AttentionRowButton.h"
#include "taskbar/status/views/StatusPopover.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "taskbar/view/views/HoverZoomButton.h"
#include "taskbar/view/views/TaskbarRowsContext.h"
#include "tracking/actions/AttentionIndicators.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

namespace {
// The count's normal point size and the smallest factor it may shrink by, so it is never set below
// 7 * 0.65 = 4.55 points.
constexpr double countPoints = 7;
constexpr double countShrink = 0.65;
} // namespace

// The palette is taken once, from the parent's appearance scope, and is not renewed later in the
// control's life.
AttentionControlView::AttentionControlView(TaskbarRowsContext& context, bool compact, QWidget* parent)
    : QWidget(parent),
      context_(context),
      compact_(compact),
      palette_(appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(parent))),
      list_(context.scheduler, [this](bool shown) { listShownChanged(shown); })
{
    setObjectName(u"attentionControl"_s);
    setFixedSize(18, compact ? 14 : 28);
    setAttribute(Qt::WA_Hover);
    context.model.notificationCenter().observe(
        notification::hideTaskbarPopupsRequested, this, [this] { list_.hidePopupsRequested(); });
    // Count, style, colour and opacity are all looked up in paintEvent, so a repaint is enough to
    // follow a model change.
    connect(&context.model, &AppModel::changed, this, qOverload<>(&QWidget::update));
}

AttentionControlView::~AttentionControlView()
{
    // As a child widget the pop-up would otherwise be deleted by the QWidget base, after list_ is
    // already destroyed, while its callbacks still refer to list_.
    delete popover_;
    popover_ = nullptr;
}

StatusPopover* AttentionControlView::popover() const
{
    // A closed pop-up stays allocated until the next opening replaces it, so the pointer alone
    // does not tell whether one is shown.
    return popover_ && popover_->isVisible() ? popover_ : nullptr;
}

QString AttentionControlView::badgeStyle() const
{
    const AppModel& model = context_.model;
    return model.speedOverriddenString(u"badgeStyle", model.notificationBadgeStyle());
}

void AttentionControlView::click()
{
    if (attentionClick(badgeStyle()) == AttentionClick::OpenBadgeSettings) {
        context_.requests.showSettingsTab(shell::LaunchListTab::settings, u"search.badge"_s);
        return;
    }
    list_.toggle();
}

void AttentionControlView::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the control does nothing, so a press can be called off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

void AttentionControlView::enterEvent(QEnterEvent*)
{
    list_.hoverChanged(true);
    update();
}

void AttentionControlView::leaveEvent(QEvent*)
{
    list_.hoverChanged(false);
    update();
}

void AttentionControlView::listShownChanged(bool shown)
{
    // Tells the task commands under a fixed id that this list is open or closed; `commands` may be
    // null and is tested before each use.
    if (context_.commands)
        context_.commands->setGroupedListOpen(shown, openListID);
    if (shown) {
        // Rebuilding on every opening takes a fresh list of applications; the rows do not follow
        // model changes while the pop-up is open.
        buildPopover();
        popover_->present(statusPopupArrowEdge(context_.model.taskbarLocation(), PopupArrowEdge::Top));
    } else if (popover_) {
        // Closed but not deleted, since the request may come from a button inside the pop-up whose
        // click signal is still being delivered.
        popover_->close();
    }
}

void AttentionControlView::buildPopover()
{
    delete popover_;
    popover_ = new StatusPopover(context_.eventMonitors, context_.scheduler, this);
    // When the pop-up goes away by itself, list_ has to hear of it, or it would go on counting the
    // list as open.
    popover_->dismissed = [this] { list_.close(); };
    const QColor ink = palette_.color();
    auto* content = popover_->content();
    content->setContentsMargins(0, 4, 0, 4);
    content->setSpacing(4);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 6, 8, 0);
    auto* center = new HoverZoomButton(u"bell.badge.fill"_s, 13, appearance::GlyphWeight::Semibold, popover_);
    center->setObjectName(u"notificationCenter"_s);
    center->setLabelText(u"Notification Center"_s);
    center->setLabelColor(ink);
    // Measured in the font it draws with, the glyph before the title.
    center->setFixedSize(center->sizeHint().width(), 22);
    // The list is closed before the command runs, so the pop-up does not stay over what the
    // command opens.
    connect(center, &QAbstractButton::clicked, this, [this] {
        list_.close();
        if (context_.commands)
            context_.commands->run(TaskbarCommand::OpenNotificationCenter);
    });
    header->addWidget(center);
    header->addStretch(1);
    auto* collapse = new HoverZoomButton(QString(), 11, appearance::GlyphWeight::Bold, popover_);
    collapse->setObjectName(u"collapse"_s);
    collapse->setLabelText(u"^"_s);
    collapse->setLabelColor(ink);
    collapse->setFixedSize(20, 20);
    connect(collapse, &QAbstractButton::clicked, this, [this] { list_.close(); });
    header->addWidget(collapse);
    header->addWidget(StatusPopover::closeGlyph(
        ink, [this] { list_.close(); }, popover_));
    content->addLayout(header);

    auto* divider = new QFrame(popover_);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: rgba(255,255,255,60);"_s);
    content->addWidget(divider);

    const AppModel& model = context_.model;
    const auto apps = tracking::visibleAttentionApps(model);
    if (apps.isEmpty()) {
        auto* none = new QLabel(u"No apps need attention"_s, popover_);
        none->setObjectName(u"noAttention"_s);
        QColor secondary = palette_.light ? palette_.ink(Qt::black) : QColor(255, 255, 255, 140);
        // HexArgb keeps the alpha of the translucent white; the default name format would drop it.
        none->setStyleSheet(u"color: %1; padding: 0 8px 6px 8px;"_s.arg(secondary.name(QColor::HexArgb)));
        content->addWidget(none);
        // With no applications the pop-up ends at this message, below the header and divider.
        return;
    }
    const appearance::NotificationBadgeLook look { appearance::badgeColorFromSetting(
                                                       model.notificationBadgeColor()),
        model.iconElementOpacity(), ink, QImage() };
    for (const auto& item : apps) {
        auto* row = new AttentionRowButton(item, badgeStyle(), look, ink, popover_);
        row->setMinimumSize(row->sizeHint());
        // The item is captured by value because `apps` is a local list, long gone by the time a
        // row is clicked.
        connect(row, &QAbstractButton::clicked, this, [this, item] {
            list_.close();
            if (context_.commands)
                context_.commands->activateApplicationForTask(item);
        });
        content->addWidget(row);
        content->addSpacing(4);
    }
}

void AttentionControlView::paintEvent(QPaintEvent*)
{
    paintNote_.painted(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppModel& model = context_.model;
    const QString style = badgeStyle();
    const QString location = model.taskbarLocation();
    const QPointF offset = attentionBadgeOffset(location, compact_, style);
    // Badge and count share this centre, so an offset for the taskbar's side moves both together.
    const QPointF centre = QRectF(rect()).center() + offset;

    auto layout = appearance::notificationBadgeLayout(
        style, 14, false, false, true, false, model.notificationBadgeImageOpacity());
    if (!layout.drawsNothing()) {
        // Zoom and turn apply to the badge alone: restore() undoes them before the count is drawn,
        // which keeps the digits upright and at their own size.
        painter.save();
        painter.translate(centre);
        const bool zoomed = list_.hovering() && taskbarMagnificationIsActive(model);
        // Hovering enlarges the badge only while taskbar magnification is active.
        if (zoomed)
            painter.scale(context_.zoomScale, context_.zoomScale);
        switch (attentionBadgeTurn(location)) {
        case AttentionBadgeTurn::None:
            break;
        case AttentionBadgeTurn::FlipVertically:
            painter.scale(1, -1);
            break;
        case AttentionBadgeTurn::QuarterTurnBack:
            painter.rotate(-90);
            break;
        }
        QRectF frame(QPointF(), layout.frame);
        // Centring the frame on the origin, which translate() put at the badge's centre, makes the
        // scaling, flip and rotation above pivot there; a 14 by 14 frame runs from -7 to 7.
        frame.moveCenter(QPointF());
        const appearance::NotificationBadgeLook look { appearance::badgeColorFromSetting(
                                                           model.notificationBadgeColor()),
            model.iconElementOpacity(), palette_.color(), QImage() };
        appearance::paintNotificationBadge(painter, frame, layout, look);
        painter.restore();
    }

    const int count = int(tracking::visibleAttentionApps(model).size());
    // The count is decided apart from the badge, so one can appear without the other.
    const auto shown = attentionCount(count, style, badgeShowsFreeMark(style, false, QString()));
    if (shown != AttentionCount::Visible)
        return;
    const QString text = attentionCountText(count);
    QFont font = this->font();
    font.setBold(true);
    font.setPointSizeF(countPoints);
    const QRectF box(centre - QPointF(7, 5), QSizeF(14, 10));
    // Text 16 wide in the 14 wide box gives 0.875 and so 6.125 points; text 28 wide gives 0.5,
    // which is held at countShrink. The floor of 1.0 avoids a division by zero for text without
    // width.
    const double fits = box.width() / std::max(1.0, QFontMetricsF(font).horizontalAdvance(text));
    if (fits < 1)
        font.setPointSizeF(countPoints * std::max(countShrink, fits));
    painter.setFont(font);
    painter.setPen(palette_.color());
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace deze::taskbar
