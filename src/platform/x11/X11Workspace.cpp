#include "platform/x11/X11Workspace.h"

#include "platform/linux/DetachedProcess.h"
#include "platform/linux/ProcFs.h"
#include "platform/linux/ProcessMaps.h"
#include "platform/linux/ScreenSaverService.h"
#include "platform/x11/X11Log.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <csignal>

namespace deze::x11 {

using namespace platform;
using namespace std::chrono_literals;

X11Workspace::X11Workspace(X11Clients& clients, Paths& paths, Scheduler& scheduler, IconFiles& iconFiles)
    : clients_(clients),
      scheduler_(scheduler),
      iconFiles_(iconFiles),
      entries_(paths.applicationFolders()),
      defaultHandlers_(
          native::MimeAppsDefaultHandlers::standardListFiles(QProcessEnvironment::systemEnvironment()),
          entries_),
      roles_(entries_, defaultHandlers_),
      pictures_([this](const QString& file) { onPictureRead(file); })
{
    if (!clients_.isValid())
        return;
    connect(&clients_, &X11Clients::clientAdded, this,
        [this](quint32 window, qint32 pid) { addClient(window, pid, true); });
    connect(&clients_, &X11Clients::clientRemoved, this, &X11Workspace::removeClient);
    connect(&clients_, &X11Clients::activeWindowChanged, this,
        [this](quint32, quint32 current) { onActiveWindowChanged(current); });
    connect(&clients_, &X11Clients::currentDesktopChanged, this, [this] {
        const auto now = clients_.desktopState().current;
        if (now != std::exchange(currentDesktop_, now))
            post([this] { Q_EMIT activeSpaceChanged(); });
    });
    connect(&clients_, &X11Clients::stateChanged, this, [this](quint32 window, qint32 pid) {
        // A window can become a task window (or stop being one) after it was mapped.
        auto it = apps_.find(pid);
        if (it == apps_.end())
            return;
        ++revision_;
        const bool hadTaskWindows = !it->second.taskWindows.isEmpty();
        const auto info = clients_.read(window);
        if (info && clients_.isTaskWindow(*info))
            it->second.taskWindows.insert(window);
        else
            it->second.taskWindows.remove(window);
        announceIfRegularNow(it->second, hadTaskWindows);
    });
    connect(&clients_, &X11Clients::attentionChanged, this, &X11Workspace::onAttentionChanged);
    connect(&clients_, &X11Clients::iconChanged, this, &X11Workspace::onIconChanged);
    connect(&iconFiles_, &IconFiles::filesChanged, this, &X11Workspace::onIconFilesChanged);
    // Every entry is read aside while the program is built; the windows open meanwhile are
    // matched by their entries' file names, and again once every entry is in. Whoever asks for
    // the applications (any snapshot) waits for the rest of the read: by then it has had the
    // build to run.
    entries_.readAside([this] {
        onEntriesRead();
        if (std::exchange(rolesAskedAhead_, false))
            post([this] { Q_EMIT roleApplicationsKnown(); });
    });

    const auto desktop = clients_.desktopState();
    currentDesktop_ = desktop.current;
    if (auto all = clients_.readAll()) {
        for (const auto& c : *all)
            addClient(c.window, c.pid, false);
    }
    // The system's order is launch order.
    std::vector<App*> byStart;
    for (auto& [pid, app] : apps_)
        byStart.push_back(&app);
    std::stable_sort(
        byStart.begin(), byStart.end(), [](App* a, App* b) { return a->launchDate < b->launchDate; });
    for (auto* app : byStart)
        app->order = nextOrder_++;
    onActiveWindowChanged(desktop.active, true);
}

X11Workspace::~X11Workspace() = default;

void X11Workspace::post(std::function<void()> emitter)
{
    scheduler_.post(std::move(emitter));
}

bool X11Workspace::WindowList::insert(xcb_window_t window)
{
    const auto at = std::lower_bound(windows_.begin(), windows_.end(), window);
    if (at != windows_.end() && *at == window)
        return false;
    windows_.insert(at, window);
    return true;
}

bool X11Workspace::WindowList::remove(xcb_window_t window)
{
    const auto at = std::lower_bound(windows_.begin(), windows_.end(), window);
    if (at == windows_.end() || *at != window)
        return false;
    windows_.erase(at);
    // A process that had many windows keeps no room for them.
    if (windows_.empty())
        windows_.shrink_to_fit();
    return true;
}

bool X11Workspace::WindowList::contains(xcb_window_t window) const
{
    return std::binary_search(windows_.begin(), windows_.end(), window);
}

void X11Workspace::addClient(xcb_window_t window, std::int32_t pid, bool announce)
{
    if (pid == 0)
        return;
    const auto info = clients_.read(window);
    if (!info)
        return;
    ++revision_;
    auto [it, isNew] = apps_.try_emplace(pid);
    App& app = it->second;
    if (isNew) {
        app.pid = pid;
        app.executable = native::procfs::executable(pid);
        app.launchDate = native::procfs::startTime(pid);
        app.order = nextOrder_++;
        // A process launched while the program runs is told whole.
        if (announce)
            settleEntries();
        matchEntry(app, { info->gtkApplicationId, info->wmClass, info->wmInstance });
    }
    const bool hadTaskWindows = !app.taskWindows.isEmpty();
    app.windows.insert(window);
    app.exitWatch.reset();
    if (clients_.isTaskWindow(*info))
        app.taskWindows.insert(window);
    if (info->requestsAttention())
        app.attentionWindows.insert(window);
    if (isNew && announce)
        announceLaunched(app);
    else if (announce)
        announceIfRegularNow(app, hadTaskWindows);
}

void X11Workspace::announceLaunched(App& app)
{
    const auto snap = snapshot(app);
    post([this, snap] { Q_EMIT applicationLaunched(snap); });
}

void X11Workspace::announceIfRegularNow(App& app, bool hadTaskWindows)
{
    // A process whose windows were all kept off the taskbar (a splash, a tool window) was told
    // as an accessory; its first task window makes it a regular application, and that is told as
    // the launch it now is, as the other platform tells of a background process come forward.
    if (!hadTaskWindows && !app.taskWindows.isEmpty() && app.pid != clients_.ownPid())
        announceLaunched(app);
}

void X11Workspace::matchEntry(App& app, const MatchKeys& keys)
{
    const auto* entry = entries_.match(keys.gtkApplicationId, keys.wmClass, keys.wmInstance, app.executable);
    app.bundleIdentifier = entry ? entry->id : QString();
    app.bundlePath = entry ? entry->path : QString();
    app.name = entry ? entry->name : QString();
    app.iconName = entry ? entry->icon : QString();
    if (app.name.isEmpty())
        app.name = !keys.wmClass.isEmpty() ? keys.wmClass : native::procfs::name(app.pid);
    if (entries_.readingFirst()) {
        app.matchedAhead = keys;
        matchedAhead_ = true;
    } else
        app.matchedAhead.reset();
}

void X11Workspace::settleEntries()
{
    // Whichever question took the entries (the roles' ask for every one), those matched before
    // are matched again before anyone is answered.
    entries_.waitForFirstRead();
    if (matchedAhead_)
        onEntriesRead();
}

void X11Workspace::onEntriesRead()
{
    if (!std::exchange(matchedAhead_, false))
        return;
    for (auto& [pid, app] : apps_) {
        if (!app.matchedAhead)
            continue;
        const MatchKeys keys = *std::exchange(app.matchedAhead, std::nullopt);
        const QString path = app.bundlePath;
        const QString name = app.name;
        const QString iconName = app.iconName;
        matchEntry(app, keys);
        // Nobody was shown the match before (every snapshot waits for the entries), so nobody
        // is told of the new one.
        if (app.bundlePath != path || app.name != name || app.iconName != iconName)
            app.iconLoaded = false;
    }
}

void X11Workspace::removeClient(xcb_window_t window, std::int32_t pid)
{
    auto it = apps_.find(pid);
    if (it == apps_.end())
        return;
    ++revision_;
    it->second.windows.remove(window);
    it->second.taskWindows.remove(window);
    if (it->second.attentionWindows.remove(window) && !it->second.windows.isEmpty()) {
        const auto snap = snapshot(it->second);
        post([this, snap] { Q_EMIT applicationAttentionChanged(snap); });
    }
    if (it->second.windows.isEmpty())
        checkEnded(pid);
}

void X11Workspace::checkEnded(std::int32_t pid, bool ended)
{
    auto it = apps_.find(pid);
    if (it == apps_.end() || !it->second.windows.isEmpty())
        return;
    // A process that has exited but is not collected yet has ended all the same: watching it
    // cost a descriptor and a turn for each of many windows closing together.
    if (!ended && !isProcessless(pid) && native::procfs::exists(pid) && !native::procfs::hasExited(pid)) {
        // One watch however often the process comes to have no windows; its next window ends it.
        if (!it->second.exitWatch)
            it->second.exitWatch = std::make_unique<native::ProcessExitWatch>(
                pid, scheduler_, [this, pid] { checkEnded(pid, true); });
        return;
    }
    auto snap = snapshot(it->second);
    snap.isTerminated = true;
    snap.isActive = false;
    apps_.erase(it);
    ++revision_;
    clients_.setHidden(pid, false);
    if (activePid_ == pid)
        activePid_ = 0;
    post([this, snap] { Q_EMIT applicationTerminated(snap); });
}

void X11Workspace::onActiveWindowChanged(quint32 current, bool atStart)
{
    std::int32_t owner = 0;
    for (const auto& [pid, app] : apps_)
        if (app.windows.contains(current))
            owner = pid;
    if (owner == activePid_)
        return;
    activePid_ = owner;
    ++revision_;
    if (atStart) {
        // Snapped when told, so the entries' first read runs on while the program is built.
        post([this, owner] {
            if (auto it = apps_.find(owner); it != apps_.end()) {
                const auto snap = snapshot(it->second);
                Q_EMIT applicationActivated(snap);
            }
        });
        return;
    }
    if (auto it = apps_.find(owner); it != apps_.end()) {
        const auto snap = snapshot(it->second);
        post([this, snap] { Q_EMIT applicationActivated(snap); });
    }
}

void X11Workspace::onAttentionChanged(xcb_window_t window, std::int32_t pid)
{
    auto it = apps_.find(pid);
    if (it == apps_.end() || !it->second.windows.contains(window))
        return;
    App& app = it->second;
    const auto info = clients_.read(window);
    const bool asks = info && info->requestsAttention();
    // Each window's request is its own: every change of the set is told, not only the first.
    if (!(asks ? app.attentionWindows.insert(window) : app.attentionWindows.remove(window)))
        return;
    ++revision_;
    const auto snap = snapshot(app);
    post([this, snap] { Q_EMIT applicationAttentionChanged(snap); });
}

void X11Workspace::onIconChanged(xcb_window_t window, std::int32_t pid)
{
    auto it = apps_.find(pid);
    if (it == apps_.end() || !it->second.windows.contains(window))
        return;
    App& app = it->second;
    // A desktop entry's icon stays whatever the windows show; one taken from a window is read again.
    if (app.iconLoaded && !app.iconFromWindow && !app.icon.isNull())
        return;
    app.iconLoaded = false;
    ++revision_;
    const auto snap = snapshot(app);
    post([this, snap] { Q_EMIT applicationIconChanged(snap); });
}

void X11Workspace::onIconFilesChanged(const QStringList& names)
{
    // An icon installed or removed while the application runs: its named icon is read again.
    for (auto& [pid, app] : apps_) {
        if (app.iconName.isEmpty() || !names.contains(app.iconName.trimmed()))
            continue;
        app.iconLoaded = false;
        ++revision_;
        const auto snap = snapshot(app);
        post([this, snap] { Q_EMIT applicationIconChanged(snap); });
    }
}

RunningApplication X11Workspace::snapshot(App& app)
{
    settleEntries();
    if (!app.iconLoaded) {
        app.iconLoaded = true;
        app.icon = {};
        app.iconFromWindow = false;
        // Drawn larger than any bar shows it; a scalable icon is drawn at whatever size is asked.
        const auto file = app.iconName.isEmpty() ? std::nullopt : iconFiles_.iconFile(app.iconName, 256);
        app.iconFile = file.value_or(QString());
        if (file)
            app.icon = fileIcon(*file);
        if (app.icon.isNull() && !app.windows.isEmpty()) {
            const QImage image = clients_.icon(app.windows.first());
            if (!image.isNull()) {
                app.icon = QIcon(windowIconPixmap(image));
                app.iconFromWindow = true;
            }
        }
    }
    RunningApplication r;
    r.pid = app.pid;
    r.bundleIdentifier = app.bundleIdentifier;
    r.localizedName = app.name;
    r.icon = app.icon;
    r.activationPolicy = app.pid == clients_.ownPid() || app.taskWindows.isEmpty()
        ? ActivationPolicy::Accessory
        : ActivationPolicy::Regular;
    r.isActive = app.pid == activePid_;
    r.isHidden = clients_.isHidden(app.pid);
    r.launchDate = app.launchDate;
    r.executablePath = app.executable;
    r.bundlePath = app.bundlePath;
    r.requestsAttention = !app.attentionWindows.isEmpty();
    r.attentionWindows = { app.attentionWindows.sorted().cbegin(), app.attentionWindows.sorted().cend() };
    return r;
}

QIcon X11Workspace::fileIcon(const QString& file)
{
    // Processes of one program share the icon read from its file: a new one parses no SVG again.
    // A file rewritten in place has another size or time, and is read anew.
    std::erase_if(fileIcons_, [](const auto& kept) { return kept.second.isDetached(); });
    const QFileInfo info(file);
    const QString key = file + u'\n' + QString::number(info.size()) + u'\n'
        + QString::number(info.lastModified().toMSecsSinceEpoch());
    if (const auto kept = fileIcons_.find(key); kept != fileIcons_.end())
        return kept->second;
    auto picture = pictures_.picture(file);
    if (!picture)
        return {};
    return fileIcons_[key] = X11IconPictures::iconOf(file, std::move(*picture));
}

void X11Workspace::onPictureRead(const QString& file)
{
    for (auto& [pid, app] : apps_) {
        if (app.iconFile != file)
            continue;
        app.iconLoaded = false;
        ++revision_;
        const auto snap = snapshot(app);
        post([this, snap] { Q_EMIT applicationIconChanged(snap); });
    }
}

QPixmap X11Workspace::windowIconPixmap(const QImage& image)
{
    // Programs showing one window icon share its one picture, until none shows it.
    std::erase_if(windowIconPixmaps_, [](const auto& kept) { return kept.second.isDetached(); });
    QPixmap& pixmap = windowIconPixmaps_[image.cacheKey()];
    if (pixmap.isNull())
        pixmap = QPixmap::fromImage(image);
    return pixmap;
}

QList<RunningApplication> X11Workspace::runningApplications()
{
    std::vector<App*> ordered;
    std::vector<std::int32_t> ended;
    for (auto& [pid, app] : apps_) {
        if (app.windows.isEmpty() && !native::procfs::exists(pid))
            ended.push_back(pid);
        else
            ordered.push_back(&app);
    }
    for (auto pid : ended)
        checkEnded(pid);
    std::sort(ordered.begin(), ordered.end(), [](App* a, App* b) { return a->order < b->order; });
    QList<RunningApplication> list;
    for (auto* app : ordered)
        list.append(snapshot(*app));
    return list;
}

std::optional<RunningApplication> X11Workspace::runningApplication(std::int32_t pid)
{
    auto it = apps_.find(pid);
    if (it == apps_.end())
        return std::nullopt;
    return snapshot(it->second);
}

bool X11Workspace::activate(std::int32_t pid, ActivationOption options)
{
    if (!apps_.contains(pid))
        return false;
    if (clients_.isHidden(pid))
        unhide(pid);
    const auto windows = clients_.taskWindowsOf(pid);
    if (windows.empty())
        return false;
    const auto& connection = clients_.connection();
    const auto minimized
        = [&](const ClientInfo& c) { return c.iconic || c.hasState(connection.atom(Atom::StateHidden)); };
    const auto last = clients_.lastFocused(pid);
    const ClientInfo* target = nullptr;
    for (const auto& w : windows)
        if (w.window == last && !minimized(w))
            target = &w;
    for (const auto& w : windows)
        if (!target && !minimized(w))
            target = &w;
    if (!target)
        target = &windows.front();
    // All windows means those beside the target: the others would each pull their own desktop
    // forward.
    const auto besideTarget = [&](const ClientInfo& c) {
        return !c.desktop || !target->desktop || *c.desktop == *target->desktop || *c.desktop == 0xFFFFFFFF;
    };
    if (options == ActivationOption::AllWindows)
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (&*it != target && !minimized(*it) && besideTarget(*it))
                clients_.activate(it->window);
    clients_.activate(target->window);
    return true;
}

bool X11Workspace::hide(std::int32_t pid)
{
    auto it = apps_.find(pid);
    if (it == apps_.end() || clients_.isHidden(pid))
        return it != apps_.end();
    if (!clients_.hideApplication(pid))
        return false;
    ++revision_;
    const auto snap = snapshot(it->second);
    post([this, snap] { Q_EMIT applicationHidden(snap); });
    return true;
}

bool X11Workspace::unhide(std::int32_t pid)
{
    auto it = apps_.find(pid);
    if (it == apps_.end())
        return false;
    if (!clients_.isHidden(pid))
        return true;
    clients_.unhideApplication(pid);
    ++revision_;
    const auto snap = snapshot(it->second);
    post([this, snap] { Q_EMIT applicationUnhidden(snap); });
    return true;
}

bool X11Workspace::terminate(std::int32_t pid)
{
    // A client without a process is asked to close its window; there is nothing to signal.
    if (isProcessless(pid)) {
        const auto windows = apps_.contains(pid) ? clients_.taskWindowsOf(pid) : std::vector<ClientInfo> {};
        for (const auto& window : windows)
            clients_.close(window.window);
        return !windows.empty();
    }
    // Only running applications of this user, never ourselves.
    if (!apps_.contains(pid) || pid == clients_.ownPid() || !native::procfs::ownedByCurrentUser(pid))
        return false;
    const auto windows = clients_.taskWindowsOf(pid);
    if (windows.empty())
        return ::kill(pid, SIGTERM) == 0;
    for (const auto& window : windows)
        clients_.close(window.window);
    // The same process only: its id may be taken by another one by then.
    const auto started = native::procfs::startTime(pid);
    scheduler_.singleShot(platform::seconds(politeQuitSeconds), [pid, started] {
        if (native::procfs::exists(pid) && native::procfs::startTime(pid) == started
            && native::procfs::ownedByCurrentUser(pid))
            ::kill(pid, SIGTERM);
    });
    return true;
}

bool X11Workspace::forceTerminate(std::int32_t pid)
{
    if (!apps_.contains(pid) || pid == clients_.ownPid() || !native::procfs::ownedByCurrentUser(pid))
        return false;
    return ::kill(pid, SIGKILL) == 0;
}

std::optional<ApplicationRuntimes> X11Workspace::applicationRuntimes(const RunningApplication& application)
{
    if (application.isTerminated)
        return std::nullopt;
    return native::ProcessMaps::read(application.pid);
}

std::optional<QString> X11Workspace::urlForApplication(const QString& bundleIdentifier)
{
    if (const auto* entry = entries_.byId(bundleIdentifier))
        return entry->path;
    if (const auto id = roleApplication(bundleIdentifier))
        if (const auto* entry = entries_.byId(*id))
            return entry->path;
    return std::nullopt;
}

std::optional<QString> X11Workspace::roleApplication(const QString& bundleIdentifier)
{
    if (bundleIdentifier.isEmpty() || entries_.byId(bundleIdentifier))
        return std::nullopt;
    return roles_.desktopId(bundleIdentifier);
}

bool X11Workspace::knowsApplication(const QString& bundleIdentifier)
{
    if (!entries_.readingFirst() || bundleIdentifier.isEmpty() || entries_.byId(bundleIdentifier))
        return true;
    if (roles_.answerNow(bundleIdentifier).known)
        return true;
    rolesAskedAhead_ = true;
    return false;
}

QString X11Workspace::applicationNameAt(const QString& bundlePath)
{
    const QString id = QFileInfo(bundlePath).completeBaseName();
    if (const auto* entry = entries_.byId(id); entry && entry->path == bundlePath && !entry->name.isEmpty())
        return entry->name;
    if (const auto entry = native::DesktopEntries::parse(bundlePath, id); entry && !entry->name.isEmpty())
        return entry->name;
    return Workspace::applicationNameAt(bundlePath);
}

namespace {

// Why an entry's start would fail, as far as a look tells before starting it: no command, its own
// program missing or not runnable, no terminal for one that asks for it. What only the start can
// tell (a program the system cannot run) it tells itself.
std::optional<OpenFailure> failureBeforeStart(const QString& bundlePath, const QString& name,
    const native::DesktopEntry& entry, const QStringList& command)
{
    if (command.isEmpty())
        return OpenFailure { bundlePath, name, {}, OpenError::NoCommand };
    // A terminal would only flash its own error for a program that is not there.
    const QString own = native::DesktopEntries::commandLine(entry.exec, {}).value(0);
    if (native::DetachedProcess::findProgram(own).isEmpty()) {
        const bool there = own.contains(u'/') && QFileInfo::exists(own);
        return OpenFailure { bundlePath, name, own,
            there ? OpenError::ProgramNotExecutable : OpenError::ProgramNotFound };
    }
    if (entry.terminal && native::DetachedProcess::findProgram(command.first()).isEmpty())
        return OpenFailure { bundlePath, name, command.first(), OpenError::TerminalNotFound };
    return std::nullopt;
}

} // namespace

std::optional<OpenFailure> X11Workspace::openFailureAt(const QString& bundlePath)
{
    const QFileInfo info(bundlePath);
    if (info.suffix() != QStringLiteral("desktop"))
        return std::nullopt;
    const QString id = info.completeBaseName();
    const auto entry = native::DesktopEntries::parse(bundlePath, id);
    if (!entry)
        return std::nullopt;
    return failureBeforeStart(bundlePath, entry->name.isEmpty() ? id : entry->name, *entry,
        native::DesktopEntries::launchCommand(*entry, {}));
}

void X11Workspace::openApplication(
    const QString& bundlePath, const OpenConfiguration& configuration, OpenCompletion done)
{
    auto finish = [this, done = std::move(done)](std::optional<std::int32_t> pid) mutable {
        if (done)
            post([done = std::move(done), pid] { done(pid); });
    };
    const auto fail = [&](OpenFailure failure) {
        qCWarning(lcX11).noquote() << "not opened:" << failure.bundlePath << describe(failure);
        post([this, failure] { Q_EMIT applicationOpenFailed(failure); });
        finish(std::nullopt);
    };
    QString id = QFileInfo(bundlePath).completeBaseName();
    const auto entry = native::DesktopEntries::parse(bundlePath, id);
    if (!entry) {
        fail({ .bundlePath = bundlePath, .name = id, .error = OpenError::ApplicationNotFound });
        return;
    }
    const QString name = entry->name.isEmpty() ? id : entry->name;
    if (!configuration.createsNewApplicationInstance) {
        for (const auto& [pid, app] : apps_)
            if (app.bundlePath == bundlePath) {
                if (configuration.activates)
                    activate(pid, ActivationOption::None);
                finish(pid);
                return;
            }
    }
    QStringList command = native::DesktopEntries::launchCommand(*entry, configuration.arguments);
    if (auto failure = failureBeforeStart(bundlePath, name, *entry, command)) {
        fail(std::move(*failure));
        return;
    }
    const QString program = command.takeFirst();
    const auto started = native::DetachedProcess::start(program, command);
    if (!started) {
        const int error = started.error().error;
        OpenError reason = OpenError::StartFailed;
        if (error == ENOENT)
            reason = entry->terminal ? OpenError::TerminalNotFound : OpenError::ProgramNotFound;
        else if (error == EACCES || error == ENOEXEC)
            reason = OpenError::ProgramNotExecutable;
        fail({ .bundlePath = bundlePath, .name = name, .program = program, .error = reason });
        return;
    }
    finish(*started);
}

bool X11Workspace::openUrl(const QUrl& url)
{
    // The other platform's screen saver application: the session's screen saver, else the
    // server's own.
    if (url == QUrl::fromLocalFile(QStringLiteral("/System/Library/CoreServices/ScreenSaverEngine.app"))) {
        if (native::ScreenSaverService::activate())
            return true;
        if (!clients_.isValid())
            return false;
        xcb_force_screen_saver(clients_.connection().xcb(), XCB_SCREEN_SAVER_ACTIVE);
        clients_.connection().flush();
        return true;
    }
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool X11Workspace::openFiles(const QStringList& paths, const QString& withApplication)
{
    if (!withApplication.isEmpty()) {
        openApplication(withApplication, OpenConfiguration { .arguments = paths }, {});
        return true;
    }
    bool ok = !paths.isEmpty();
    for (const auto& path : paths)
        ok &= QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return ok;
}

} // namespace deze::x11
