/*
 * Keeps a whole desktop in memory and turns changes to it into signals and observer callbacks that
 * are posted on the manual clock instead of being called at once. State changes immediately, so a
 * caller can read the new state before anyone has been told of it. Applications, windows and
 * Spaces refer to each other by number, and lookups give null for a number that is gone. The
 * windows live in one list ordered front to back; an index by number and a stack per application
 * mirror it, and all three must change together. Raising, focusing, hiding and closing build on
 * each other, so the order of steps inside them decides the order of the notifications.
 */
#include "platform/sim/SimDesktop.h"

#include "platform/sim/ManualClock.h"

#include <algorithm>

namespace deze::sim {

using platform::AXElement;
namespace ax = platform::ax;

SimDesktop::SimDesktop(ManualClock& clock)
    : clock_(clock),
      accessibility_(*this),
      windowServer_(*this),
      workspace_(*this),
      inputEvents_(*this),
      screens_(clock)
{
    // currentSpace_ is still 0 here, so this first desktop becomes both the current Space and the
    // one new windows go to.
    addDesktopSpace();
}

SimDesktop::~SimDesktop() = default;

// --- applications ------------------------------------------------------------------------------

SimApplication& SimDesktop::addApplication(SimApplication application)
{
    // A negative pid stands for a client without a process, as the real desktop keys one.
    if (application.pid == 0 || apps_.contains(application.pid))
        application.pid = nextPid_++;
    // Keeps picked pids above those given: after an application with pid 700 the next picked one
    // is 701. A negative pid changes nothing, since the maximum stays with nextPid_.
    nextPid_ = std::max(nextPid_, application.pid + 1);
    if (!application.launchDate.isValid())
        application.launchDate = clock_.wallNow();
    if (application.name.isEmpty())
        application.name = application.bundleIdentifier.section(u'.', -1);
    const auto pid = application.pid;
    auto& app = apps_[pid] = std::move(application);
    // The pointer leads into a map node, which stays in place while other applications come and
    // go. It must leave byPid_ together with its entry in apps_.
    byPid_[pid] = &app;
    launchOrder_.push_back(pid);
    // Taken by value now, so the signal tells the state at launch even if the application has
    // changed or quit before the clock runs.
    const auto snap = snapshot(app);
    postWorkspaceSignal([snap](platform::Workspace& w) { Q_EMIT w.applicationLaunched(snap); });
    return app;
}

SimApplication& SimDesktop::addApplication(const QString& bundleIdentifier, const QString& name)
{
    SimApplication app;
    app.bundleIdentifier = bundleIdentifier;
    app.name = name;
    return addApplication(std::move(app));
}

SimApplication* SimDesktop::application(std::int32_t pid)
{
    const auto it = byPid_.find(pid);
    return it == byPid_.end() ? nullptr : it->second;
}

platform::RunningApplication SimDesktop::snapshot(const SimApplication& app) const
{
    platform::RunningApplication r;
    r.pid = app.pid;
    r.bundleIdentifier = app.bundleIdentifier;
    r.localizedName = app.name;
    r.icon = app.icon;
    r.activationPolicy = app.activationPolicy;
    r.isActive = app.pid == activePid_;
    r.isHidden = app.hidden;
    r.launchDate = app.launchDate;
    r.executablePath = app.executablePath;
    r.bundlePath = app.bundlePath;
    // One asking window is enough to make the whole application ask, whatever its own flag says.
    r.requestsAttention = app.requestsAttention || !app.attentionWindows.isEmpty();
    r.attentionWindows = app.attentionWindows;
    return r;
}

// Queues a signal instead of emitting it, so a receiver never runs in the middle of a state
// change. The task uses this desktop when it runs, so the desktop must still exist then.
void SimDesktop::postWorkspaceSignal(std::function<void(platform::Workspace&)> emitter)
{
    clock_.post([this, emitter = std::move(emitter)] { emitter(workspace_); });
}

// Makes a process the active one without touching the stacking. Pid 0 or an unknown pid is stored
// too, but nobody is notified. Otherwise the focus change is posted before the activation, and the
// snapshot already says active because activePid_ was set first.
void SimDesktop::setActivePid(std::int32_t pid)
{
    if (activePid_ == pid)
        return;
    activePid_ = pid;
    if (auto* app = application(pid)) {
        // Its focused window becomes the key window.
        if (app->focusedWindow)
            notifyFocusChanged(pid);
        const auto snap = snapshot(*app);
        postWorkspaceSignal([snap](platform::Workspace& w) { Q_EMIT w.applicationActivated(snap); });
    }
}

void SimDesktop::activateApplication(std::int32_t pid, bool allWindows)
{
    auto* app = application(pid);
    if (!app)
        return;
    if (app->hidden)
        setHidden(pid, false);
    // These pointers stay good through the raises below, which only relink list nodes.
    auto windows = windowsOf(pid);
    if (allWindows) {
        // Raised from back to front so that their own order survives: with A, B, C from the front,
        // C goes up first, then B, then A, which leaves A, B, C on top.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            raiseToFront((*it)->number);
    } else if (app->focusedWindow) {
        raiseToFront(app->focusedWindow);
    } else if (!windows.empty()) {
        raiseToFront(windows.front()->number);
    }
    setActivePid(pid);
}

void SimDesktop::setHidden(std::int32_t pid, bool hidden)
{
    auto* app = application(pid);
    if (!app || app->hidden == hidden)
        return;
    app->hidden = hidden;
    // Taken before activePid_ moves on, so an application hidden while active is still reported as
    // active in its hidden signal.
    const auto snap = snapshot(*app);
    if (hidden) {
        postWorkspaceSignal([snap](platform::Workspace& w) { Q_EMIT w.applicationHidden(snap); });
        if (activePid_ == pid) {
            // The next application with a visible window takes over, as the system does.
            std::int32_t next = 0;
            // Searches from the front, so the owner of the topmost window that is neither
            // minimized nor of a hidden application wins. The Space of the window does not matter.
            for (const auto& w : windows_) {
                auto* owner = application(w.pid);
                if (w.pid != pid && owner && !owner->hidden && !w.minimized) {
                    next = w.pid;
                    break;
                }
            }
            // If no successor was found, next is 0 too and setActivePid() returns at once, leaving
            // no application active.
            activePid_ = 0;
            setActivePid(next);
        }
    } else {
        postWorkspaceSignal([snap](platform::Workspace& w) { Q_EMIT w.applicationUnhidden(snap); });
    }
}

void SimDesktop::setRequestsAttention(std::int32_t pid, bool requests)
{
    auto* app = application(pid);
    if (!app || app->requestsAttention == requests)
        return;
    app->requestsAttention = requests;
    const auto snap = snapshot(*app);
    postWorkspaceSignal([snap](platform::Workspace& w) { Q_EMIT w.applicationAttentionChanged(snap); });
}

void SimDesktop::setWindowRequestsAttention(std::uint32_t number, bool requests)
{
    const auto* asking = window(number);
    auto* app = asking ? application(asking->pid) : nullptr;
    // Leaves when the window is unknown, has no application, or is already in the wanted state, so
    // each signal stands for a real change and no number is listed twice.
    if (!app || app->attentionWindows.contains(number) == requests)
        return;
    if (requests) {
        app->attentionWindows.append(number);
        // Keeps the list ascending whatever the order of asking: 1000 and 1003 followed by 1001
        // become 1000, 1001, 1003.
        std::ranges::sort(app->attentionWindows);
    } else {
        app->attentionWindows.removeOne(number);
    }
    const auto snap = snapshot(*app);
    postWorkspaceSignal([snap](platform::Workspace& w) { Q_EMIT w.applicationAttentionChanged(snap); });
}

void SimDesktop::setApplicationIcon(std::int32_t pid, const QIcon& icon)
{
    auto* app = application(pid);
    if (!app)
        return;
    app->icon = icon;
    const auto snap = snapshot(*app);
    postWorkspaceSignal([snap](platform::Workspace& w) { Q_EMIT w.applicationIconChanged(snap); });
}

void SimDesktop::quitApplication(std::int32_t pid)
{
    auto* app = application(pid);
    if (!app)
        return;
    // By number: closing a window closes its sheets too.
    std::vector<std::uint32_t> numbers;
    for (const auto* w : windowsOf(pid))
        numbers.push_back(w->number);
    // A sheet's number may come up after its parent has already closed it; closeWindow() ignores
    // unknown numbers.
    for (auto number : numbers)
        closeWindow(number);
    // Must come after the windows are closed and before the entry is erased, as app points into
    // apps_. activePid_ may still name this process, so isActive is cleared by hand.
    auto snap = snapshot(*app);
    snap.isTerminated = true;
    snap.isActive = false;
    byPid_.erase(pid);
    apps_.erase(pid);
    std::erase(launchOrder_, pid);
    // No other application takes over here, unlike in setHidden().
    if (activePid_ == pid)
        activePid_ = 0;
    if (dockPid_ == pid)
        dockPid_ = 0;
    postWorkspaceSignal([snap](platform::Workspace& w) { Q_EMIT w.applicationTerminated(snap); });
}

void SimDesktop::installApplication(const QString& bundlePath, SimApplication application)
{
    application.bundlePath = bundlePath;
    installed_[bundlePath] = std::move(application);
}

// --- windows -----------------------------------------------------------------------------------

AXElement SimDesktop::windowElement(const SimWindow& window) const
{
    return { AXElement::Kind::Window, window.pid, window.number };
}

SimWindow& SimDesktop::addWindow(std::int32_t pid, const QString& title, QRectF frame)
{
    SimWindow w;
    w.pid = pid;
    w.title = title;
    w.frame = frame;
    return addWindow(std::move(w));
}

SimWindow& SimDesktop::addWindow(SimWindow window)
{
    // A number that is 0 or already taken is replaced, so 0 can stand for "no window" in
    // focusedWindow and sheetOf.
    if (window.number == 0 || this->window(window.number))
        window.number = nextWindow_++;
    nextWindow_ = std::max(nextWindow_, window.number + 1);
    // A Space of 0 means the last desktop Space here. A window meant for every Space gets its 0
    // through the returned reference, after it was added.
    if (window.space == 0 && !window.fullScreen)
        window.space = lastDesktopSpace_;
    windows_.push_front(std::move(window));
    byNumber_[windows_.front().number] = windows_.begin();
    SimWindow& added = windows_.front();
    stackOf_[added.pid].push_back(added.number);
    // Without a known application the window is still stacked, but nothing is notified. Otherwise
    // creation is posted before focus, and a sheet never takes the focus.
    if (auto* app = application(added.pid)) {
        notifyWindowCreated(added);
        if (added.sheetOf == 0) {
            app->focusedWindow = added.number;
            notifyFocusChanged(added.pid);
        }
    }
    return added;
}

SimWindow& SimDesktop::addSheet(std::uint32_t parent, const QString& title)
{
    const auto* p = window(parent);
    SimWindow sheet;
    sheet.pid = p ? p->pid : 0;
    sheet.title = title;
    sheet.sheetOf = parent;
    sheet.subrole = QStringLiteral("AXSheet");
    sheet.role = QStringLiteral("AXSheet");
    // A parent at 100,100 sized 800x600 gets a sheet at 150,120 sized 700x200. Without a parent
    // the frame is empty.
    sheet.frame = p ? QRectF(p->frame.x() + 50, p->frame.y() + 20, p->frame.width() - 100, 200) : QRectF();
    sheet.space = p ? p->space : 0;
    sheet.accessible = false; // reached through the parent's AXSheets
    return addWindow(std::move(sheet));
}

// The pointer stays valid while windows are added, raised or restacked, and ends when this window
// closes.
SimWindow* SimDesktop::window(std::uint32_t number)
{
    auto it = byNumber_.find(number);
    return it == byNumber_.end() ? nullptr : &*it->second;
}

SimWindow* SimDesktop::windowTitled(const QString& title)
{
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w.title == title; });
    return it == windows_.end() ? nullptr : &*it;
}

