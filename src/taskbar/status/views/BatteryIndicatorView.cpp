/*
 * Shows the battery level in the bar and runs its pop-up. Readings and the simulation setting go
 * through `readingChanged`, which gives the control its space or takes it away; the other watched
 * settings just repaint. Pointer events are passed to `popup_`, which reports back through
 * `shownChanged`, and that builds or closes the window. The window is built from a single reading,
 * so an open one is replaced when a new reading arrives.
 */
#include "taskbar/status/views/BatteryIndicatorView.h"

#include "appearance/Glyphs.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "platform/EventMonitors.h"
#include "platform/Scheduler.h"
#include "taskbar/status/BatteryStatusMonitor.h"
#include "taskbar/status/StatusServices.h"
#include "taskbar/status/views/BatteryGlyph.h"
#include "taskbar/status/views/StatusPopover.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

namespace {
constexpr int controlWidth = 14;
constexpr int controlHeight = 28;
} // namespace

BatteryIndicatorView::BatteryIndicatorView(
    TaskbarRowsContext& context, StatusServices& services, bool showOverflowIndicator, QWidget* parent)
    : QWidget(parent),
      context_(context),
      services_(services),
      monitor_(services.battery()),
      showOverflowIndicator_(showOverflowIndicator),
      popup_(context.scheduler, [this](bool shown) { shownChanged(shown); })
{
    setObjectName(u"battery"_s);
    setAttribute(Qt::WA_Hover);
    // Connected before the first `readingChanged` below, which sets the initial size from whatever
    // reading is already there.
    connect(&monitor_, &BatteryStatusMonitor::statusChanged, this, &BatteryIndicatorView::readingChanged);
    context.model.onChange(setting::simulateNoBatteryInformation, this, [this] { readingChanged(); });
    // These settings affect colour, opacity, zoom or the place of the level bar but not the
    // control's size, so a repaint is enough.
    context.model.onChanges(taskbarMagnificationReads()
            | ModelReads { setting::iconElementOpacity, setting::taskbarLocation, setting::textItemOpacity,
                setting::batteryHighColor, setting::batteryMidColor, setting::batteryLowColor,
                setting::batteryHighThreshold, setting::batteryMidThreshold },
        this, [this] { update(); });
    context.model.notificationCenter().observe(
        notification::hideTaskbarPopupsRequested, this, [this] { popup_.hidePopupsRequested(); });
    readingChanged();
}

BatteryIndicatorView::~BatteryIndicatorView()
{
    // Deleted here while the members still exist. Left to QWidget's own child cleanup, the window
    // would outlive `popup_`, which its callbacks use.
    delete popover_;
    popover_ = nullptr;
}

bool BatteryIndicatorView::drawn() const
{
    return monitor_.status().has_value() && !context_.model.simulateNoBatteryInformation();
}

StatusPopover* BatteryIndicatorView::popover() const
{
    // Closing the window leaves `popover_` set, so visibility has to decide: a closed window reads
    // as null to callers.
    return popover_ && popover_->isVisible() ? popover_ : nullptr;
}

BatteryLevelColors BatteryIndicatorView::colors() const
{
    const AppModel& m = context_.model;
    return { m.batteryHighColor(), m.batteryMidColor(), m.batteryLowColor(), m.batteryHighThreshold(),
        m.batteryMidThreshold() };
}

// Brings size, visibility and an open pop-up in line with the current reading. The width is
// compared at the end so that the row is laid out again only when needed: losing the battery goes
// from 14 to 0 and emits `widthChanged`, while a drop from 80 to 79 percent keeps 14 and just
// repaints.
void BatteryIndicatorView::readingChanged()
{
    const int before = width();
    if (drawn()) {
        setFixedSize(controlWidth, controlHeight);
        show();
        // Building also shows the window, so this is limited to one that is already open;
        // otherwise each new reading would pop it up.
        if (popover())
            buildPopover();
    } else {
        popup_.close();
        // The height stays at 28 and only the width collapses, which is what takes the control out
        // of the row.
        setFixedSize(0, controlHeight);
        hide();
    }
    update();
    if (width() != before)
        emit widthChanged();
}

void BatteryIndicatorView::enterEvent(QEnterEvent*)
{
    // Only reports the pointer; whether and when the pop-up opens is up to `popup_`. The repaint
    // is for the hover zoom.
    popup_.hoverChanged(true);
    update();
}

void BatteryIndicatorView::leaveEvent(QEvent*)
{
    popup_.hoverChanged(false);
    update();
}

void BatteryIndicatorView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return QWidget::mousePressEvent(event);
    // Closes the pop-up through its state first, so that it does not stay open beside the
    // settings.
    popup_.close();
    services_.openSettingsPane(SettingsPane::Battery);
}

void BatteryIndicatorView::mouseReleaseEvent(QMouseEvent* event)
{
    // Counts as a click only if the left button is released inside the control, so dragging off it
    // before letting go cancels.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        popup_.click();
}

// Follows the decision of `popup_` and makes none itself. Without a window, a report of "not
// shown" does nothing.
void BatteryIndicatorView::shownChanged(bool shown)
{
    if (shown) {
        buildPopover();
    } else if (popover_) {
        popover_->close();
    }
}

