/*
 * Draws one status-area control, the sun or the speaker, and runs its slider pop-up; both kinds
 * share this code and branch on kind_. Wheel, hover, click and slider input goes into state_,
 * which reports back through stateChanged, and that opens or closes the pop-up and copies the
 * level into its widgets. A level change from the device enters through MediaLevel::changed as a
 * refresh of state_. The brightness kind folds to zero width without a battery status and reports
 * a change of width so that the row can lay out again.
 */
#include "taskbar/status/views/MediaControlView.h"

#include "appearance/Glyphs.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "platform/EventMonitors.h"
#include "platform/Scheduler.h"
#include "shell/views/BarMenu.h"
#include "taskbar/status/BatteryStatusMonitor.h"
#include "taskbar/status/MediaLevel.h"
#include "taskbar/status/MediaSettings.h"
#include "taskbar/status/StatusServices.h"
#include "taskbar/status/views/StatusPopover.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

namespace {
constexpr int glyphWidth = 18;
constexpr int controlHeight = 28;
// The slider counts whole steps while the level is a fraction: 0.5 stands at 500, and one step is
// 0.001.
constexpr int sliderSteps = 1000;
// The speaker is drawn a little taller than wide.
constexpr double speakerStretch = 1.15;
// The speaker takes clicks this far past its trailing edge, in the gap before the next item.
constexpr int speakerTrailingHitArea = 4;

// The whole control moves along the row: the sun by 3 points, the speaker by 2.
int leadingShift(MediaControlView::Kind kind)
{
    return kind == MediaControlView::Kind::Brightness ? 3 : 2;
}

MediaLevel& levelOf(MediaControlView::Kind kind, StatusServices& services)
{
    return kind == MediaControlView::Kind::Brightness ? services.brightness() : services.volume();
}
} // namespace

MediaControlView::MediaControlView(
    Kind kind, TaskbarRowsContext& context, StatusServices& services, QWidget* parent)
    : QWidget(parent),
      kind_(kind),
      context_(context),
      services_(services),
      state_(context.scheduler, levelOf(kind, services), kind == Kind::Brightness ? 0.5 : 0.0,
          [this] { stateChanged(); })
{
    setObjectName(kind == Kind::Brightness ? u"brightness"_s : u"volume"_s);
    // Makes Qt repaint the control when the pointer enters or leaves, which the hover
    // magnification in paintEvent depends on.
    setAttribute(Qt::WA_Hover);
    connect(&levelOf(kind, services), &MediaLevel::changed, this, [this] { state_.refresh(); });
    // Closes through state_, not just the window: with showingSlider() still true, the next
    // stateChanged would build the pop-up again.
    context.model.notificationCenter().observe(
        notification::hideTaskbarPopupsRequested, this, [this] { state_.close(); });
    context.model.onChanges(taskbarMagnificationReads(), this, [this] { update(); });
    // The speaker is drawn with or without a battery, so only the sun has to follow the battery
    // and its simulation setting.
    if (kind == Kind::Brightness) {
        connect(&services.battery(), &BatteryStatusMonitor::statusChanged, this,
            &MediaControlView::visibilityChanged);
        context.model.onChange(setting::simulateNoBatteryInformation, this, [this] { visibilityChanged(); });
    }
    visibilityChanged();
}

MediaControlView::~MediaControlView()
{
    // The pop-up is a child widget, so ~QWidget would delete it too, but only after state_ and the
    // other members are gone. Its callbacks refer to state_, so it goes first.
    delete popover_;
    popover_ = nullptr;
}

bool MediaControlView::drawn() const
{
    if (kind_ == Kind::Volume)
        return true;
    return services_.battery().status().has_value() && !context_.model.simulateNoBatteryInformation();
}

QString MediaControlView::symbol() const
{
    return kind_ == Kind::Brightness ? brightnessSymbol(state_.value()) : speakerSymbol(state_.value());
}

StatusPopover* MediaControlView::popover() const
{
    // A closed pop-up is merely hidden and popover_ keeps pointing at it, so visibility decides
    // whether one is open.
    return popover_ && popover_->isVisible() ? popover_ : nullptr;
}

int MediaControlView::layoutWidth() const
{
    // A speaker 24 wide reports 20. The lower bound keeps a control narrower than the hit area
    // from reporting a negative width.
    return kind_ == Kind::Volume ? std::max(0, width() - speakerTrailingHitArea) : width();
}