std::vector<SimWindow*> SimDesktop::windowsOf(std::int32_t pid)
{
    std::vector<SimWindow*> result;
    const auto stack = stackOf_.find(pid);
    if (stack == stackOf_.end())
        return result;
    result.reserve(stack->second.size());
    // The stack is kept back to front, so it is read in reverse. at() throws if a number is
    // stacked but not indexed, so closing must remove it from both.
    for (auto number = stack->second.rbegin(); number != stack->second.rend(); ++number)
        result.push_back(&*byNumber_.at(*number));
    return result;
}

void SimDesktop::moveToFrontOfItsApplication(const SimWindow& window)
{
    auto& stack = stackOf_[window.pid];
    const auto at = std::find(stack.begin(), stack.end(), window.number);
    // Moves one number to the end, which is the front, and keeps the order of the rest: 1000,
    // 1001, 1002 becomes 1001, 1002, 1000 when 1000 is raised.
    if (at != stack.end())
        std::rotate(at, at + 1, stack.end());
}

void SimDesktop::setTitle(std::uint32_t number, const QString& title)
{
    auto* w = window(number);
    if (!w || w->title == title)
        return;
    w->title = title;
    const auto element = windowElement(*w);
    // Posted for registrations on the window and on its application. Both deliver the window's
    // element, so an observer registered on both is called twice.
    notifyObservers(w->pid, element, ax::TitleChanged, element);
    notifyObservers(w->pid, accessibility_.applicationElement(w->pid), ax::TitleChanged, element);
}

