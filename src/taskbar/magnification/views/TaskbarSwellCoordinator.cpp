#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"

#include "appearance/ColorValues.h"
#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "platform/PanelWindows.h"
#include "platform/Platform.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/magnification/SwellWave.h"
#include "taskbar/magnification/views/ScreenPoints.h"
#include "taskbar/magnification/views/SwellOverlay.h"
#include "taskbar/magnification/views/SwellProbe.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze {

using Curve = AnimatedValue::Curve;

namespace {

// Copies are drawn at twice the item's size so the enlarged copy stays sharp.
constexpr double copyPixelRatio = 2.0;

QImage fillCopy(const SwellProbeValues& v, QSizeF bounds)
{
    if (v.render)
        return v.render(bounds, copyPixelRatio);
    QImage image((bounds * copyPixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(copyPixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(QPointF(0, 0), bounds);
    if (v.glyph) {
        const QColor ink = v.lightColorMode ? appearance::textItemNSColor(v.lightTextColor, 1.0) : QColor(Qt::white);
        appearance::Glyphs::draw(painter, box, *v.glyph, bounds.height() * 0.7,
            v.boldText ? appearance::GlyphWeight::Bold : appearance::GlyphWeight::Regular, ink);
    } else if (!v.image.isNull()) {
        const QSizeF fitted = QSizeF(v.image.size()).scaled(bounds, Qt::KeepAspectRatio);
        painter.drawImage(
            QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), v.image);
    }
    return image;
}

} // namespace

struct TaskbarSwellCoordinator::Item {
    QPointer<SwellProbe> probe;
    QImage content;
    QSizeF bounds;
    QPointF anchor;
    QPointF position;
    double z = 1;
    double opacity = 1;
    AnimatedValue sx { 1 }, sy { 1 }, tilt { 0 };
    bool retiring = false;
    int revision = 0;
    int rockToken = 0;
};

struct TaskbarSwellCoordinator::Surface {
    QPointer<QWidget> parent;
    std::unique_ptr<SwellOverlay> panel;
    QRectF frame; // screen points
    std::map<const void*, std::unique_ptr<Item>> items;
};

TaskbarSwellCoordinator::TaskbarSwellCoordinator(
    AppModel& model, platform::Platform& platform, QObject* parent)
    : QObject(parent),
      model_(model),
      platform_(platform),
      overlayWindows_(platform.panelWindows.compositingAvailable()),
      magnificationEnabled_(model.taskbarMagnificationMode() != u"None"_s)
{ }

TaskbarSwellCoordinator::~TaskbarSwellCoordinator()
{
    stopMonitoring();
    removeAllSurfaces();
}

void TaskbarSwellCoordinator::registerProbe(SwellProbe& probe)
{
    probes_.erase(std::remove(probes_.begin(), probes_.end(), nullptr), probes_.end());
    if (std::find(probes_.begin(), probes_.end(), &probe) == probes_.end())
        probes_.push_back(&probe);
    cachedRate_ = probe.values().profile.rate;
    startMonitoring();
    scheduleUpdate();
}

void TaskbarSwellCoordinator::unregisterProbe(SwellProbe& probe)
{
    probes_.erase(
        std::remove_if(probes_.begin(), probes_.end(), [&](const auto& p) { return !p || p == &probe; }),
        probes_.end());
    detach(probe);
    if (probes_.empty())
        stopMonitoring();
}

void TaskbarSwellCoordinator::setCachedRate(double rate)
{
    if (rate == cachedRate_)
        return;
    cachedRate_ = rate;
    if (monitoring_)
        pointerPoll_ = platform_.scheduler.repeating(
            platform::seconds(1.0 / std::max(cachedRate_, 1.0)), [this] { pollPointer(); });
}

void TaskbarSwellCoordinator::startMonitoring()
{
    if (!taskbarVisible_ || !magnificationEnabled_ || probes_.empty() || monitoring_)
        return;
    monitoring_ = true;
    // Our own windows' mouse events and window moves, resizes, hides and closes.
    qApp->installEventFilter(this);
    // Outside our windows only the window layer knows where the pointer is: poll it while active.
    lastPolledPointer_.reset();
    pointerPoll_ = platform_.scheduler.repeating(
        platform::seconds(1.0 / std::max(cachedRate_, 1.0)), [this] { pollPointer(); });
}

void TaskbarSwellCoordinator::stopMonitoring()
{
    if (monitoring_ && qApp)
        qApp->removeEventFilter(this);
    monitoring_ = false;
    pointerPoll_.cancel();
    pendingUpdate_.cancel();
    queued_ = false;
}

void TaskbarSwellCoordinator::pollPointer()
{
    const QPointF p = platform_.inputEvents.pointerPosition();
    if (lastPolledPointer_ == p)
        return;
    lastPolledPointer_ = p;
    scheduleUpdate();
}

bool TaskbarSwellCoordinator::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        scheduleUpdate();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::Close: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && std::any_of(probes_.begin(), probes_.end(), [&](const auto& p) {
                const SwellProbe* raw = p.data();
                return raw && raw->window() == widget;
            }))
            scheduleUpdate();
        break;
    }
    default:
        break;
    }
    return false;
}

