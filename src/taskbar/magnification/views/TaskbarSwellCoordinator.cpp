#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/magnification/views/TaskbarSwellCopies.h"
#include "taskbar/TaskbarReads.h"

#include "appearance/ColorValues.h"
#include "appearance/Glyphs.h"
#include "appearance/IconTilt.h"
#include "model/AppModel.h"
#include "platform/PanelWindows.h"
#include "platform/Platform.h"
#include "platform/ProcessScheduling.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/magnification/DockRock.h"
#include "taskbar/magnification/SwellWave.h"
#include "taskbar/magnification/views/MagnifiedCopyPicture.h"
#include "taskbar/magnification/views/ScreenPoints.h"
#include "taskbar/magnification/views/SwellOverlay.h"
#include "taskbar/magnification/views/SwellProbe.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze {

using Curve = shell::AnimatedValue::Curve;
using appearance::tiltIconsAngle;
using appearance::TiltIconsArea;
using platform::MonitoredInput;

namespace {

// Where a copy's picture lands in its overlay (widget coordinates, y down): its transform about
// its anchor and its rock, placed at its position in the overlay's bottom-left frame, the
// picture (drawn top-down) flipped back within its box. `box` is that box.
QTransform copyPaintTransform(const TaskbarSwellCoordinator::CopyState& s, double panelHeight, QRectF& box)
{
    box = QRectF(-s.anchor.x() * s.bounds.width(), -s.anchor.y() * s.bounds.height(), s.bounds.width(),
        s.bounds.height());
    QTransform rock;
    rock.rotateRadians(s.rock);
    const QTransform placed = copyTransform(s.scaleX, s.scaleY, s.tilt, s.anchor, s.bounds) * rock
        * QTransform::fromTranslate(s.position.x(), s.position.y());
    const QTransform flip(1, 0, 0, -1, 0, box.top() + box.bottom());
    return flip * placed * QTransform(1, 0, 0, -1, 0, panelHeight);
}

// The pixels a copy covers, with a margin for its smoothed edges.
QRect copyPaintRect(const TaskbarSwellCoordinator::CopyState& s, double panelHeight, const QRectF& picture)
{
    if (picture.isEmpty())
        return {};
    QRectF box;
    const QTransform t = copyPaintTransform(s, panelHeight, box);
    return t.mapRect(picture.translated(box.topLeft())).toAlignedRect().adjusted(-2, -2, 2, 2);
}

// Whether a copy drawn as `was` would land within a pixel of where `now` draws it: every corner
// of its picture moves less than that (`pixel`, in points), with the same opacity.
bool drawnAlike(const TaskbarSwellCoordinator::CopyState& was, const TaskbarSwellCoordinator::CopyState& now,
    double panelHeight, const QRectF& picture, double pixel)
{
    if (was.opacity != now.opacity || picture.isEmpty())
        return false;
    QRectF wasBox, nowBox;
    const QTransform from = copyPaintTransform(was, panelHeight, wasBox);
    const QTransform to = copyPaintTransform(now, panelHeight, nowBox);
    const QRectF a = picture.translated(wasBox.topLeft()), b = picture.translated(nowBox.topLeft());
    for (const auto& [p, q] : { std::pair(a.topLeft(), b.topLeft()), std::pair(a.topRight(), b.topRight()),
             std::pair(a.bottomLeft(), b.bottomLeft()), std::pair(a.bottomRight(), b.bottomRight()) }) {
        const QPointF moved = to.map(q) - from.map(p);
        if (moved.x() * moved.x() + moved.y() * moved.y() >= pixel * pixel)
            return false;
    }
    return true;
}

} // namespace

