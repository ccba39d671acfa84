/*
 * Shows the CPU load as an upright bar with a label, and opens the system monitor on a click. A
 * new reading goes from the meter to the stepper and then causes a repaint; the stepper can ask
 * for more repaints as it moves. Bar height, colour and label are worked out while painting, and
 * the height and colour share displayedPercent(), so they agree during a stepped change.
 */
#include "taskbar/groups/views/CpuIndicatorView.h"

#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/status/CpuMeter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

constexpr double spacing = 3;
constexpr double labelWidth = 30;
constexpr double trailingPadding = 3;
constexpr int controlHeight = 28;
// Lowers the bar and the label alike, which keeps them in line.
constexpr double dropBy = 1.5;

QFont labelFont(const QFont& base)
{
    QFont f = base;
    f.setPixelSize(10);
    f.setWeight(QFont::Medium);
    return f;
}

} // namespace

CpuIndicatorView::CpuIndicatorView(AppModel& model, taskbar::CpuMeter& meter, platform::Scheduler& scheduler,
    std::function<void()> openSystemMonitor, QWidget* parent)
    : QWidget(parent),
      model_(model),
      meter_(meter),
      openSystemMonitor_(std::move(openSystemMonitor)),
      steps_(scheduler, [this] { update(); })
{
    setObjectName(u"cpu"_s);
    // The bar's width plus 36 (3 + 30 + 3); the cast drops any fraction.
    setFixedSize(int(cpuIndicatorBarWidth + spacing + labelWidth + trailingPadding), controlHeight);
    connect(&meter_, &taskbar::CpuMeter::percentChanged, this, &CpuIndicatorView::readingChanged);
    // The level borrows the battery colours and thresholds, so a change to those has to repaint
    // this view too.
    model_.onChanges({ setting::expertSmoothCPU, setting::expertSmoothCPUAnimate, setting::batteryHighColor,
                         setting::batteryMidColor, setting::batteryLowColor, setting::batteryHighThreshold,
                         setting::batteryMidThreshold },
        this, [this] { update(); });
}

bool CpuIndicatorView::stepped() const
{
    return model_.expertSmoothCPU() && model_.expertSmoothCPUAnimate();
}

void CpuIndicatorView::readingChanged(int percent)
{
    // The stepper gets the reading even while stepping is off, along with the current mode. The
    // update() that follows repaints without waiting for a step.
    steps_.reading(percent, stepped());
    update();
}

int CpuIndicatorView::displayedPercent() const
{
    // A stepped value only counts while stepping is on (it may have been turned off since).
    return stepped() ? steps_.displayed(meter_.percent()) : meter_.percent();
}

QRectF CpuIndicatorView::barRect() const
{
    return { 0, (height() - cpuIndicatorBarHeight) / 2.0 + dropBy, cpuIndicatorBarWidth,
        cpuIndicatorBarHeight };
}

QRectF CpuIndicatorView::levelRect() const
{
    const QRectF bar = barRect();
    const double h = cpuIndicatorLevelHeight(displayedPercent());
    // The level grows upwards from the bar's lower end, so its top is the bottom less its height.
    return { bar.left(), bar.bottom() - h, bar.width(), h };
}

QColor CpuIndicatorView::levelColor() const
{
    return cpuUsageColor(displayedPercent(),
        { model_.batteryHighColor(), model_.batteryMidColor(), model_.batteryLowColor(),
            model_.batteryHighThreshold(), model_.batteryMidThreshold() });
}

void CpuIndicatorView::paintEvent(QPaintEvent*)
{
    paintNote_.painted(*this);
    // Repaints also come from changes of colour or size, so a line is logged only when the shown
    // percentage differs from the last one logged.
    if (const int shown = displayedPercent(); shown != loggedPercent_) {
        loggedPercent_ = shown;
        qCDebug(lcTaskbar).noquote() << "cpu indicator shows" << labelText().trimmed();
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    const QRectF bar = barRect();
    const double radius = cpuIndicatorBarWidth / 2;
    QColor track = ink;
    // A quarter of the ink's own alpha: an ink at 0.8 gives a track at 0.2.
    track.setAlphaF(track.alphaF() * 0.25f);
    QPainterPath trackPath;
    trackPath.addRoundedRect(bar, radius, radius);
    p.fillPath(trackPath, track);
    QPainterPath level;
    level.addRoundedRect(levelRect(), radius, radius);
    p.fillPath(level, levelColor());

    p.setFont(labelFont(font()));
    p.setPen(ink);
    // As tall as the widget but moved down: at height 28 the text centres on 14 + 1.5 = 15.5,
    // which is also the middle of the bar.
    const QRectF label(bar.right() + spacing, dropBy, labelWidth, height());
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, labelText());
}

void CpuIndicatorView::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button clears the flag, so a left release after it is no click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void CpuIndicatorView::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the view before letting go cancels the click.
    const bool click
        = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Reset before the callback runs, so no press is left pending whatever the callback does.
    pressed_ = false;
    event->accept();
    if (click && openSystemMonitor_)
        openSystemMonitor_();
}

} // namespace deze
