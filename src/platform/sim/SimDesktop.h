#pragma once

#include "platform/Accessibility.h"
#include "platform/InputEvents.h"
#include "platform/Screens.h"
#include "platform/ShowDesktopToggle.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"
#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimDockBadges.h"
#include "platform/sim/SimInputEvents.h"
#include "platform/sim/SimScreens.h"
#include "platform/sim/SimWindowServer.h"
#include "platform/sim/SimWorkspace.h"

#include <QMap>
#include <QSet>

#include <list>
#include <map>
#include <unordered_map>
#include <vector>

namespace deze::sim {

class ManualClock;

// How one application answers Accessibility. Every answered call costs `latencySeconds` of
// main-thread time on the manual clock; a call that would take longer than the element's
// messaging time-out (or any call while `hung`) costs the time-out and answers CannotComplete.
struct SimAXBehaviour {
    double latencySeconds = 0;
    bool hung = false;
    platform::AXError combinedReadError = platform::AXError::Success; // copyMultipleAttributeValues fails so
    platform::AXError windowsError = platform::AXError::Success; // reading AXWindows fails so
    bool windowServerOnly = false; // lists no windows through Accessibility (Electron-like)
    platform::AXError observerError = platform::AXError::Success; // createObserver fails so
    QMap<QString, platform::AXError> notificationErrors; // addNotification answers these
    QMap<QString, platform::AXError> attributeErrors; // reads of these attributes fail so
    QMap<QString, platform::AXError> writeErrors; // writes of these attributes fail so
};

struct SimMenuItem {
    QString title;
    QString commandCharacter;
    QList<SimMenuItem> children;
};

struct SimApplication {
    std::int32_t pid = 0;
    QString bundleIdentifier;
    QString name;
    platform::ActivationPolicy activationPolicy = platform::ActivationPolicy::Regular;
    bool hidden = false;
    QDateTime launchDate;
    QString executablePath;
    QString bundlePath;
    QIcon icon;
    SimAXBehaviour ax;
    std::uint32_t focusedWindow = 0;
    QList<SimMenuItem> menuBar;
    bool quitsWhenAsked = true; // terminate() ends it; forceTerminate() always does
    bool requestsAttention = false; // the application as a whole (the Dock's bounce)
    QList<std::uint32_t> attentionWindows; // its windows that ask for attention, ascending
};

struct SimWindow {
    std::uint32_t number = 0;
    std::int32_t pid = 0;
    QString title;
    std::optional<QString> identifier; // AXIdentifier
    QRectF frame { 100, 100, 800, 600 };
    bool minimized = false;
    bool fullScreen = false;
    bool hasCloseButton = true;
    bool ignoresClose = false; // its close button is pressed in vain
    QString role = platform::ax::WindowRole;
    QString subrole = platform::ax::StandardWindowSubrole;
    std::int64_t layer = 0;
    double alpha = 1.0;
    std::uint64_t space = 0; // 0: on every Space
    bool accessible = true; // listed by Accessibility
    std::uint32_t sheetOf = 0; // a sheet of that window
};

struct SimSpace {
    std::uint64_t id = 0;
    QString uuid;
    QString name;
    std::int64_t type = 0; // 0 desktop, 4 full screen
    std::int32_t pid = 0; // owner of a full-screen Space
    QList<platform::SpaceTile> tiles;
};

struct SimDockItem {
    QString title;
    QUrl url;
    QString badge; // AXStatusLabel; blank when none
    QString subrole = QStringLiteral("AXApplicationDockItem"); // folders, the trash: others
};

struct SimPostedEvent {
    platform::SyntheticEvent event;
    std::optional<platform::EventTap> tap;
    std::int32_t pid = 0; // the aimed-at process for postToPid
};

// A scripted desktop of the other platform: applications, windows, Spaces, focus and stacking, a
// Dock with badges, the permission. It implements the window layer's five interfaces (reach them
// through accessibility() etc.), records every action it is asked to perform in actions(), and
// fires observers and notifications on the manual clock's next turn (call clock.runDue()).
class SimDesktop {
public:
    explicit SimDesktop(ManualClock& clock);
    ~SimDesktop();
    SimDesktop(const SimDesktop&) = delete;
    SimDesktop& operator=(const SimDesktop&) = delete;