TaskbarSwellCoordinator::TaskbarSwellCoordinator(
    AppModel& model, platform::Platform& platform, PanelQuestions panels, QObject* parent)
    : QObject(parent),
      model_(model),
      platform_(platform),
      panels_(std::move(panels)),
      overlayWindows_(platform.panelWindows.compositingAvailable()),
      magnificationEnabled_(model.taskbarMagnificationMode() != u"None"_s)
{
    // A label draws with the bar's settings (opacity, tilt, palette): none of its kept pictures
    // holds after a change of one.
    model.onChanges(taskbar::taskbarReads(), this, [this] {
        for (const auto& held : probes_)
            if (SwellProbe* probe = held.data())
                probe->forgetPicture();
    });
}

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
    if (monitoring_ && pointerPoll_.isActive())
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
    // The pointer anywhere on the desktop, by its events: at rest nothing runs.
    monitor_ = platform_.eventMonitors.addMonitor(
        platform::inputs::mouseDown | MonitoredInput::Moved, [this](const platform::MonitoredEvent& event) {
            if (event.kind == MonitoredInput::Moved)
                pointerMoved(platform::InputEvents::PointerState { event.location, event.buttons });
            else
                scheduleUpdate();
        });
    if (monitor_ != 0)
        return;
    // A desktop without such events: only the window layer knows where the pointer is, so it is
    // polled while active.
    lastPolledPointer_.reset();
    pointerPoll_ = platform_.scheduler.repeating(
        platform::seconds(1.0 / std::max(cachedRate_, 1.0)), [this] { pollPointer(); });
}

void TaskbarSwellCoordinator::stopMonitoring()
{
    if (monitoring_ && qApp)
        qApp->removeEventFilter(this);
    monitoring_ = false;
    if (monitor_ != 0)
        platform_.eventMonitors.removeMonitor(monitor_);
    monitor_ = 0;
    pointerPoll_.cancel();
    pendingUpdate_.cancel();
    queued_ = false;
    heardPointer_.reset();
}

void TaskbarSwellCoordinator::pointerMoved(std::optional<platform::InputEvents::PointerState> heard)
{
    // The latest event that tells where the pointer is spares the pass its query; without one, the
    // pass reads the buttons with the pointer, in one query. A burst of moves costs one pass.
    if (heard)
        heardPointer_ = heard;
    if (!queued_)
        queueUpdate();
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
        scheduleUpdate();
        break;
    case QEvent::MouseMove:
        // Each move reaches the window before its widgets, whose scenes may map it anew.
        if (watched->isWindowType()) {
            const auto* move = static_cast<const QMouseEvent*>(event);
            pointerMoved(platform::InputEvents::PointerState {
                move->globalPosition(), platform::mouseButtonsOf(move->buttons()) });
        } else {
            pointerMoved();
        }
        break;
    // A pointer that jumps (warped, or moved by a test tool) sends no motion: it enters and
    // leaves our windows all the same, and only a query tells where it went.
    case QEvent::Enter:
    case QEvent::Leave: {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (watched->isWindowType() || (widget && widget->isWindow()))
            heardPointer_.reset();
        pointerMoved();
        break;
    }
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
    heardPointer_.reset();
    if (platform_.inputEvents.pressedMouseButtons() != 0) {
        removeAllSurfaces();
        return;
    }
    queueUpdate();
}

void TaskbarSwellCoordinator::queueUpdate()
{
    if (!taskbarVisible_ || !magnificationEnabled_ || !monitoring_ || queued_)
        return;
    queued_ = true;
    const double delay = passDelay();
    // While frames run, the frame that falls due takes the pass: one wake-up for both.
    if (repaint_.isActive() && delay > 0)
        return;
    pendingUpdate_ = platform_.scheduler.singleShot(platform::seconds(delay), [this] { runUpdate(); });
}

double TaskbarSwellCoordinator::passDelay() const
{
    const double since = platform::toSeconds(platform_.clock.monotonicNow() - lastUpdate_);
    return std::max(1.0 / std::max(cachedRate_, 1.0) - since, 0.0);
}

void TaskbarSwellCoordinator::runUpdate()
{
    queued_ = false;
    pendingUpdate_.cancel();
    if (!taskbarVisible_ || !magnificationEnabled_ || !monitoring_)
        return;
    lastUpdate_ = platform_.clock.monotonicNow();
    const auto points = ScreenPoints::of(platform_.screens);
    const auto pointer = heardPointer_ ? *heardPointer_ : platform_.inputEvents.pointerState();
    update(pointer.buttons, points.fromLayer(pointer.position));
}

