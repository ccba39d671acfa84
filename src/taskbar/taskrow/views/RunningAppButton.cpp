/*
 * Draws one window's taskbar tab and routes its mouse input, while the tab's actions object
 * carries out clicks, closes, rescans and menus. Each new config passes through setConfig() and
 * refresh(), which derive the ink, the rules, the strip animation, the fixed size and the
 * magnification probe, and painting then reads those stored results. paintTab() draws the tab
 * itself, and paintEvent() wraps it in the badge's bounce, scale and flash and the fading of a
 * stale task. The magnified copy shares paintLabel(), so both looks come from the same rules, with
 * forZoom choosing between them. Callbacks from the hover tracking and the probe only set a flag
 * and ask for a repaint.
 */
#include "taskbar/taskrow/views/RunningAppButton.h"

#include "appearance/ColorValues.h"
#include "appearance/IconTilt.h"
#include "appearance/NotificationBadge.h"
#include "appearance/TabColors.h"
#include "appearance/views/AppearanceScope.h"
#include "appearance/views/NotificationBadgePainter.h"
#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Platform.h"
#include "shell/views/BarMenu.h"
#include "shell/views/FontCacheRelease.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/effects/BadgeLightning.h"
#include "taskbar/effects/StripGrow.h"
#include "taskbar/effects/TabGeometry.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/effects/views/BulkCloseMenuBuilder.h"
#include "taskbar/effects/views/CloseGlyph.h"
#include "taskbar/effects/views/TabTitleFont.h"
#include "taskbar/effects/views/TaskIconPainter.h"
#include "taskbar/groups/TabToolTips.h"
#include "taskbar/groups/views/CompactButtonBackgroundPainter.h"
#include "taskbar/groups/views/TaskbarHighlightCoordinator.h"
#include "taskbar/magnification/MagnificationOptions.h"
#include "taskbar/magnification/views/ScreenPoints.h"
#include "taskbar/magnification/views/SwellProbe.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <numbers>

using namespace Qt::StringLiterals;

namespace deze {

using appearance::iconTiltRotation;
using appearance::TiltIconsArea;
using tabGeometry::iconEdge;
using tabGeometry::mirrored;
using tabGeometry::padding;
using tabGeometry::tabHeight;

// The config has to be in place before followBadge() and refresh(), since both read config_.
// refresh() comes last because it may create the magnification probe, which can call back into the
// tab.
RunningAppButton::RunningAppButton(Services services, Config config, QWidget* parent)
    : QAbstractButton(parent), services_(services), config_(std::move(config))
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Each held for the call: what it runs may hand the tab a new config.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (const std::shared_ptr<TaskButtonActions> actions = config_.actions)
            actions->click();
    });
    // The callback repaints only when the state really changes, so repeated reports of the same
    // hover state cost nothing. Where highlight_ is null, paintTab() falls back to hovered_, which
    // the enter and leave events keep.
    highlight_ = TaskbarHighlightProbe::attach(services_.hover, *this, [this](bool hovered) {
        if (washed_ == hovered)
            return;
        washed_ = hovered;
        update();
    });
    followBadge(true);
    setToolTip(taskbar::windowTabToolTip(config_.item));
    refresh();
}

RunningAppButton::~RunningAppButton()
{
    // Both probes hold callbacks that capture this tab and write washed_ and covered_. Ending them
    // in the destructor's body means that a last callback still finds a whole tab.
    highlight_.reset();
    delete probe_;
}

// Replaces every value at once, without comparing old and new. config_ is assigned first because
// the tool tip, the badge indication and refresh() all read from it. The false given to
// followBadge() marks a badge that appears now as a change, not as part of the tab's first look.
void RunningAppButton::setConfig(Config config)
{
    config_ = std::move(config);
    setToolTip(taskbar::windowTabToolTip(config_.item));
    followBadge(false);
    refresh();
}