    platform::Accessibility& accessibility() { return accessibility_; }
    platform::WindowServer& windowServer() { return windowServer_; }
    SimWorkspace& workspace() { return workspace_; }
    platform::InputEvents& inputEvents() { return inputEvents_; }
    platform::Screens& screens() { return screens_; }
    platform::DockBadges& dockBadges() { return dockBadges_; }

    // --- scripting -----------------------------------------------------------------------------
    // Launches an application (pid given or picked; a negative one is a client without a process,
    // keyed by its window); notifies "launched".
    SimApplication& addApplication(SimApplication application);
    SimApplication& addApplication(const QString& bundleIdentifier, const QString& name);
    // Opens a window at the front of its application on the current Space; notifies observers.
    SimWindow& addWindow(std::int32_t pid, const QString& title, QRectF frame = { 100, 100, 800, 600 });
    SimWindow& addWindow(SimWindow window);
    SimWindow& addSheet(std::uint32_t parent, const QString& title);
    SimApplication* application(std::int32_t pid);
    SimWindow* window(std::uint32_t number);
    // By title, for short scripts; the front-most one when several share it.
    SimWindow* windowTitled(const QString& title);
    std::vector<SimWindow*> windowsOf(std::int32_t pid); // front to back
    const std::list<SimWindow>& stacking() const { return windows_; } // front to back; stable addresses

    void setTitle(std::uint32_t window, const QString& title);
    void setMinimized(std::uint32_t window, bool minimized);
    // Full screen moves the window to a new full-screen Space (made current) and back.
    void setFullScreen(std::uint32_t window, bool fullScreen);
    void setFrame(std::uint32_t window, const QRectF& frame);
    void closeWindow(std::uint32_t window);
    // Brings the window (and its application) to the front and gives it focus.
    void focusWindow(std::uint32_t window);
    void activateApplication(std::int32_t pid, bool allWindows = false);
    void setHidden(std::int32_t pid, bool hidden);
    // The application as a whole starts or stops asking for attention; notifies the change.
    void setRequestsAttention(std::int32_t pid, bool requests);
    // One window starts or stops asking for attention (an X11 window's urgency); notifies the change.
    void setWindowRequestsAttention(std::uint32_t window, bool requests);
    // The application shows another icon; notifies the change.
    void setApplicationIcon(std::int32_t pid, const QIcon& icon);
    void quitApplication(std::int32_t pid);
    std::int32_t activePid() const { return activePid_; }

    // Spaces: the desktop Spaces, in order; one exists from the start.
    SimSpace& addDesktopSpace(const QString& name = {});
    const std::vector<SimSpace>& spaces() const { return spaces_; }
    SimSpace* space(std::uint64_t id);
    std::uint64_t currentSpace() const { return currentSpace_; }
    void switchToSpace(std::uint64_t id);
    bool spacesAvailable = true; // false: the Spaces calls answer "cannot tell"
    double spaceSwitchDelaySeconds = 0.1; // key and gesture switches take effect this late
    bool directSpaceSwitching = false; // the window server switches Spaces when asked (EWMH)

    // Dock items (the Dock application appears with the first item).
    void addDockItem(const SimDockItem& item);
    void setDockBadge(const QString& title, const QString& badge);
    const std::vector<SimDockItem>& dockItems() const { return dock_; }
    std::int32_t dockPid() const { return dockPid_; }

    // Applications the workspace can launch, by bundle path.
    void installApplication(const QString& bundlePath, SimApplication application);
    // The installed application (by its identifier) that plays the part of the other platform's
    // identifier here, as the desktop's default handlers and categories say on Linux.
    std::map<QString, QString> roles;

    // The permission.
    void setTrusted(bool trusted) { trusted_ = trusted; }
    bool trusted() const { return trusted_; }
    bool grantTrustOnPrompt = false;
    int trustPrompts() const { return trustPrompts_; }
    // The screen-capture permission and what a request does to it.
    bool screenCaptureGranted = true;
    bool grantScreenCaptureOnRequest = false;
    int screenCaptureRequests = 0;

    // Window server behaviour.
    bool windowListFails = false;
    bool windowNamesVisible = true; // false: names are missing, as without screen recording

