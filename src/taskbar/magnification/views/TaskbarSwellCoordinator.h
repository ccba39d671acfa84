#pragma once

#include "platform/EventMonitors.h"
#include "platform/InputEvents.h"
#include "platform/Scheduler.h"
#include "shell/AnimatedValue.h"
#include "taskbar/magnification/MagnificationOptionsCache.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace deze::platform {
struct Platform;
}

namespace deze {

class AppModel;
class ScreenPoints;
struct SwellCandidateGeometry;
class SwellOverlay;
class SwellProbe;

// The one magnification engine: finds the probes near the pointer and draws an enlarged copy of
// each in a click-through overlay above its taskbar window, while the item itself is covered.
// Idle while the taskbar is hidden, the method is "None" or no probe is registered.
class TaskbarSwellCoordinator final : public QObject {
    Q_OBJECT
public:
    // What only the taskbar's panels know: the window was asked to ignore every mouse event (not
    // just clicks outside its regions), and the main task row's regions cover a rectangle (layer
    // coordinates). Unset: neither.
    struct PanelQuestions {
        std::function<bool(const QWidget& window)> ignoresAllInput;
        std::function<bool(const QWidget& window, const QRectF& layerRect)> mainTaskbarCovers;
    };

    // Without a compositor the copies are drawn inside the taskbar window instead of above it.
    TaskbarSwellCoordinator(
        AppModel& model, platform::Platform& platform, PanelQuestions panels = {}, QObject* parent = nullptr);
    ~TaskbarSwellCoordinator() override;

    void setTaskbarVisible(bool visible) { taskbarVisible_ = visible; }
    void setMagnificationEnabled(bool enabled) { magnificationEnabled_ = enabled; }
    bool taskbarVisible() const { return taskbarVisible_; }
    bool magnificationEnabled() const { return magnificationEnabled_; }

    void startMonitoring();
    void stopMonitoring();
    void scheduleUpdate();
    void removeAllSurfaces();
    // Drops the probe's copies at once; the item shows itself again on the next turn.
    void detach(SwellProbe& probe);
    // Stops every rock at once; copies playing their final rock go at once.
    void cancelAllRocks();

    // One pass with the pressed buttons and the pointer in screen points (bottom-left origin).
    void update(platform::MouseButtons pressed, QPointF pointer);

    // The probes' side.
    void registerProbe(SwellProbe& probe);
    void unregisterProbe(SwellProbe& probe);
    void setCachedRate(double rate);
    // The stored magnification options, shared by the probes' items.
    MagnificationOptionsCache& magnificationOptions() { return options_; }

    // What a copy looks like now, for the overlay and for tests.
    struct CopyState {
        QSizeF bounds;
        QPointF anchor;
        QPointF position; // of the anchor in the overlay, bottom-left origin
        double z = 1;
        double opacity = 1;
        double scaleX = 1, scaleY = 1, tilt = 0;
        double rock = 0; // the additive turn, radians
        bool retiring = false;
        bool rocking = false; // the copy carries its rock (or the swing back from it)
        bool rockSettling = false;

        friend bool operator==(const CopyState&, const CopyState&) = default;
    };
    bool isMonitoring() const { return monitoring_; }
    // The pointer is followed by its events; false while it is polled (no desktop-wide events).
    bool followsPointerEvents() const { return monitor_ != 0; }
    int surfaceCount() const { return int(surfaces_.size()); }
    std::optional<CopyState> copyOf(const SwellProbe& probe) const;
    // The overlay's frame in screen points, for the taskbar window that holds the probe.
    std::optional<QRectF> overlayFrameFor(const SwellProbe& probe) const;
    bool overlaysAreWindows() const { return overlayWindows_; }
    // What the overlay of a taskbar window keeps of its copies' turned pictures: for how many
    // items, and the most steps that one of them holds.
    struct KeptTurns {
        int items = 0;
        int mostSteps = 0;
    };
    KeptTurns keptTurns(const QWidget& window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item;
    struct Surface;
    friend class SwellOverlay;

    struct Candidate {
        SwellProbe* probe;
        QWidget* window;
        QRectF frame;
        QRectF visualFrame;
    };
    std::optional<Candidate> candidate(SwellProbe& probe, const ScreenPoints& points);
    std::optional<double> fittedInside(
        double scale, const Candidate& c, const SwellCandidateGeometry& g, const ScreenPoints& points) const;
    Surface& surfaceFor(QWidget* window);
    void retire(Surface& surface, const void* key, Item& item);
    void shrinkCompleted(Surface& surface, const void* key, Item& item, int revision);
    void rockInPass(
        const std::shared_ptr<Item>& item, const SwellCandidateGeometry& candidate, QPointF pointer);
    void scheduleRockStart(const std::shared_ptr<Item>& item, double delay);
    void startRock(Item& item);
    void stopRock(Item& item, bool animated);
    void settleRock(Surface& surface, const void* key, Item& item, int revision);
    void finish(Surface& surface, const void* key);
    void pruneSurfaces();
    void tearDown(Surface& surface);
    void queueUpdate();
    void runUpdate();
    // `heard`: where an event put the pointer, and the buttons held then (layer coordinates).
    void pointerMoved(std::optional<platform::InputEvents::PointerState> heard = std::nullopt);
    void pollPointer();
    void keepRepainting();
    void nextFrame();
    double passDelay() const;
    bool repaintChanged();
    double repaintRate() const;
    static QRectF windowFrame(QWidget* window, const ScreenPoints& points);
    CopyState stateOf(const Item& item) const;

    AppModel& model_;
    platform::Platform& platform_;
    PanelQuestions panels_;
    bool overlayWindows_;
    std::vector<QPointer<SwellProbe>> probes_;
    bool monitoring_ = false;
    bool queued_ = false;
    platform::MonotonicTime lastUpdate_ {};
    double cachedRate_ = 30;
    MagnificationOptionsCache options_;
    bool taskbarVisible_ = true;
    bool magnificationEnabled_;
    std::map<const QWidget*, std::unique_ptr<Surface>> surfaces_;
    platform::ScopedTimer pendingUpdate_;
    platform::EventMonitorId monitor_ = 0;
    platform::ScopedTimer pointerPoll_;
    platform::ScopedTimer repaint_;
    // Once every copy has gone: the freed memory given back.
    static constexpr double heapReleaseSeconds = 2.0;
    platform::ScopedTimer heapRelease_;
    double frameRate_ = 60; // of the frames under way, read from the screen as they start
    std::vector<std::pair<Item*, CopyState>> frameChanges_; // a frame's, kept for the next
    std::optional<QPointF> lastPolledPointer_;
    // The pointer as the last event that carried it told; unset, a pass queries it.
    std::optional<platform::InputEvents::PointerState> heardPointer_;
};

} // namespace deze