// Once made, the indication lives as long as the tab: a later config without a badge only sets it
// to unbadged, and a returning badge reuses the same object. The caller must have stored the new
// config_ first.
void RunningAppButton::followBadge(bool firstConfig)
{
    const bool badged = config_.item.hasNotificationBadge;
    if (lightning_) {
        lightning_->setBadged(badged);
        return;
    }
    // Only a tab that has shown a badge holds its indication: the bar's other tabs watch no reveal.
    if (!badged)
        return;
    // A badge that comes with a later config is a change, which may strike.
    lightning_ = std::make_unique<BadgeLightning>(
        services_.model, services_.platform, firstConfig, config_.allWindows);
    connect(lightning_.get(), &BadgeLightning::changed, this, qOverload<>(&QWidget::update));
    lightning_->setBadged(true);
}

// Recomputes all that is derived from the config, the model and the layout direction. rules_ must
// be decided before updateMagnification(), which copies from it. Running it again without changes
// is harmless: the strip and the probe are kept where they still fit.
void RunningAppButton::refresh()
{
    AppModel& model = services_.model;
    ink_ = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this));
    const bool alwaysZoomTitle = model.zoomAlwaysTitle();
    rules_ = RunningAppButtonRules::decide(model,
        { &config_.item, config_.buttonWidth, config_.zoomTaskbarTexts, alwaysZoomTitle,
            layoutDirection() == Qt::RightToLeft });
    const double h = windowStripHeight(config_.taskbarLocation);
    // Only the current strip grows: the bar's other tabs hold no grower, nor repaint on a reveal.
    if (!showsCurrentStrip()) {
        // A strip is rebuilt only when its resting height differs from the new one, so an ordinary
        // config update leaves a running growth undisturbed. Losing the current state drops the
        // grower, and regaining it starts a new one.
        strip_.reset();
    } else if (!strip_ || strip_->restingHeight() != h) {
        strip_ = std::make_unique<StripGrow>(h, services_.pulse, model, services_.platform);
        connect(strip_.get(), &StripGrow::changed, this, qOverload<>(&QWidget::update));
    }
    // The width is rounded to whole pixels, so 119.6 becomes 120, and painting then works with
    // width() rather than the fractional buttonWidth. sizeHint() rounds the same way and has to
    // stay in step with this line.
    setFixedSize(int(std::round(config_.buttonWidth)), int(tabHeight));
    updateMagnification();
    update();
}

QSize RunningAppButton::sizeHint() const
{
    return { int(std::round(config_.buttonWidth)), int(tabHeight) };
}

QRect RunningAppButton::closeGlyphRect() const
{
    return tabGeometry::closeGlyphRect(width(), layoutDirection() == Qt::RightToLeft);
}

// The one test that decides whether a position belongs to the glyph, shared by press, release and
// context menu. The position is rounded to the nearest pixel first, so x 10.6 is tested as 11.
bool RunningAppButton::closeGlyphAt(QPointF pos) const
{
    return isEnabled() && closeGlyphRect().contains(pos.toPoint());
}

QRectF RunningAppButton::anchorFrameOnScreen() const
{
    return ScreenPoints::of(services_.platform.screens).widgetRect(*this, QRectF(rect()));
}

// Creates, updates or removes the probe to match rules_. The probe's existence is itself the state
// that isMagnified() reports, so probe_ must be null whenever magnification is off.
void RunningAppButton::updateMagnification()
{
    if (!services_.swell || !rules_.magnificationOn) {
        delete probe_;
        probe_ = nullptr;
        // With the probe gone nobody reports the tab uncovered any more. A covered_ left true
        // would go on hiding the label in paintTab() once magnification came back.
        covered_ = false;
        return;
    }
    AppModel& model = services_.model;
    // The values are built afresh each time, so a field that no longer applies, such as render
    // without a zoom label, falls back to its default instead of keeping an earlier setting.
    SwellProbeValues v;
    v.image = config_.item.icon;
    v.location = model.taskbarLocation();
    v.workspace = EntryId::kindOf(config_.item.id) == EntryId::Kind::Workspace;
    takeTextLook(v, *this);
    v.mode = rules_.magnificationMode;
    const MagnificationOptions& options
        = services_.swell->magnificationOptions().read(model.taskbarMagnificationOptions());
    v.profile = magnificationProfile(options, v.mode);
    v.visualRect = rules_.visualRect;
    v.coverContent = rules_.coverContent;
    v.smoothMinification = rules_.originalIcon;
    v.labelIconRect = rules_.zoomLabelIconRect;
    v.labelExtraWidth = rules_.labelExtraWidth;
    if (rules_.hasZoomLabel)
        v.render = [self = QPointer(this)](QSizeF size, double ratio) {
            return self ? self->renderZoomLabel(size, ratio) : QImage();
        };
    // An existing probe is kept and only given the new values, so a config update does not
    // interrupt a magnification in progress.
    if (!probe_)
        probe_ = new SwellProbe(*services_.swell, *this, [this](bool covered) {
            covered_ = covered;
            update();
        });
    probe_->apply(v);
}