QRectF TaskbarSwellCoordinator::windowFrame(QWidget* window, const ScreenPoints& points)
{
    return points.widgetRect(*window, QRectF(window->rect()));
}

std::optional<TaskbarSwellCoordinator::Candidate> TaskbarSwellCoordinator::candidate(
    SwellProbe& probe, const ScreenPoints& points)
{
    const SwellProbeValues& v = probe.values();
    QWidget* item = probe.item();
    QWidget* window = probe.window();
    if (!v.allowed || !item || !window || !window->isVisible() || window->windowOpacity() <= 0.95)
        return std::nullopt;
    if (window->testAttribute(Qt::WA_TransparentForMouseEvents)
        || window->windowFlags().testFlag(Qt::WindowTransparentForInput)
        || (panels_.ignoresAllInput && panels_.ignoresAllInput(*window)))
        return std::nullopt;
    if (!item->isVisible() || item->width() <= 0)
        return std::nullopt;
    Candidate c { &probe, window, points.widgetRect(*item, QRectF(item->rect())), {} };
    c.visualFrame = v.visualRect ? points.widgetRect(*item, *v.visualRect) : c.frame;
    if (v.overflow) {
        if (!windowFrame(window, points).adjusted(-1, -1, 1, 1).contains(c.frame))
            return std::nullopt;
        // An overflow item tucked under the main row is not seen: no copy, and none left.
        if (panels_.mainTaskbarCovers && panels_.mainTaskbarCovers(*window, points.toLayer(c.frame))) {
            detach(probe);
            return std::nullopt;
        }
    }
    return c;
}

std::optional<double> TaskbarSwellCoordinator::fittedInside(
    double scale, const Candidate& c, const SwellCandidateGeometry& g, const ScreenPoints& points) const
{
    // Drawn inside the taskbar window, a copy is cut where the window's visible part ends:
    // across the bar it grows only as far as there is room, so no edge of it is cut off.
    QRect shown = c.window->rect();
    if (const QRegion mask = c.window->mask(); !mask.isEmpty()) {
        const QPointF centre = c.window->mapFromGlobal(points.toLayer(g.visualFrame).center().toPoint());
        shown = mask.boundingRect();
        for (const QRect& part : mask)
            if (part.contains(centre.toPoint()))
                shown = part;
    }
    const QRectF room = points.widgetRect(*c.window, QRectF(shown));
    const QRectF& vf = g.visualFrame;
    const QPointF anchor = copyAnchor(g.location);
    double fits = scale;
    if (isVerticalTaskbar(g.location) && vf.width() > 0)
        fits = anchor.x() > 0.5 ? (vf.right() - room.left()) / vf.width()
                                : (room.right() - vf.left()) / vf.width();
    else if (vf.height() > 0)
        fits = anchor.y() > 0.5 ? (vf.bottom() - room.top()) / vf.height()
                                : (room.bottom() - vf.top()) / vf.height();
    scale = std::min(scale, fits);
    if (scale <= 1.005)
        return std::nullopt;
    return scale;
}