void TaskbarSwellCoordinator::scheduleUpdate()
{
    if (platform_.inputEvents.pressedMouseButtons() != 0) {
        removeAllSurfaces();
        return;
    }
    if (!taskbarVisible_ || !magnificationEnabled_ || !monitoring_ || queued_)
        return;
    queued_ = true;
    const double since = platform::toSeconds(platform_.clock.monotonicNow() - lastUpdate_);
    const double delay = std::max(1.0 / std::max(cachedRate_, 1.0) - since, 0.0);
    pendingUpdate_ = platform_.scheduler.singleShot(platform::seconds(delay), [this] { runUpdate(); });
}

void TaskbarSwellCoordinator::runUpdate()
{
    queued_ = false;
    if (!taskbarVisible_ || !magnificationEnabled_ || !monitoring_)
        return;
    lastUpdate_ = platform_.clock.monotonicNow();
    const auto points = ScreenPoints::of(platform_.screens);
    update(platform_.inputEvents.pressedMouseButtons(),
        points.fromLayer(platform_.inputEvents.pointerPosition()));
}

QRectF TaskbarSwellCoordinator::windowFrame(QWidget* window) const
{
    return ScreenPoints::of(platform_.screens).widgetRect(*window, QRectF(window->rect()));
}

std::optional<TaskbarSwellCoordinator::Candidate> TaskbarSwellCoordinator::candidate(SwellProbe& probe)
{
    const SwellProbeValues& v = probe.values();
    QWidget* item = probe.item();
    QWidget* window = probe.window();
    if (!v.allowed || !item || !window || !window->isVisible() || window->windowOpacity() <= 0.95)
        return std::nullopt;
    if (window->testAttribute(Qt::WA_TransparentForMouseEvents)
        || window->windowFlags().testFlag(Qt::WindowTransparentForInput)
        || (windowIgnoresAllInput && windowIgnoresAllInput(*window)))
        return std::nullopt;
    if (!item->isVisible() || item->width() <= 0)
        return std::nullopt;
    const auto points = ScreenPoints::of(platform_.screens);
    Candidate c { &probe, window, points.widgetRect(*item, QRectF(item->rect())), {} };
    c.visualFrame = v.visualRect ? points.widgetRect(*item, *v.visualRect) : c.frame;
    if (v.overflow) {
        if (!windowFrame(window).adjusted(-1, -1, 1, 1).contains(c.frame))
            return std::nullopt;
        // An overflow item tucked under the main row is not seen: no copy, and none left.
        if (mainTaskbarCovers && mainTaskbarCovers(*window, points.toLayer(c.frame))) {
            detach(probe);
            return std::nullopt;
        }
    }
    return c;
}

TaskbarSwellCoordinator::Surface& TaskbarSwellCoordinator::surfaceFor(QWidget* window)
{
    auto& slot = surfaces_[window];
    if (!slot) {
        slot = std::make_unique<Surface>();
        Surface* surface = slot.get();
        surface->parent = window;
        surface->panel
            = std::make_unique<SwellOverlay>(*window, overlayWindows_, [this, surface](QPainter& painter) {
                  // Bottom-left origin, y up, as the copies are placed.
                  painter.translate(0, surface->panel->height());
                  painter.scale(1, -1);
                  std::vector<const Item*> order;
                  for (const auto& [key, item] : surface->items)
                      order.push_back(item.get());
                  std::stable_sort(
                      order.begin(), order.end(), [](const Item* a, const Item* b) { return a->z < b->z; });
                  painter.setRenderHint(QPainter::SmoothPixmapTransform);
                  painter.setRenderHint(QPainter::Antialiasing);
                  for (const Item* item : order) {
                      const CopyState s = stateOf(*item);
                      painter.save();
                      painter.setOpacity(s.opacity);
                      painter.setTransform(copyTransform(s.scaleX, s.scaleY, s.tilt, s.anchor, s.bounds)
                              * QTransform::fromTranslate(s.position.x(), s.position.y()),
                          true);
                      const QRectF box(-s.anchor.x() * s.bounds.width(), -s.anchor.y() * s.bounds.height(),
                          s.bounds.width(), s.bounds.height());
                      // The image is stored top-down: flip it back within its box.
                      painter.setTransform(QTransform(1, 0, 0, -1, 0, box.top() + box.bottom()), true);
                      painter.drawImage(box, item->content);
                      painter.restore();
                  }
              });
        if (QWindow* handle = surface->panel->windowHandle(); overlayWindows_ && handle) {
            // With the taskbar on every desktop, and above it.
            platform_.panelWindows.markAsPanel(*handle, platform::PanelKind::Dock);
            platform_.panelWindows.setPanelPlacement(*handle, true, true);
        }
    }
    return *slot;
}