// For the magnified copy the mode alone picks the area, so a workspace tab tilts there like any
// other. Only the tab's own drawing treats workspaces separately.
double RunningAppButton::tiltFor(bool forZoom) const
{
    TiltIconsArea area = TiltIconsArea::taskbar;
    if (forZoom)
        area = rules_.magnificationMode == u"Zoom"_s ? TiltIconsArea::zoom : TiltIconsArea::swell;
    else if (EntryId::kindOf(config_.item.id) == EntryId::Kind::Workspace)
        area = TiltIconsArea::workspaces;
    return iconTiltRotation(services_.model, area, layoutDirection() == Qt::RightToLeft);
}

// Lays out icon and title within the given width, which for the magnified copy is the zoom label's
// width and not the widget's. Positions are computed left to right and then mirrored, so both
// directions share one calculation. It is const but updates the mutable title and icon caches.
void RunningAppButton::paintLabel(QPainter& painter, bool forZoom, double width) const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The inset moves icon and title together and belongs to the tab's own drawing only. An inset
    // of 4 starts the title 4 further in and makes its box 4 narrower, so the box's far edge stays
    // where it was.
    const double inset = forZoom ? 0.0 : rules_.stretchToFitInset.value_or(0.0);
    const QRectF iconBox
        = mirrored(QRectF(padding + inset, (tabHeight - iconEdge) / 2, iconEdge, iconEdge), width, rtl);
    AppModel& model = services_.model;
    const QColor inkColor = ink_.color();
    // With an original icon the magnified label leaves the icon out but keeps its room: the title
    // below still starts after iconEdge.
    if (rules_.originalIcon) {
        if (!forZoom) {
            originalIcon_.setImage(config_.item.icon);
            originalIcon_.paint(painter, iconBox, model.iconElementOpacity(), tiltFor(false));
        }
    } else {
        icons_.paintWorkspaceAwareTaskIcon(painter, iconBox, config_.item.icon,
            EntryId::kindOf(config_.item.id) == EntryId::Kind::Workspace, model.iconElementOpacity(),
            inkColor, tiltFor(forZoom));
    }
    const bool showTitle = rules_.titleVisible || (forZoom && rules_.zoomRevealsHiddenTitle);
    if (!showTitle)
        return;
    const double left = padding + inset + iconEdge + 7;
    // On a very narrow tab the room left for the title would be negative. It is held at zero, and
    // the title is then elided to that width.
    const QRectF titleBox
        = mirrored(QRectF(left, 0, std::max(width - left - padding, 0.0), tabHeight), width, rtl);
    const QFont font = tabTitleFont(painter, appearance::AppearanceScope::of(this).boldText);
    // Eliding and shaping text is costly, so the layout is reused while name, width and weight
    // stay the same. The tab and its magnified label share this one slot, so drawing them at
    // different widths lays the title out again each time they alternate.
    if (!title_.text || title_.name != config_.item.name || title_.width != titleBox.width()
        || title_.bold != font.bold()) {
        title_.name = config_.item.name;
        title_.width = titleBox.width();
        title_.bold = font.bold();
        QStaticText& text = title_.text.emplace(
            QFontMetricsF(font).elidedText(config_.item.name, Qt::ElideRight, titleBox.width()));
        // Window titles are arbitrary text. Without the plain format a title holding something
        // like <b> could be taken for markup and lose those characters.
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font);
    }
    painter.save();
    painter.setFont(font);
    // The ink carries the text opacity: the title shows it once.
    painter.setPen(inkColor);
    const QSizeF size = title_.text->size();
    // Static text is placed by its top-left corner, so right-to-left titles are aligned by hand: a
    // box ending at 100 with text 60 wide starts the text at 40.
    const double x = rtl ? titleBox.right() - size.width() : titleBox.left();
    painter.drawStaticText(QPointF(x, titleBox.center().y() - size.height() / 2), *title_.text);
    painter.restore();
}

