/*
 * Gives a copy an additive turn on top of its transform and takes it away again. rockInPass
 * decides from the pointer whether a copy should rock, then arms a delayed start or stops the
 * turn; startRock installs the DockRock once the delay is over. settleRock plays one last period
 * on a retiring copy before finishing it. Timers are not cancelled: arming, stopping and settling
 * each raise the item's rockToken, and a callback holding an older token does nothing.
 */
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/magnification/views/TaskbarSwellCopies.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "taskbar/magnification/DockRock.h"
#include "taskbar/magnification/MagnificationOptions.h"
#include "taskbar/magnification/SwellWave.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// The copies' rocking: started once a copy has grown, swung back when it stops, and played once
// more as it shrinks where the settings ask for it.
namespace deze {

void TaskbarSwellCoordinator::rockInPass(
    const std::shared_ptr<Item>& held, const SwellCandidateGeometry& c, QPointF pointer)
{
    Item& item = *held;
    if (item.rockSettling) {
        // Wanted again while it played its final rock.
        item.rockSettling = false;
        // Raising the token here also voids the settling timer, which would otherwise finish a
        // copy that is in use again.
        stopRock(item, false);
    }
    if (!isDockRockEnabled(model_)) {
        if (item.rockFull || item.rockedFull) {
            item.rockFull = item.rockedFull = false;
            stopRock(item, false);
        }
        return;
    }
    bool wanted = c.mode == u"Zoom"_s;
    if (c.mode == u"Swell"_s) {
        const bool vertical = isVerticalTaskbar(c.location);
        const QPointF mid = c.frame.center();
        const double along = vertical ? std::abs(pointer.y() - mid.y()) : std::abs(pointer.x() - mid.x());
        // The limit widens by 1.3 once the copy rocks, so a pointer resting on the edge does not
        // toggle it. An item 40 wide starts within 20 of its centre and stops beyond 26.
        const double threshold
            = (vertical ? c.frame.height() : c.frame.width()) / 2.0 * (item.rockFull ? 1.3 : 1.0);
        wanted = along <= threshold;
        if (!wanted && item.rockFull) {
            item.rockFull = false;
            stopRock(item, true);
        }
    }
    if (wanted && !item.rockFull) {
        // Set when the start is armed, not when it plays, so later passes do not arm it again and
        // keep pushing it back.
        item.rockFull = item.rockedFull = true;
        // It first finishes growing.
        scheduleRockStart(held, c.profile.duration / 1000.0);
    }
}

void TaskbarSwellCoordinator::scheduleRockStart(const std::shared_ptr<Item>& held, double delay)
{
    const int token = ++held->rockToken;
    platform_.scheduler.singleShot(platform::seconds(std::max(delay, 0.0)),
        [guard = QPointer(this), weak = std::weak_ptr<Item>(held), token] {
            const auto rocked = weak.lock();
            TaskbarSwellCoordinator* self = guard.data();
            if (!self || !rocked || rocked->rockToken != token || !rocked->rockFull || rocked->retiring)
                return;
            self->startRock(*rocked);
        });
}

void TaskbarSwellCoordinator::startRock(Item& item)
{
    const double angle = dockRockAngle(model_);
    // Settings and visibility may have changed during the delay, so they are read again.
    if (!item.attached || !taskbarVisible_ || !magnificationEnabled_ || !isDockRockEnabled(model_)
        || angle <= 0)
        return;
    const double period = dockRockDuration(model_);
    item.rock = DockRock::rocking(
        platform_.clock.monotonicNow() + platform::seconds(0.02), period, rockRepeatCount(period), angle);
    keepRepainting();
}

void TaskbarSwellCoordinator::stopRock(Item& item, bool animated)
{
    // Raised before the early return, so a start still waiting is voided even when nothing turns
    // yet.
    ++item.rockToken;
    const auto now = platform_.clock.monotonicNow();
    if (!item.carriesRock(now))
        return;
    const double offset = animated ? item.rock->value(now) : 0.0;
    item.rock.reset();
    const double angle = dockRockAngle(model_);
    // With an angle of 0.1, an offset of 0.05 swings back, while 0.001 or 0.2 goes straight to
    // rest.
    if (animated && std::isfinite(offset) && std::abs(offset) > 0.002 && std::abs(offset) <= angle + 0.01) {
        // It swings back to rest rather than jumping.
        item.rock = DockRock::swingBack(now, offset, dockRockDuration(model_) / 4.0);
        keepRepainting();
    }
}

void TaskbarSwellCoordinator::settleRock(Surface& surface, const void* key, Item& item, int revision)
{
    item.rockFull = item.rockedFull = false;
    ++item.rockToken;
    item.rock.reset();
    const double angle = dockRockAngle(model_);
    if (angle <= 0) {
        finish(surface, key);
        return;
    }
    item.rockSettling = true;
    const int token = item.rockToken;
    const double period = dockRockDuration(model_);
    item.rock = DockRock::rocking(platform_.clock.monotonicNow(), period, 1, angle);
    keepRepainting();
    const QPointer<QWidget> window = surface.parent;
    // The key must already be in the map, as operator[] would add an empty entry.
    std::weak_ptr<Item> held = surface.items[key];
    platform_.scheduler.singleShot(
        platform::seconds(period), [guard = QPointer(this), window, key, held, token, revision] {
            const auto settled = held.lock();
            TaskbarSwellCoordinator* self = guard.data();
            if (!self || !window || !settled)
                return;
            // The surface is looked up again by its window because it may have gone during the
            // period.
            const auto found = self->surfaces_.find(window.data());
            if (found == self->surfaces_.end() || settled->rockToken != token || !settled->rockSettling
                || !settled->retiring || settled->revision != revision)
                return;
            settled->rockSettling = false;
            self->finish(*found->second, key);
        });
}

void TaskbarSwellCoordinator::cancelAllRocks()
{
    std::vector<std::pair<Surface*, const void*>> cutShort;
    for (auto& [window, surface] : surfaces_) {
        for (auto& [key, item] : surface->items) {
            // rockedFull outlasts rockFull when the pointer leaves, so copies still swinging back
            // are caught too.
            if (!item->rockFull && !item->rockedFull && !item->rockSettling)
                continue;
            if (item->rockSettling && item->retiring)
                cutShort.emplace_back(surface.get(), key);
            item->rockFull = item->rockedFull = item->rockSettling = false;
            ++item->rockToken;
            item->rock.reset();
        }
    }
    // Finishing waits until both loops end, so the maps are not changed while they are walked.
    for (auto [surface, key] : cutShort)
        finish(*surface, key);
}

} // namespace deze