void TaskbarSwellCoordinator::update(platform::MouseButtons pressed, QPointF pointer)
{
    if (pressed != 0) {
        removeAllSurfaces();
        return;
    }
    std::vector<Candidate> candidates;
    QList<SwellCandidateGeometry> geometry;
    for (const auto& held : std::vector(probes_)) {
        SwellProbe* p = held.data();
        if (!p)
            continue;
        if (auto c = candidate(*p)) {
            candidates.push_back(*c);
            const auto& v = p->values();
            geometry.append({ c->frame, c->visualFrame, v.mode, v.profile, v.location });
        }
    }
    const auto target = zoomTarget(geometry, pointer);
    const double lift = largestLift(geometry);
    std::vector<const void*> active;
    for (qsizetype i = 0; i < geometry.size(); ++i) {
        const auto scale = swellScale(geometry[i], pointer, target == i);
        if (!scale)
            continue;
        SwellProbe* probe = candidates[std::size_t(i)].probe;
        const SwellProbeValues& v = probe->values();
        active.push_back(probe);
        Surface& surface = surfaceFor(candidates[std::size_t(i)].window);
        const QRectF window = windowFrame(candidates[std::size_t(i)].window);
        const QRectF panelFrame
            = overlayWindows_ ? overlayPanelFrame(window, isVerticalTaskbar(v.location), lift) : window;
        if (panelFrame != surface.frame) {
            surface.frame = panelFrame;
            const QRectF layer = ScreenPoints::of(platform_.screens).toLayer(panelFrame);
            if (surface.panel->isTopLevelSurface())
                surface.panel->setGeometry(layer.toAlignedRect());
            else
                surface.panel->setGeometry(QRect(QPoint(0, 0), window.size().toSize()));
        }
        auto& slot = surface.items[probe];
        const bool created = !slot || slot->probe != probe;
        if (created) {
            if (slot)
                ++slot->rockToken;
            slot = std::make_unique<Item>();
            slot->probe = probe;
            slot->content = fillCopy(v, geometry[i].visualFrame.size());
            if (probe->cover())
                probe->cover()(true);
        }
        Item& item = *slot;
        item.retiring = false;
        ++item.revision;
        const QRectF& vf = geometry[i].visualFrame;
        item.anchor = copyAnchor(v.location);
        item.bounds = vf.size();
        item.position = copyPosition(vf, panelFrame, item.anchor);
        item.z = *scale;
        item.opacity = std::clamp(v.iconOpacity, 0.0, 1.0);
        const double tiltDegrees
            = tiltIconsAngle(model_, v.mode == u"Zoom"_s ? TiltIconsArea::zoom : TiltIconsArea::swell);
        const double tilt = copyTiltAngle(tiltDegrees, bool(v.render), v.flippedX);
        if (created) {
            item.sx.set(v.flippedX ? -1 : 1);
            item.sy.set(1);
            item.tilt.set(0);
        }
        const auto now = platform_.clock.monotonicNow();
        const double seconds = v.profile.duration / 1000.0;
        const double sx = v.flippedX ? -*scale : *scale;
        if (item.sx.target() != sx || item.sy.target() != *scale || item.tilt.target() != tilt) {
            item.sx.animate(sx, now, seconds, Curve::easeOut);
            item.sy.animate(*scale, now, seconds, Curve::easeOut);
            item.tilt.animate(tilt, now, seconds, Curve::easeOut);
        }
        if (!surface.panel->isVisible()) {
            surface.panel->show();
            surface.panel->raise();
        }
    }
    for (auto& [window, surface] : surfaces_) {
        for (auto& [key, item] : surface->items) {
            if (!item->retiring && std::find(active.begin(), active.end(), key) == active.end())
                retire(*surface, key, *item);
        }
    }
    keepRepainting();
}