// Shared by refresh(), which keeps a grower only for such a tab, and paintStrip(), which draws it.
// Both must use the same condition, or the strip would be drawn without its animation.
bool RunningAppButton::showsCurrentStrip() const
{
    return config_.blueStripEnabled && config_.item.isActive && !config_.suppressActiveHighlight;
}

// The current strip takes precedence over the previous window's. An active tab whose highlight is
// suppressed counts as not current, and so shows the previous window's strip if it is marked as
// that, or none.
void RunningAppButton::paintStrip(QPainter& painter) const
{
    if (!config_.blueStripEnabled)
        return;
    double h = windowStripHeight(config_.taskbarLocation);
    double side = padding;
    QColor color;
    if (showsCurrentStrip()) {
        if (strip_) {
            h = strip_->height();
            side = strip_->sidePadding();
        }
        color = config_.activeWindowStripColor;
        color.setAlphaF(color.alphaF() * (config_.blueStripAtTop ? 1.0f : 0.95f));
    } else if (config_.isPreviousWindow) {
        color = config_.lastWindowStripColor;
        // The factor multiplies the colour's own alpha. A strip colour with alpha 0.5 is drawn at
        // 0.36 along the bottom and at 0.475 along the top.
        color.setAlphaF(color.alphaF() * (config_.blueStripAtTop ? 0.95f : 0.72f));
    } else {
        return;
    }
    const double w = width();
    // With a width of 120, a side of 8 and a height of 4 the capsule runs from x 8 to 112, its
    // ends rounded by 2. Padding wider than half the tab gives a width of zero, never a negative
    // one.
    const QRectF capsule(side, config_.blueStripAtTop ? 0.0 : tabHeight - h, std::max(w - 2 * side, 0.0), h);
    QPainterPath path;
    path.addRoundedRect(capsule, h / 2, h / 2);
    painter.fillPath(path, color);
}

// Places the badge in unmirrored coordinates first, then mirrors it, then turns it about its own
// centre. A badge whose layout draws nothing leaves before the painter is touched.
void RunningAppButton::paintBadge(QPainter& painter) const
{
    if (!config_.item.hasNotificationBadge)
        return;
    const AppModel& model = services_.model;
    const QString& style = config_.notificationBadgeStyle;
    auto layout = appearance::notificationBadgeLayout(style, 13, true, true, false,
        !config_.customBadgeImage.isNull(), model.notificationBadgeImageOpacity());
    layout.text = appearance::notificationBadgeDotText(config_.item.notificationBadgeLabel);
    if (layout.drawsNothing())
        return;
    const bool bottom = isTopLocation(config_.taskbarLocation);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // On a bar at the top the badge sits at the tab's lower edge, otherwise at its upper edge.
    QRectF frame(QPointF(0, bottom ? tabHeight - layout.frame.height() : 0), layout.frame);
    // The offset is added before mirroring, so in a right-to-left layout it is mirrored along with
    // the frame.
    frame.translate(layout.offset);
    frame = mirrored(frame, width(), rtl);
    painter.save();
    const QPointF c = frame.center();
    switch (appearance::badgeTurn(style, config_.taskbarLocation)) {
    case appearance::BadgeTurn::none:
        break;
    case appearance::BadgeTurn::flipVertically:
        // Moving the centre to the origin and back makes the flip happen in place: a point 3 below
        // the centre lands 3 above it, and the frame keeps its position. The quarter turn works
        // the same way.
        painter.translate(c);
        painter.scale(1, -1);
        painter.translate(-c);
        break;
    case appearance::BadgeTurn::quarterTurnBack:
        painter.translate(c);
        painter.rotate(-90);
        painter.translate(-c);
        break;
    }
    const appearance::NotificationBadgeLook look { appearance::badgeColorFromSetting(
                                                       model.notificationBadgeColor()),
        model.iconElementOpacity(), ink_.color(), config_.customBadgeImage };
    appearance::paintNotificationBadge(painter, frame, layout, look);
    painter.restore();
}