// Replaces any earlier window with a new one filled from the current reading. Everything in it is
// parented to the window or its layouts, so deleting the window at the next build removes it all.
void BatteryIndicatorView::buildPopover()
{
    delete popover_;
    popover_ = new StatusPopover(context_.eventMonitors, context_.scheduler, this);
    popover_->showWithoutTakingFocus();
    // The window's own dismissal and the close glyph both go through `popup_`, so the state cannot
    // go on saying "open" after the window has gone.
    popover_->dismissed = [this] { popup_.close(); };
    const QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    auto* content = popover_->content();
    auto* closeRow = new QHBoxLayout;
    closeRow->setContentsMargins(8, 4, 0, 0);
    closeRow->addWidget(StatusPopover::closeGlyph(
        ink, [this] { popup_.close(); }, popover_));
    closeRow->addStretch(1);
    content->addLayout(closeRow);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    const auto& status = monitor_.status();
    if (status) {
        auto* glyph = new QLabel(popover_);
        // Holds 52 × 56 pixels at a ratio of 2, so painting uses 26 × 28 logical points and stays
        // sharp on dense screens.
        QImage image(26 * 2, 28 * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        // A new QImage has undefined contents, so it must be cleared before the glyph is blended
        // onto it.
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is converted to a pixmap.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            paintBatteryGlyph(painter, QRectF(0, 0, 26, 28), *status, 18, 8, colors(), ink);
        }
        glyph->setPixmap(QPixmap::fromImage(image));
        glyph->setFixedWidth(26);
        row->addWidget(glyph);
        auto* label = new QLabel(status->isCharging ? u"Charging:"_s : u"Battery:"_s, popover_);
        label->setObjectName(u"batteryLabel"_s);
        QFont medium = label->font();
        medium.setWeight(QFont::Medium);
        label->setFont(medium);
        label->setStyleSheet(u"color: white;"_s);
        row->addWidget(label);
        auto* bar = new QProgressBar(popover_);
        bar->setObjectName(u"batteryLevel"_s);
        bar->setRange(0, 100);
        bar->setValue(status->percentage);
        bar->setTextVisible(false);
        bar->setFixedSize(150, 6);
        // Charging uses a fixed colour, otherwise the bar takes the palette's highlight colour.
        const QString chunk = status->isCharging ? u"#34C759"_s : palette().color(QPalette::Highlight).name();
        bar->setStyleSheet(
            u"QProgressBar { background: rgba(255,255,255,40); border: none; border-radius: 3px; }"
            "QProgressBar::chunk { background: %1; border-radius: 3px; }"_s.arg(chunk));
        row->addWidget(bar);
        // Only "%1" is replaced and the last percent sign stays, so 80 gives "80%".
        auto* percent = new QLabel(u"%1%"_s.arg(status->percentage), popover_);
        percent->setObjectName(u"batteryPercent"_s);
        // A fixed width keeps the row equally wide for "9%" and "100%".
        percent->setFixedWidth(38);
        percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        percent->setStyleSheet(u"color: white;"_s);
        row->addWidget(percent);
    } else {
        // A refresh from `readingChanged` comes with a reading, so this branch serves a pop-up
        // opened without one.
        auto* glyph = new QLabel(popover_);
        glyph->setPixmap(QPixmap::fromImage(
            appearance::Glyphs::image(u"battery.0percent", 14, appearance::GlyphWeight::Regular, ink)));
        row->addWidget(glyph);
        auto* label = new QLabel(u"Battery status unavailable"_s, popover_);
        label->setObjectName(u"batteryLabel"_s);
        label->setStyleSheet(u"color: white;"_s);
        row->addWidget(label);
    }
    content->addLayout(row);
    popover_->present(statusPopupArrowEdge(context_.model.taskbarLocation(), PopupArrowEdge::Bottom));
}

void BatteryIndicatorView::paintEvent(QPaintEvent*)
{
    paintNote_.painted(*this);
    const auto& status = monitor_.status();
    if (!drawn() || !status)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppModel& model = context_.model;
    const QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    // Drawn 2 points back along the row.
    const QRectF frame = QRectF(rect()).translated(-2, 0);
    // Opacity and zoom are confined to the glyph by this save and the restore after it; the level
    // bar below has its own opacity and does not zoom.
    painter.save();
    painter.setOpacity(model.iconElementOpacity());
    if (popup_.hovering() && taskbarMagnificationIsActive(model)) {
        // Zooms about the glyph's centre, which is at x = 5 in the 14-point control: 7 less the
        // shift of 2.
        const QPointF c = frame.center();
        painter.translate(c);
        painter.scale(context_.zoomScale, context_.zoomScale);
        painter.translate(-c);
    }
    paintBatteryGlyph(painter, frame, *status, 12, 7, colors(), ink);
    painter.restore();
    if (!showOverflowIndicator_)
        return;
    const QString location = model.taskbarLocation();
    const bool top = location == u"topL"_s || location == u"topOnTop"_s || location == u"topR"_s
        || location == u"topOnTopR"_s;
    QColor level = batteryLevelColor(status->percentage, colors());
    // Multiplies with the colour's own alpha instead of replacing it: 0.8 at an opacity of 0.5
    // gives 0.4.
    level.setAlphaF(level.alphaF() * float(model.textItemOpacity()));
    // Centres the 18-point bar on the glyph, 5 - 9 = -4, before the location's offset is added.
    const double x = frame.center().x() - 9 + batteryLevelBarOffset(location);
    // On a top taskbar the bar lies along the lower edge, from 26 to 28 of the 28 points;
    // elsewhere it covers the first 2.
    painter.fillRect(QRectF(x, top ? frame.bottom() - 2 : frame.top(), 18, 2), level);
}

} // namespace deze::taskbar