void SimDesktop::setMinimized(std::uint32_t number, bool minimized)
{
    auto* w = window(number);
    if (!w || w->minimized == minimized)
        return;
    w->minimized = minimized;
    // A restored window comes to the front of the stacking; minimizing leaves its place and the
    // focus as they were.
    if (!minimized)
        raiseToFront(number);
}

void SimDesktop::setFrame(std::uint32_t number, const QRectF& frame)
{
    if (auto* w = window(number))
        w->frame = frame;
}

void SimDesktop::setFullScreen(std::uint32_t number, bool fullScreen)
{
    auto* w = window(number);
    if (!w || w->fullScreen == fullScreen)
        return;
    if (fullScreen) {
        SimSpace s;
        s.id = nextSpaceId_++;
        s.uuid = QStringLiteral("FS-%1").arg(s.id);
        s.type = 4;
        s.pid = w->pid;
        const auto* app = application(w->pid);
        s.tiles.append({ .pid = w->pid, .tileWindowId = w->number, .appName = app ? app->name : QString() });
        spaces_.push_back(s);
        w->fullScreen = true;
        w->space = s.id;
        const auto main = screens_.screens();
        if (!main.isEmpty())
            w->frame = main.first().frame;
        // The new Space is not a desktop, so lastDesktopSpace_ keeps its value and leaving full
        // screen finds the way back.
        switchToSpace(s.id);
    } else {
        const auto old = w->space;
        w->fullScreen = false;
        w->space = lastDesktopSpace_;
        // The type check spares a desktop Space when a window was added as full screen on one.
        std::erase_if(spaces_, [&](const SimSpace& s) { return s.id == old && s.type == 4; });
        // From desktop 1, full screen makes and shows Space 2; leaving removes 2 and goes back to
        // 1. If another Space is current by then, it stays current.
        if (currentSpace_ == old || !space(currentSpace_))
            switchToSpace(lastDesktopSpace_);
    }
}