// Draws from back to front: hover wash, button background, strip, label, badge. With forZoom only
// the label is drawn, since the rest stays with the tab under the magnified copy.
void RunningAppButton::paintTab(QPainter& painter, bool forZoom) const
{
    AppModel& model = services_.model;
    const QRectF box(0, 0, width(), tabHeight);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!forZoom) {
        // Hover highlight behind everything, the highlight of the active state, the tab colour.
        const bool active = config_.item.isActive && !config_.suppressActiveHighlight;
        if (highlight_ ? washed_ : hovered_)
            paintHoverHighlight(painter, box, model, ink_);
        paintCompactButtonBackground(painter, box, model, ink_,
            { .isActive = active,
                .inverted = config_.invertHighlight,
                .customColor = appearance::tabDisplayColor(config_.customColorName),
                .customColorOpacity = config_.customColorOpacity,
                .fallbackColor = std::nullopt });
        paintStrip(painter);
    }
    // The label is left out while a magnified copy stands in for it. In Zoom mode, with neither a
    // zoom label nor a visual rect, that depends on the copy's tilt: at 0 the label stays drawn
    // below, at any other angle it is dropped. The background, strip and badge are painted in
    // either case.
    const bool hideLabel = !forZoom && covered_ && rules_.coverContent
        && (rules_.magnificationMode == u"Swell"_s || rules_.hasZoomLabel
            || (rules_.magnificationMode == u"Zoom"_s && !rules_.visualRect && tiltFor(true) != 0.0));
    if (!hideLabel)
        paintLabel(painter, forZoom, forZoom ? rules_.zoomLabelWidth : width());
    if (!forZoom)
        paintBadge(painter);
}

// Size is in logical points: 200 by 40 at a ratio of 2 gives an image of 400 by 80 pixels. Setting
// the device pixel ratio lets paintLabel() go on working in points.
QImage RunningAppButton::renderZoomLabel(QSizeF size, double ratio) const
{
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it has to be cleared before a label with transparent
    // surroundings is painted on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintLabel(painter, true, size.width());
    return image;
}

bool RunningAppButton::event(QEvent* event)
{
    // The laid-out title holds its font engine: it goes with the font cache, and the next paint
    // lays the title out again with the engine the cache then loads.
    if (event->type() == shell::fontCacheReleaseEvent()) {
        // An empty layout has no text, which is what makes the next paintLabel() build a new one
        // whatever the name and width.
        title_ = {};
        return true;
    }
    // Said as the tool tip comes, for a look at the log (or a test driving the real program).
    if (event->type() == QEvent::ToolTip)
        qCDebug(lcTaskbar).noquote() << "tool tip" << toolTip();
    return QAbstractButton::event(event);
}

void RunningAppButton::showEvent(QShowEvent* event)
{
    if (highlight_)
        highlight_->itemShown();
    QAbstractButton::showEvent(event);
}