    // The Show Desktop key (F11 without modifiers). With `showsDesktopItself` the system moves
    // every window aside until the key comes again or a window is brought forward, as EWMH window
    // managers do with _NET_SHOWING_DESKTOP; without it the key minimizes the windows on screen and
    // the next one restores exactly those (platform::ShowDesktopToggle), as the X11 backend does
    // for a window manager without that hint.
    bool showsDesktopItself = true;
    bool showingDesktop() const { return showingDesktop_; }

    // Input behaviour.
    bool eventSourceFails = false;
    bool eventCreationFails = false;
    bool postToPidSupported = true;
    QPointF pointer;
    platform::MouseButtons mouseButtons = 0;
    // How often the pointer's place or buttons were asked for (one query each, as a server's).
    int pointerQueries = 0;

    // --- inspection ----------------------------------------------------------------------------
    // Every action requested of the desktop, in order, in a fixed text form, e.g.
    // "AXRaise 1001", "set AXMinimized 1001 true", "activate 200 all-windows", "hide 200",
    // "post hid key 124 down flags 0x840000".
    const QStringList& actions() const { return actions_; }
    QStringList takeActions() { return std::exchange(actions_, {}); }
    const std::vector<SimPostedEvent>& postedEvents() const { return posted_; }
    std::vector<SimPostedEvent> takePostedEvents() { return std::exchange(posted_, {}); }
    void record(const QString& action) { actions_.append(action); }

    ManualClock& clock() { return clock_; }

private:
    friend class SimAccessibility;
    friend class SimWindowServer;
    friend class SimWorkspace;
    friend class SimInputEvents;
    friend class SimDockBadges;

    struct Observer {
        std::int32_t pid = 0;
        platform::AXObserverCallback callback;
        bool attached = true;
        QSet<QPair<quint64, QString>> registrations; // (element hash, notification)
    };

    void notifyObservers(std::int32_t pid, const platform::AXElement& registeredOn,
        const QString& notification, const platform::AXElement& delivered);
    void notifyWindowCreated(const SimWindow& window);
    void notifyFocusChanged(std::int32_t pid);
    void raiseToFront(std::uint32_t window);
    void setActivePid(std::int32_t pid);
    void stepSpace(bool forward);
    void pressShowDesktopKey();
    void postWorkspaceSignal(std::function<void(platform::Workspace&)> emitter);
    platform::RunningApplication snapshot(const SimApplication& app) const;
    platform::AXElement windowElement(const SimWindow& window) const;

    ManualClock& clock_;
    std::map<std::int32_t, SimApplication> apps_;
    // The same applications by process, for the lookups every scan makes per window.
    std::unordered_map<std::int32_t, SimApplication*> byPid_;
    std::vector<std::int32_t> launchOrder_;
    std::list<SimWindow> windows_; // front to back
    std::unordered_map<std::uint32_t, std::list<SimWindow>::iterator> byNumber_;
    // Each application's windows back to front, so asking for them costs what they are.
    std::unordered_map<std::int32_t, std::vector<std::uint32_t>> stackOf_;
    void moveToFrontOfItsApplication(const SimWindow& window);
    std::vector<SimSpace> spaces_;
    std::uint64_t currentSpace_ = 0;
    std::uint64_t lastDesktopSpace_ = 0;
    bool showingDesktop_ = false;
    platform::ShowDesktopToggle showDesktop_;
    std::uint64_t nextSpaceId_ = 1;
    std::vector<SimDockItem> dock_;
    std::int32_t dockPid_ = 0;
    std::map<QString, SimApplication> installed_;
    std::int32_t activePid_ = 0;
    std::int32_t nextPid_ = 500;
    std::uint32_t nextWindow_ = 1000;
    bool trusted_ = true;
    int trustPrompts_ = 0;
    double globalTimeout_ = 6.0;
    std::map<platform::AXObserverId, Observer> observers_;
    platform::AXObserverId nextObserver_ = 1;
    QStringList actions_;
    std::vector<SimPostedEvent> posted_;

    SimAccessibility accessibility_;
    SimWindowServer windowServer_;
    SimWorkspace workspace_;
    SimInputEvents inputEvents_;
    SimScreens screens_;
    SimDockBadges dockBadges_ { *this };
};

} // namespace deze::sim
