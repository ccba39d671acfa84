#pragma once

#include "taskbar/magnification/DockRock.h"
#include "taskbar/magnification/views/MagnifiedCopyPicture.h"
#include "taskbar/magnification/views/SwellOverlay.h"
#include "taskbar/magnification/views/SwellProbe.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"

#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// The coordinator's copies and the surfaces that show them, shared by its files.
namespace deze {

struct TaskbarSwellCoordinator::Item {
    QPointer<SwellProbe> probe;
    MagnifiedCopyPicture content;
    bool attached = true; // still shown in its surface
    QSizeF bounds;
    QPointF anchor;
    QPointF position;
    double z = 1;
    double opacity = 1;
    shell::AnimatedValue sx { 1 }, sy { 1 }, tilt { 0 };
    bool retiring = false;
    int revision = 0;
    bool rockFull = false, rockedFull = false, rockSettling = false;
    int rockToken = 0;
    std::optional<DockRock> rock; // the turn played on top of the transform
    // What the overlay last drew of the copy, and where: a frame redraws only the copies whose
    // state changed, over their old and new places.
    std::optional<CopyState> painted;
    QRect paintedRect;

    bool carriesRock(platform::MonotonicTime now)
    {
        if (rock && rock->hasEnded(now))
            rock.reset();
        return rock.has_value();
    }
};

struct TaskbarSwellCoordinator::Surface {
    QPointer<QWidget> parent;
    // Ours to delete; a child surface also goes with its taskbar window.
    QPointer<SwellOverlay> panel;
    QRectF frame; // screen points
    std::map<const void*, std::shared_ptr<Item>> items;
    // Each probe's picture turned as its copies rock, made while the overlay draws them: kept while
    // the surface lasts, so that a copy made again as the pointer sweeps back turns nothing anew;
    // of the probes whose copies went, only the last few keep theirs (`gone`, oldest first).
    std::map<const void*, TurnedCopyPictures> turned;
    std::vector<const void*> gone;
    static constexpr std::size_t keptGone = 4;
    // The copies a paint draws, lowest first: kept to spare each paint its allocation.
    std::vector<std::pair<const void*, const Item*>> drawOrder;
};

} // namespace deze
