#pragma once

#include "platform/InputEvents.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

namespace deze::platform {
class Scheduler;
}

namespace deze::shell {

// One interactive region that a taskbar view marks. The view supplies its geometry; the
// tracker of the panel it lands in decides from it. Rectangles are in global window-system
// coordinates, the same space as the pointer locations the tracker is given.
class InputProbe {
public:
    InputProbe();
    virtual ~InputProbe();
    InputProbe(const InputProbe&) = delete;
    InputProbe& operator=(const InputProbe&) = delete;

    bool interactive = true; // the panel takes real events over it
    bool mainTaskbar = false; // part of the main task row (read by the magnification)
    std::function<void(bool)> hover;
    std::function<void()> click;
    double nativeRTLTranslation = 0; // where it is drawn, left of where it is laid out
    double nativeVerticalTranslation = 0;
    bool wasInside = false; // the hover state last reported

    // The probe's bounds on screen, without translations and not cut to the window.
    virtual QRectF boundsOnScreen() const = 0;
    // Hidden itself or through an ancestor.
    virtual bool isHiddenInTree() const = 0;
    virtual bool hasWindow() const = 0;

    std::weak_ptr<int> lifetime() const { return life_; }

private:
    std::shared_ptr<int> life_;
};

// The panel a tracker serves.
class InputSurface {
public:
    virtual ~InputSurface() = default;
    virtual bool surfaceVisible() const = 0;
    virtual double surfaceAlpha() const = 0;
    virtual QRectF surfaceFrame() const = 0;
    // What the window does now; the tracker is the only writer.
    virtual bool windowIgnoresMouse() const = 0;
    virtual void setWindowIgnoresMouse(bool ignores) = 0;
};

enum class MouseEventType {
    LeftDown,
    LeftUp,
    RightDown,
    RightUp,
    OtherDown,
    Moved,
    LeftDragged,
    RightDragged
};

// The click-through rules of a taskbar panel: the window ignores the mouse except over the
// interactive regions (or while a press that began on one is held), gives each region hover and
// click callbacks on the next turn of the event loop, and reports presses on its blank area.
// Main thread.
class InputRegionTracker {
public:
    InputRegionTracker(InputSurface& surface, platform::Scheduler& scheduler);

    std::function<void()> onBlankClick;

    bool requestedIgnore() const { return requestedIgnore_; }
    // What the owner asks; the window follows it only through `refreshMouseHandling`.
    void setRequestedIgnore(bool ignore, platform::MouseButtons buttons, QPointF location);
    void setRequestedIgnoreQuietly(bool ignore) { requestedIgnore_ = ignore; }

    void registerProbe(InputProbe& probe, platform::MouseButtons buttons, QPointF location);
    // A probe leaving the panel: it is dropped and its hover falls back to false.
    void unregisterProbe(InputProbe& probe, platform::MouseButtons buttons, QPointF location);
    // The same without looking at the others: for a caller that has them looked at on the next
    // turn, so that many probes going together (the tabs of windows closing) cost one look.
    void forgetProbe(InputProbe& probe);
    bool hasProbe(const InputProbe& probe) const;
    int probeCount() const { return static_cast<int>(liveProbes().size()); }

    // Re-evaluates hovers and the window's mouse handling; true over an interactive region.
    bool refreshMouseHandling(platform::MouseButtons buttons, QPointF location);
    // One observed mouse event. `fromGlobal`: seen outside the program's own windows;
    // `lowerOwnWindow`: a local event whose window is another of the program's windows below
    // this panel.
    void handleMonitoredEvent(MouseEventType type, platform::MouseButtons buttons, QPointF location,
        bool fromGlobal, bool lowerOwnWindow = false);

    // The taskbar was reported hidden (no monitoring) or shown again.
    void setTaskbarHiddenForMonitoring(bool hidden);
    bool isMonitoring() const { return monitoring_; }
    void stopMouseMonitoring();

    bool mainTaskbarRegionIntersects(const QRectF& rect) const;

    // The layout rectangles of the probes that take events now, for a window system that cuts
    // the panel's input shape.
    QList<QRectF> interactiveRects() const;
    // Every shown region, interactive or not, cut to the panel.
    QList<QRectF> regionRects() const;

private:
    QRectF layoutRect(const InputProbe& probe) const;
    QRectF drawnRect(const InputProbe& probe) const;
    bool hoverEligible(const InputProbe& probe) const;
    void deliverHover(InputProbe& probe, bool inside, bool checkStale);
    void resetHover(InputProbe& probe);
    void startMouseMonitoring();

    InputSurface& surface_;
    platform::Scheduler& scheduler_;
    struct Entry {
        InputProbe* probe;
        std::weak_ptr<int> life;
    };
    // Probes are held weakly: one that is freed drops out by itself.
    std::vector<InputProbe*> liveProbes() const;
    mutable std::vector<Entry> probes_;
    bool requestedIgnore_ = false;
    bool monitoring_ = false;
    bool pointerWasInsidePanel_ = false;
    bool taskbarHiddenForMonitoring_ = false;
};

} // namespace deze::shell