void RunningAppButton::paintEvent(QPaintEvent*)
{
    // Said at the first paint at a new place or under a new title, with its place on the screen:
    // what a look at the log (or a test driving the real program) needs to find a window's
    // button and its latency. A kept button moves between rows.
    if (lcTaskbar().isDebugEnabled()) {
        const QRect r(mapToGlobal(QPoint(0, 0)), size());
        if (r != paintedAt_ || config_.item.name != paintedName_) {
            paintedAt_ = r;
            paintedName_ = config_.item.name;
            qCDebug(lcTaskbar).noquote()
                << "painted" << QDateTime::currentMSecsSinceEpoch()
                << u"%1,%2,%3,%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()) << config_.item.name;
        }
    }
    QPainter painter(this);
    painter.save();
    const StalePlaceholder stale { config_.stale, services_.model.heavyLoadMethodTwoEnabled() };
    const BadgeLightning* lightning = lightning_.get();
    // A tab that never showed a badge has no indication and uses neutral values: full size, no
    // flash, no bounce.
    const double scale = lightning ? lightning->scale() : 1.0;
    const double flash = lightning ? lightning->flash() : 0.0;
    // The bounce is applied outside the scaling, so it keeps its length: an offset of -6 at a
    // scale of 1.2 moves the tab's centre by 6, not by 7.2.
    painter.translate(0, lightning ? lightning->bounceOffset() : 0.0);
    if (scale != 1.0) {
        const QPointF c = QRectF(rect()).center();
        painter.translate(c);
        painter.scale(scale, scale);
        painter.translate(-c);
    }
    painter.setOpacity(stale.contentOpacity());
    if (flash > 0.0) {
        // Brightening adds light to what is drawn and nowhere else.
        const double dpr = devicePixelRatioF();
        // The layer is sized in device pixels and given the ratio, so a flashing tab is as sharp
        // as one painted directly. Drawing the tab alone on a transparent layer also keeps the
        // blending away from the bar behind it.
        QImage layer((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(dpr);
        layer.fill(Qt::transparent);
        {
            QPainter p(&layer);
            paintTab(p, false);
            QImage light = layer;
            QPainter lp(&light);
            lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            lp.fillRect(QRectF(QPointF(0, 0), QSizeF(size())),
                QColor::fromRgbF(1, 1, 1, float(std::min(flash, 1.0))));
            lp.end();
            p.setCompositionMode(QPainter::CompositionMode_Plus);
            p.drawImage(QPointF(0, 0), light);
        }
        painter.drawImage(QPointF(0, 0), layer);
    } else {
        paintTab(painter, false);
    }
    if (stale.drawsOutline()) {
        // Full opacity is restored for the outline, so it does not fade with the stale content,
        // though it still follows the bounce and scale.
        painter.setOpacity(1.0);
        QPen pen(QColor::fromRgbF(1, 1, 1, 0.4f), 1);
        pen.setDashPattern({ 3, 3 });
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The half-pixel insets centre the one-wide pen on pixels: a line at 2.5 covers exactly 2
        // to 3 instead of blurring over two.
        painter.drawRoundedRect(QRectF(rect()).adjusted(2.5, 3.5, -2.5, -3.5), 5, 5);
    }
    // Over everything, neither bounced, scaled, faded nor brightened with the tab: as a widget of
    // its own over the tab was drawn.
    painter.restore();
    paintCloseGlyph(painter, closeGlyphRect(), ink_);
}

void RunningAppButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    const StalePlaceholder stale { config_.stale, services_.model.heavyLoadMethodTwoEnabled() };
    if (const std::shared_ptr<TaskButtonActions> actions = config_.actions; actions && stale.rescansOnHover())
        actions->rescan();
    update();
    QAbstractButton::enterEvent(event);
}

void RunningAppButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// The bulk menu needs no actions and so opens for a tab without them, while elsewhere on such a
// tab a right-click shows nothing.
void RunningAppButton::contextMenuEvent(QContextMenuEvent* event)
{
    // The glyph's own menu closes applications in bulk.
    if (closeGlyphAt(event->pos())) {
        shell::execBarMenu(*this, event->globalPos(),
            [this](QMenu& menu) { addBulkCloseMenu(menu, services_.commands, std::nullopt, false); });
        return;
    }
    const std::shared_ptr<TaskButtonActions> actions = config_.actions;
    if (!actions)
        return;
    // The menu's filler keeps its own reference to the actions, so they stay alive even if the row
    // hands the tab a new config meanwhile.
    shell::execBarMenu(*this, event->globalPos(), [actions](QMenu& menu) { actions->fillContextMenu(menu); });
}

// Press, move and release are each offered to glyphPress_ first, and only what it declines reaches
// QAbstractButton. A press taken by the glyph therefore never puts the button down, and its
// release cannot also emit clicked(). The three handlers must keep this same order.
void RunningAppButton::mousePressEvent(QMouseEvent* event)
{
    if (!glyphPress_.press(*event, closeGlyphAt(event->position())))
        QAbstractButton::mousePressEvent(event);
}

void RunningAppButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!glyphPress_.move(*event))
        QAbstractButton::mouseMoveEvent(event);
}

void RunningAppButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!glyphPress_.release(*event, closeGlyphAt(event->position()), [this] {
            if (const std::shared_ptr<TaskButtonActions> actions = config_.actions)
                actions->close();
        }))
        QAbstractButton::mouseReleaseEvent(event);
}

// The rules take the layout direction as an input, so a change of direction has to decide them
// again and not merely repaint.
void RunningAppButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        refresh();
}

} // namespace deze