TaskbarSwellCoordinator::Surface& TaskbarSwellCoordinator::surfaceFor(QWidget* window)
{
    heapRelease_.cancel();
    auto& slot = surfaces_[window];
    if (slot && (!slot->parent || !slot->panel)) {
        // Left from a taskbar window that went: a new window may have its address.
        auto stale = std::move(slot);
        tearDown(*stale);
    }
    if (!slot) {
        slot = std::make_unique<Surface>();
        Surface* surface = slot.get();
        surface->parent = window;
        auto* overlay
            = new SwellOverlay(*window, overlayWindows_, [surface](QPainter& painter, const QRect& bounds) {
                  const SwellOverlay* panel = surface->panel.data();
                  if (!panel)
                      return;
                  // Each copy as the last frame took it, so what is drawn is what was marked dirty.
                  auto& order = surface->drawOrder;
                  order.clear();
                  // A copy wholly outside what is drawn costs nothing.
                  for (const auto& [key, item] : surface->items)
                      if (item->painted && !item->content.image.isNull()
                          && copyPaintRect(*item->painted, panel->height(), item->content.rect)
                                 .intersects(bounds))
                          order.emplace_back(key, item.get());
                  // By z, then in the items' own order (a stable sort's, without the buffer it takes).
                  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
                      return a.second->z != b.second->z ? a.second->z < b.second->z
                                                        : std::less<>()(a.first, b.first);
                  });
                  painter.setRenderHint(QPainter::SmoothPixmapTransform);
                  painter.setRenderHint(QPainter::Antialiasing);
                  for (const auto& [key, item] : order) {
                      const CopyState& s = *item->painted;
                      painter.setOpacity(s.opacity);
                      QRectF box;
                      const QTransform placed = copyPaintTransform(s, panel->height(), box);
                      surface->turned[key].draw(
                          painter, placed, item->content.rect.translated(box.topLeft()), item->content.image);
                  }
              });
        surface->panel = overlay;
        if (QWindow* handle = overlay->windowHandle(); overlayWindows_ && handle) {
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
    // The screens, read once for the whole pass.
    const auto points = ScreenPoints::of(platform_.screens);
    std::vector<Candidate> candidates;
    QList<SwellCandidateGeometry> geometry;
    candidates.reserve(probes_.size());
    geometry.reserve(qsizetype(probes_.size()));
    for (const auto& held : std::vector(probes_)) {
        SwellProbe* p = held.data();
        if (!p)
            continue;
        if (auto c = candidate(*p, points)) {
            candidates.push_back(*c);
            const auto& v = p->values();
            geometry.append({ c->frame, c->visualFrame, v.mode, v.profile, v.location });
        }
    }
    const auto target = zoomTarget(geometry, pointer);
    const double lift = largestLift(geometry);
    std::vector<const void*> active;
    for (qsizetype i = 0; i < geometry.size(); ++i) {
        auto scale = swellScale(geometry[i], pointer, target == i);
        if (scale && !overlayWindows_)
            scale = fittedInside(*scale, candidates[std::size_t(i)], geometry[i], points);
        if (!scale)
            continue;
        SwellProbe* probe = candidates[std::size_t(i)].probe;
        const SwellProbeValues& v = probe->values();
        active.push_back(probe);
        Surface& surface = surfaceFor(candidates[std::size_t(i)].window);
        const QRectF window = windowFrame(candidates[std::size_t(i)].window, points);
        const QRectF panelFrame
            = overlayWindows_ ? overlayPanelFrame(window, isVerticalTaskbar(v.location), lift) : window;
        SwellOverlay* panel = surface.panel.data();
        if (!panel)
            continue;
        if (panelFrame != surface.frame) {
            surface.frame = panelFrame;
            const QRectF layer = points.toLayer(panelFrame);
            if (panel->isTopLevelSurface())
                panel->setGeometry(layer.toAlignedRect());
            else
                panel->setGeometry(QRect(QPoint(0, 0), window.size().toSize()));
        }
        auto& slot = surface.items[probe];
        const bool created = !slot || slot->probe != probe;
        if (created) {
            if (slot) {
                // A stale copy under the same key: its pending steps and its rock end here.
                ++slot->rockToken;
                slot->rock.reset();
                slot->attached = false;
            }
            slot = std::make_shared<Item>();
            slot->probe = probe;
            std::erase(surface.gone, probe);
            MagnifiedCopyInputs inputs = MagnifiedCopyInputs::of(
                model_, v.mode, candidates[std::size_t(i)].window->devicePixelRatioF());
            if (const QWidget* shown = probe->item())
                inputs.labelTurn = ScreenPoints::turnOf(*shown);
            slot->content = probe->picture(geometry[i].visualFrame.size(), inputs);
            if (probe->cover())
                probe->cover()(true);
            // Where each copy grows from, for a look at the log and the tests of the real program.
            if (lcTaskbar().isDebugEnabled()) {
                const QRect r = points.toLayer(geometry[i].visualFrame).toRect();
                const QRect o = panel->geometry();
                qCDebug(lcTaskbar).noquote()
                    << u"magnified copy %1,%2,%3,%4 %5 scale %6 in %7,%8,%9,%10"_s.arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height())
                           .arg(v.mode)
                           .arg(*scale, 0, 'f', 3)
                           .arg(o.x())
                           .arg(o.y())
                           .arg(o.width())
                           .arg(o.height());
            }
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
            if (item.carriesRock(now)) {
                // The rock plays on top: the transform itself moves at once.
                item.sx.set(sx);
                item.sy.set(*scale);
                item.tilt.set(tilt);
            } else {
                item.sx.animate(sx, now, seconds, Curve::easeOut);
                item.sy.animate(*scale, now, seconds, Curve::easeOut);
                item.tilt.animate(tilt, now, seconds, Curve::easeOut);
            }
        }
        rockInPass(slot, geometry[i], pointer);
        if (!panel->isVisible()) {
            panel->show();
            panel->raise();
        }
    }
    for (auto& [window, surface] : surfaces_) {
        for (auto& [key, item] : surface->items) {
            if (!item->retiring && std::find(active.begin(), active.end(), key) == active.end())
                retire(*surface, key, *item);
        }
    }
    // What the pass changed is drawn at once, and the frames go on from it.
    repaint_.cancel();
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
    const bool rocked = item.carriesRock(now);
    if (item.rockFull) {
        item.rockFull = false;
        stopRock(item, true);
    }
    if (rocked) {
        // Explicitly from the transform it had: the rock's swing may still play on top.
        item.sx.set(item.sx.target());
        item.sy.set(item.sy.target());
        item.tilt.set(item.tilt.target());
    }
    item.sx.animate(flipped ? -1 : 1, now, seconds, Curve::linear);
    item.sy.animate(1, now, seconds, Curve::linear);
    item.tilt.animate(0, now, seconds, Curve::linear);
    const QPointer<QWidget> window = surface.parent;
    std::weak_ptr<Item> held = surface.items[key];
    platform_.scheduler.singleShot(
        platform::seconds(seconds + 0.02), [guard = QPointer(this), window, key, revision, held] {
            const auto shrunk = held.lock();
            TaskbarSwellCoordinator* self = guard.data();
            if (!self || !window || !shrunk)
                return;
            const auto found = self->surfaces_.find(window.data());
            if (found == self->surfaces_.end() || !shrunk->retiring || shrunk->revision != revision)
                return;
            self->shrinkCompleted(*found->second, key, *shrunk, revision);
        });
}