void SimDesktop::closeWindow(std::uint32_t number)
{
    auto* w = window(number);
    if (!w)
        return;
    // Collected first, because closing a sheet erases it from the list being walked.
    std::vector<std::uint32_t> sheets;
    for (const auto& other : windows_)
        if (other.sheetOf == number)
            sheets.push_back(other.number);
    for (auto sheet : sheets)
        closeWindow(sheet);
    // Must happen while the window can still be found, since its application is looked up through
    // it.
    setWindowRequestsAttention(number, false);
    w = window(number);
    // A copy, because the pid and the element are needed after the window is erased.
    const SimWindow gone = *w;
    if (gone.fullScreen)
        setFullScreen(number, false);
    if (auto it = byNumber_.find(number); it != byNumber_.end()) {
        if (auto stack = stackOf_.find(gone.pid); stack != stackOf_.end()) {
            std::erase(stack->second, number);
            if (stack->second.empty())
                stackOf_.erase(stack);
        }
        windows_.erase(it->second);
        byNumber_.erase(it);
    }
    const auto element = windowElement(gone);
    notifyObservers(gone.pid, element, ax::ElementDestroyed, element);
    if (auto* app = application(gone.pid); app && app->focusedWindow == number) {
        auto rest = windowsOf(gone.pid);
        // The front-most remaining window inherits the focus; with none left it becomes 0 and
        // observers get the application's element.
        app->focusedWindow = rest.empty() ? 0 : rest.front()->number;
        notifyFocusChanged(gone.pid);
    }
}