void MediaControlView::visibilityChanged()
{
    // Kept to compare at the end: the sun going from 21 to 0 emits widthChanged, while a battery
    // update that leaves it at 21 does not.
    const int before = width();
    if (drawn()) {
        const int extra = kind_ == Kind::Volume ? speakerTrailingHitArea : 0;
        // The sun becomes 3 + 18 = 21 wide and the speaker 2 + 18 + 4 = 24.
        setFixedSize(leadingShift(kind_) + glyphWidth + extra, controlHeight);
        show();
    } else {
        state_.close();
        setFixedSize(0, controlHeight);
        hide();
    }
    update();
    if (width() != before)
        emit widthChanged();
}

MediaScrollSettings MediaControlView::scrollSettings() const
{
    const AppModel& m = context_.model;
    return { kind_ == Kind::Brightness ? m.brightnessScrollRate() : m.volumeScrollRate(),
        m.reverseMediaScroll(), m.smoothMediaScroll() };
}

void MediaControlView::stateChanged()
{
    // A pop-up that was closed earlier counts as absent here, so each opening builds a new one
    // with the current colours and level.
    if (state_.showingSlider() && !popover())
        buildPopover();
    else if (!state_.showingSlider() && popover_)
        popover_->close();
    // These guarded pointers are null before the first pop-up and again once a pop-up is deleted,
    // so each one is tested before use.
    if (slider_) {
        // setValue emits valueChanged at once. Without the flag, the rounded position would return
        // to state_ as if the user had dragged: 0.3334 would become step 333 and come back as
        // 0.333.
        syncing_ = true;
        slider_->setValue(int(std::lround(state_.value() * sliderSteps)));
        syncing_ = false;
    }
    if (percent_)
        percent_->setText(mediaPercentText(state_.value()));
    if (glyph_)
        glyph_->setPixmap(QPixmap::fromImage(popupGlyph()));
    update();
}

void MediaControlView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    state_.refresh();
}

void MediaControlView::hideEvent(QHideEvent* event)
{
    // Ends the hover here without waiting for a leave event, so the control does not come back
    // magnified.
    state_.hoverChanged(false, false);
    // The pop-up is a window of its own, and Qt does not hide it along with this widget.
    state_.close();
    QWidget::hideEvent(event);
}

void MediaControlView::enterEvent(QEnterEvent*)
{
    state_.hoverChanged(true, context_.model.smoothMediaScroll());
}

void MediaControlView::leaveEvent(QEvent*)
{
    state_.hoverChanged(false, false);
}

void MediaControlView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return QWidget::mousePressEvent(event);
    showMenu(event->globalPosition().toPoint());
}

void MediaControlView::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the control and released elsewhere does nothing. The speaker's
    // extra 4 pixels belong to rect(), so a release at x = 22 still counts.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        state_.click();
}

void MediaControlView::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event travels on to the parent widget, so scrolling that state_ does not
    // take remains available to the row.
    if (state_.scroll(wheelScrollInput(event->pixelDelta(), event->angleDelta()), scrollSettings()))
        event->accept();
    else
        event->ignore();
}

void MediaControlView::showMenu(const QPoint& globalPos)
{
    const bool brightness = kind_ == Kind::Brightness;
    const SettingsPane pane = brightness ? SettingsPane::Displays : SettingsPane::Sound;
    shell::execBarMenu(*this, globalPos, [this, brightness, pane](QMenu& menu) {
        menu.addAction(u"\u2699\uFE0E  Deze Media Settings"_s, this, [this] {
            state_.close();
            openMediaSettings(context_.model, context_.scheduler, context_.requests);
        });
        menu.addSeparator();
        const QColor ink = menu.palette().color(QPalette::WindowText);
        // The action runs after this builder lambda has returned, so it holds its own copy of
        // pane.
        QAction* system = menu.addAction(appearance::Glyphs::icon(brightness ? u"sun.max" : u"speaker.wave.2",
                                             13, appearance::GlyphWeight::Regular, ink),
            brightness ? u"System Display Settings"_s : u"System Sound Settings"_s, this,
            [this, pane] { services_.openSettingsPane(pane); });
        // Without a matching settings pane the entry stays in the menu but is greyed out.
        system->setEnabled(services_.hasSettingsPane(pane));
    });
}