void TaskbarSwellCoordinator::shrinkCompleted(Surface& surface, const void* key, Item& item, int revision)
{
    const SwellProbe* probe = item.probe.data();
    // A copy whose item has gone counts as a Zoom copy.
    const QString method = probe ? probe->values().mode : u"Zoom"_s;
    if (item.rockedFull && !item.rockSettling && isDockRockEnabled(model_) && taskbarVisible_
        && isFinalRockEnabled(model_, method) && item.attached)
        settleRock(surface, key, item, revision);
    else
        finish(surface, key);
}

void TaskbarSwellCoordinator::finish(Surface& surface, const void* key)
{
    const auto found = surface.items.find(key);
    if (found == surface.items.end())
        return;
    if (SwellProbe* probe = found->second->probe.data(); probe && probe->cover())
        probe->cover()(false);
    found->second->attached = false;
    const QRect shown = found->second->paintedRect;
    surface.items.erase(found);
    // Inside the bar, where it was is drawn as a frame draws: the item shown again, then the
    // copies left over the picture of the bar, with none of the widgets under it painted anew. A
    // window of its own waits for the bar's next paint, so that the item is not seen missing.
    if (SwellOverlay* panel = surface.panel.data(); panel && panel->isTopLevelSurface())
        panel->update(shown);
    else if (panel && !surface.items.empty())
        panel->drawFrame(shown);
    std::erase(surface.gone, key);
    surface.gone.push_back(key);
    if (surface.gone.size() > Surface::keptGone) {
        surface.turned.erase(surface.gone.front());
        surface.gone.erase(surface.gone.begin());
    }
    pruneSurfaces();
    if (surfaces_.empty()) {
        qCDebug(lcTaskbar) << "magnified copies all gone";
        // The copies' pictures went in pieces the allocator keeps for later: given back once the
        // pointer has stayed off the bar a moment.
        heapRelease_ = platform_.scheduler.singleShot(platform::seconds(heapReleaseSeconds),
            [this] { platform_.processScheduling.releaseFreedMemory(); });
    }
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
        item->attached = false;
    }
    surface.items.clear();
    if (SwellOverlay* panel = surface.panel.data()) {
        panel->hide();
        delete panel;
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
        surface->turned.erase(&probe);
        std::erase(surface->gone, &probe);
        if (const auto found = surface->items.find(&probe); found != surface->items.end()) {
            found->second->attached = false;
            if (SwellOverlay* panel = surface->panel.data())
                panel->update(found->second->paintedRect);
            surface->items.erase(found);
            removed = true;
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
    const bool rocking = item.rock && !item.rock->hasEnded(now);
    return { item.bounds, item.anchor, item.position, item.z, item.opacity, item.sx.value(now),
        item.sy.value(now), item.tilt.value(now), rocking ? item.rock->value(now) : 0.0, item.retiring,
        rocking, item.rockSettling };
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

TaskbarSwellCoordinator::KeptTurns TaskbarSwellCoordinator::keptTurns(const QWidget& window) const
{
    KeptTurns kept;
    const auto found = surfaces_.find(&window);
    if (found == surfaces_.end())
        return kept;
    for (const auto& [key, turned] : found->second->turned) {
        ++kept.items;
        kept.mostSteps = std::max(kept.mostSteps, turned.steps());
    }
    return kept;
}

bool TaskbarSwellCoordinator::repaintChanged()
{
    bool animating = false;
    const auto now = platform_.clock.monotonicNow();
    auto& changed = frameChanges_;
    for (auto& [window, surface] : surfaces_) {
        SwellOverlay* panel = surface->panel.data();
        changed.clear();
        const double pixel = panel ? 1.0 / std::max(panel->devicePixelRatioF(), 1.0) : 1.0;
        for (auto& [key, item] : surface->items) {
            const bool moving = item->sx.isAnimating(now) || item->sy.isAnimating(now)
                || item->tilt.isAnimating(now) || (item->rock && !item->rock->hasEnded(now));
            animating = animating || moving;
            const CopyState s = stateOf(*item);
            if (!panel || (item->painted && *item->painted == s))
                continue;
            // A frame that would move it by less than a pixel is left out while it moves; once
            // it rests, it is drawn exactly where it rests.
            if (moving && item->painted
                && drawnAlike(*item->painted, s, panel->height(), item->content.rect, pixel))
                continue;
            changed.emplace_back(item.get(), s);
        }
        if (changed.empty())
            continue;
        // Whatever the bar paints of its own goes under the copies as they were drawn last.
        panel->prepareFrame();
        QRegion frame;
        for (auto& [item, s] : changed) {
            const QRect r = copyPaintRect(s, panel->height(), item->content.rect);
            frame += item->paintedRect;
            frame += r;
            item->painted = s;
            item->paintedRect = r;
        }
        panel->drawFrame(frame);
    }
    return animating;
}

double TaskbarSwellCoordinator::repaintRate() const
{
    for (const auto& [window, surface] : surfaces_)
        if (const SwellOverlay* panel = surface->panel.data(); panel && panel->screen())
            return std::clamp(panel->screen()->refreshRate(), 24.0, 240.0);
    return 60;
}

void TaskbarSwellCoordinator::keepRepainting()
{
    // While frames run, the next one draws what changed: no more than one a screen refresh.
    if (repaint_.isActive() || !repaintChanged())
        return;
    frameRate_ = repaintRate();
    repaint_ = platform_.scheduler.repeating(platform::seconds(1.0 / frameRate_), [this] { nextFrame(); });
}

void TaskbarSwellCoordinator::nextFrame()
{
    // A pass due within half a frame runs now and draws this frame itself.
    if (queued_ && !pendingUpdate_.isActive() && passDelay() <= 0.5 / frameRate_) {
        runUpdate();
        return;
    }
    if (repaintChanged())
        return;
    repaint_.cancel();
    if (queued_ && !pendingUpdate_.isActive())
        pendingUpdate_
            = platform_.scheduler.singleShot(platform::seconds(passDelay()), [this] { runUpdate(); });
}

} // namespace deze