void SimDesktop::raiseToFront(std::uint32_t number)
{
    auto found = byNumber_.find(number);
    if (found == byNumber_.end())
        return;
    showingDesktop_ = false; // a window brought forward ends Show Desktop
    // Splicing relinks the node without copying it, so the iterators in byNumber_ and pointers
    // held by callers stay valid.
    windows_.splice(windows_.begin(), windows_, found->second);
    moveToFrontOfItsApplication(*found->second);
    // Sheets stay in front of their window.
    for (auto s = windows_.begin(); s != windows_.end(); ++s)
        if (s->sheetOf == number) {
            windows_.splice(windows_.begin(), windows_, s);
            moveToFrontOfItsApplication(*s);
            break;
        }
}

void SimDesktop::focusWindow(std::uint32_t number)
{
    auto* w = window(number);
    if (!w)
        return;
    const auto pid = w->pid;
    if (w->minimized)
        setMinimized(number, false);
    if (auto* app = application(pid)) {
        if (app->hidden)
            setHidden(pid, false);
        raiseToFront(number);
        if (app->focusedWindow != number) {
            app->focusedWindow = number;
            notifyFocusChanged(pid);
        }
    }
    // Space 0 is on every Space, so it needs no switch.
    if (const auto* now = window(number); now && now->space != 0 && now->space != currentSpace_)
        switchToSpace(now->space);
    // Comes last, so the activation is posted after the window has been raised and its focus
    // recorded.
    setActivePid(pid);
}

// --- observers ---------------------------------------------------------------------------------

void SimDesktop::notifyObservers(
    std::int32_t pid, const AXElement& registeredOn, const QString& notification, const AXElement& delivered)
{
    // An observer is called only for the exact pair of element and notification it registered, and
    // only for its own process.
    const QPair<quint64, QString> key { registeredOn.hash(), notification };
    for (const auto& [id, observer] : observers_) {
        if (observer.pid != pid || !observer.registrations.contains(key))
            continue;
        // Holds the observer's id rather than a reference, because the observer may be removed or
        // detached before the clock gets here; it is looked up and checked again at delivery.
        clock_.post([this, id = id, delivered, notification] {
            auto it = observers_.find(id);
            if (it == observers_.end() || !it->second.attached || !it->second.callback)
                return;
            // Called through a copy, so a callback may remove its own observer without destroying
            // the function that is running.
            auto callback = it->second.callback;
            callback(delivered, notification);
        });
    }
}

void SimDesktop::notifyWindowCreated(const SimWindow& window)
{
    notifyObservers(
        window.pid, accessibility_.applicationElement(window.pid), ax::WindowCreated, windowElement(window));
}

void SimDesktop::notifyFocusChanged(std::int32_t pid)
{
    const auto* app = application(pid);
    if (!app)
        return;
    const auto* w = window(app->focusedWindow);
    notifyObservers(pid, accessibility_.applicationElement(pid), ax::FocusedWindowChanged,
        w ? windowElement(*w) : accessibility_.applicationElement(pid));
}

// --- Spaces ------------------------------------------------------------------------------------