void TaskbarSwellCoordinator::retire(Surface& surface, const void* key, Item& item)
{
    item.retiring = true;
    const int revision = ++item.revision;
    const SwellProbe* probe = item.probe.data();
    const double seconds = probe ? probe->values().profile.duration / 1000.0 : 0.1;
    const bool flipped = probe && probe->values().flippedX;
    const auto now = platform_.clock.monotonicNow();
    item.sx.animate(flipped ? -1 : 1, now, seconds, Curve::linear);
    item.sy.animate(1, now, seconds, Curve::linear);
    item.tilt.animate(0, now, seconds, Curve::linear);
    const QPointer<QWidget> window = surface.parent;
    platform_.scheduler.singleShot(
        platform::seconds(seconds + 0.02), [self = QPointer(this), window, key, revision] {
            if (!self)
                return;
            const auto found = self->surfaces_.find(window.data());
            if (!window || found == self->surfaces_.end())
                return;
            const auto entry = found->second->items.find(key);
            if (entry == found->second->items.end() || !entry->second->retiring
                || entry->second->revision != revision)
                return;
            self->finish(*found->second, key);
        });
}

void TaskbarSwellCoordinator::finish(Surface& surface, const void* key)
{
    const auto found = surface.items.find(key);
    if (found == surface.items.end())
        return;
    if (SwellProbe* probe = found->second->probe.data(); probe && probe->cover())
        probe->cover()(false);
    surface.items.erase(found);
    if (surface.panel)
        surface.panel->update();
    pruneSurfaces();
}

void TaskbarSwellCoordinator::pruneSurfaces()
{
    for (auto it = surfaces_.begin(); it != surfaces_.end();) {
        if (it->second->items.empty()) {
            auto surface = std::move(it->second);
            it = surfaces_.erase(it);
            tearDown(*surface);
        } else {
            ++it;
        }
    }
}

void TaskbarSwellCoordinator::tearDown(Surface& surface)
{
    for (auto& [key, item] : surface.items) {
        if (SwellProbe* probe = item->probe.data(); probe && probe->cover())
            probe->cover()(false);
    }
    surface.items.clear();
    if (surface.panel) {
        surface.panel->hide();
        // A child surface must go before its taskbar window deletes it.
        surface.panel.reset();
    }
}

void TaskbarSwellCoordinator::removeAllSurfaces()
{
    auto all = std::move(surfaces_);
    surfaces_.clear();
    for (auto& [window, surface] : all)
        tearDown(*surface);
}

void TaskbarSwellCoordinator::detach(SwellProbe& probe)
{
    bool removed = false;
    for (auto& [window, surface] : surfaces_) {
        if (surface->items.erase(&probe) > 0) {
            removed = true;
            if (surface->panel)
                surface->panel->update();
        }
    }
    if (removed) {
        platform_.scheduler.post([p = QPointer(&probe)] {
            if (SwellProbe* raw = p.data(); raw && raw->cover())
                raw->cover()(false);
        });
    }
    pruneSurfaces();
}

TaskbarSwellCoordinator::CopyState TaskbarSwellCoordinator::stateOf(const Item& item) const
{
    const auto now = platform_.clock.monotonicNow();
    return { item.bounds, item.anchor, item.position, item.z, item.opacity, item.sx.value(now),
        item.sy.value(now), item.tilt.value(now), item.retiring };
}

std::optional<TaskbarSwellCoordinator::CopyState> TaskbarSwellCoordinator::copyOf(
    const SwellProbe& probe) const
{
    for (const auto& [window, surface] : surfaces_) {
        const auto found = surface->items.find(&probe);
        if (found != surface->items.end())
            return stateOf(*found->second);
    }
    return std::nullopt;
}

std::optional<QRectF> TaskbarSwellCoordinator::overlayFrameFor(const SwellProbe& probe) const
{
    const auto found = surfaces_.find(probe.window());
    if (found == surfaces_.end())
        return std::nullopt;
    return found->second->frame;
}

void TaskbarSwellCoordinator::keepRepainting()
{
    auto repaintAll = [this] {
        bool animating = false;
        const auto now = platform_.clock.monotonicNow();
        for (auto& [window, surface] : surfaces_) {
            if (surface->panel)
                surface->panel->update();
            for (auto& [key, item] : surface->items)
                animating = animating || item->sx.isAnimating(now) || item->tilt.isAnimating(now);
        }
        return animating;
    };
    if (!repaintAll() || repaint_.isActive())
        return;
    repaint_ = platform_.scheduler.repeating(platform::seconds(1.0 / 60.0), [this, repaintAll] {
        if (!repaintAll())
            repaint_.cancel();
    });
}

} // namespace deze