QImage MediaControlView::popupGlyph() const
{
    const QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    constexpr double side = 18;
    // Rendered at twice the size, 36 by 56 pixels. With the pixel ratio of 2, the painter still
    // works in 18 by 28 logical units.
    QImage image(int(side * 2), int(controlHeight * 2), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(0, 0, side, controlHeight);
    if (kind_ == Kind::Volume) {
        // Stretches about the centre. Scaling from the top left corner would move the glyph's
        // middle from y = 14 to 16.1.
        painter.translate(rect.center());
        painter.scale(1.0, speakerStretch);
        painter.translate(-rect.center());
    }
    appearance::Glyphs::draw(painter, rect, symbol(), 13, appearance::GlyphWeight::Regular, ink);
    return image;
}

void MediaControlView::buildPopover()
{
    // Deleting the previous, hidden pop-up also deletes its labels and slider, which clears the
    // guarded pointers before they are assigned anew.
    delete popover_;
    popover_ = new StatusPopover(context_.eventMonitors, context_.scheduler, this);
    // The pop-up has already hidden itself when it calls this; state_ must hear of it, or it would
    // go on asking for the slider.
    popover_->dismissed = [this] { state_.close(); };
    const QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    auto* content = popover_->content();
    auto* closeRow = new QHBoxLayout;
    closeRow->setContentsMargins(8, 4, 0, 0);
    closeRow->addWidget(StatusPopover::closeGlyph(
        ink, [this] { state_.close(); }, popover_));
    closeRow->addStretch(1);
    content->addLayout(closeRow);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    glyph_ = new QLabel(popover_);
    glyph_->setObjectName(u"mediaGlyph"_s);
    glyph_->setFixedWidth(glyphWidth);
    glyph_->setPixmap(QPixmap::fromImage(popupGlyph()));
    row->addWidget(glyph_);
    slider_ = new QSlider(Qt::Horizontal, popover_);
    slider_->setObjectName(u"mediaSlider"_s);
    slider_->setRange(0, sliderSteps);
    slider_->setFixedWidth(150);
    // Set before valueChanged is connected, so the starting position is not taken for a drag and
    // needs no syncing_ guard.
    slider_->setValue(int(std::lround(state_.value() * sliderSteps)));
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (!syncing_)
            state_.sliderMoved(double(value) / sliderSteps);
    });
    row->addWidget(slider_);
    percent_ = new QLabel(mediaPercentText(state_.value()), popover_);
    percent_->setObjectName(u"mediaPercent"_s);
    // The fixed width keeps the slider and the pop-up from shifting as the text gets longer or
    // shorter.
    percent_->setFixedWidth(38);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percent_->setStyleSheet(u"color: white;"_s);
    row->addWidget(percent_);
    content->addLayout(row);
    // Comes last because present measures the layout, so the whole content has to be in it by now.
    popover_->present(statusPopupArrowEdge(context_.model.taskbarLocation(), PopupArrowEdge::Bottom));
}

void MediaControlView::paintEvent(QPaintEvent*)
{
    if (!drawn())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppModel& model = context_.model;
    QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    // Dimmed as the bar's other disabled buttons are: nothing to control here.
    if (!state_.enabled())
        ink.setAlphaF(ink.alphaF() * 0.3f);
    const bool brightness = kind_ == Kind::Brightness;
    // Covers x from 2 to 20 for the speaker; the last 4 of its 24 pixels take clicks but stay
    // unpainted.
    const QRectF frame(leadingShift(kind_), 0, glyphWidth, controlHeight);
    const QPointF c = frame.center();
    // Both scales apply about the glyph's centre, so the hover zoom and the speaker's stretch
    // multiply without moving it.
    painter.translate(c);
    if (state_.hovering() && taskbarMagnificationIsActive(model))
        painter.scale(context_.zoomScale, context_.zoomScale);
    if (!brightness)
        painter.scale(1.0, speakerStretch);
    painter.translate(-c);
    appearance::Glyphs::draw(
        painter, frame, symbol(), brightness ? 11 : 10, appearance::GlyphWeight::Medium, ink);
    // Reached only when a glyph was drawn, so a folded control logs no place.
    paintNote_.painted(*this);
}

} // namespace deze::taskbar