SimSpace& SimDesktop::addDesktopSpace(const QString& name)
{
    SimSpace s;
    s.id = nextSpaceId_++;
    s.uuid = QStringLiteral("DESKTOP-%1").arg(s.id);
    s.name = name;
    // Desktops come before the full-screen Spaces that follow them, as Mission Control orders them.
    auto at = std::find_if(spaces_.begin(), spaces_.end(), [](const SimSpace& x) { return x.type == 4; });
    // Inserting can move the other Spaces, so references returned earlier are not to be kept
    // across calls that add or remove one.
    auto& added = *spaces_.insert(at, s);
    if (currentSpace_ == 0) {
        currentSpace_ = added.id;
        lastDesktopSpace_ = added.id;
    }
    return added;
}

SimSpace* SimDesktop::space(std::uint64_t id)
{
    auto it = std::find_if(spaces_.begin(), spaces_.end(), [&](const auto& s) { return s.id == id; });
    return it == spaces_.end() ? nullptr : &*it;
}

void SimDesktop::switchToSpace(std::uint64_t id)
{
    auto* s = space(id);
    if (!s || currentSpace_ == id)
        return;
    currentSpace_ = id;
    // Only desktops are remembered, as this is where new windows open and where full-screen ones
    // return.
    if (s->type == 0)
        lastDesktopSpace_ = id;
    postWorkspaceSignal([](platform::Workspace& w) { Q_EMIT w.activeSpaceChanged(); });
}

void SimDesktop::stepSpace(bool forward)
{
    auto it
        = std::find_if(spaces_.begin(), spaces_.end(), [&](const auto& s) { return s.id == currentSpace_; });
    if (it == spaces_.end())
        return;
    const auto index = it - spaces_.begin();
    const auto target = index + (forward ? 1 : -1);
    // The ends do not wrap: stepping back from the first Space or forward from the last does
    // nothing.
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(spaces_.size()))
        return;
    const auto id = spaces_[static_cast<std::size_t>(target)].id;
    // The target is fixed when the step is made. With Spaces 1, 2, 3 and 1 current, two forward
    // steps within the delay both lead to 2, and the second switch changes nothing.
    clock_.singleShot(platform::seconds(spaceSwitchDelaySeconds), [this, id] { switchToSpace(id); });
}

void SimDesktop::pressShowDesktopKey()
{
    if (showsDesktopItself) {
        showingDesktop_ = !showingDesktop_;
        return;
    }
    std::vector<platform::ShowDesktopToggle::Window> windows;
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) { // bottom to top
        const auto* app = application(it->pid);
        if (!app || app->activationPolicy != platform::ActivationPolicy::Regular || it->layer != 0
            || it->sheetOf != 0 || (it->space != 0 && it->space != currentSpace_))
            continue;
        // A window of a hidden application counts as out of sight, just like a minimized one.
        windows.push_back({ it->number, it->minimized || app->hidden });
    }
    const auto press = showDesktop_.press(windows);
    for (const auto number : press.minimize)
        setMinimized(number, true);
    // Restoring also raises, so the order of this list decides which window ends up in front.
    for (const auto number : press.restore)
        setMinimized(number, false);
}

// --- Dock --------------------------------------------------------------------------------------

void SimDesktop::addDockItem(const SimDockItem& item)
{
    // Launched once and remembered by pid; if the Dock quits, dockPid_ returns to 0 and the next
    // item launches a new one.
    if (dockPid_ == 0) {
        SimApplication dock;
        dock.bundleIdentifier = QStringLiteral("com.apple.dock");
        dock.name = QStringLiteral("Dock");
        dock.activationPolicy = platform::ActivationPolicy::Prohibited;
        dockPid_ = addApplication(std::move(dock)).pid;
    }
    dock_.push_back(item);
}

void SimDesktop::setDockBadge(const QString& title, const QString& badge)
{
    // Every item with this title gets the badge; an unknown title changes nothing.
    for (auto& item : dock_)
        if (item.title == title)
            item.badge = badge;
}

} // namespace deze::sim
