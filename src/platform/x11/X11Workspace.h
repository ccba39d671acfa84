#pragma once

#include "platform/IconFiles.h"
#include "platform/Paths.h"
#include "platform/Scheduler.h"
#include "platform/Workspace.h"
#include "platform/linux/ApplicationRoles.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/MimeAppsDefaultHandlers.h"
#include "platform/linux/ProcessExitWatch.h"
#include "platform/x11/X11Clients.h"
#include "platform/x11/X11IconPictures.h"

#include <QImage>
#include <QPixmap>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace deze::x11 {

// Running applications on X11: the processes behind the managed clients (by _NET_WM_PID), named
// and identified through their desktop entries. Launch, termination, activation and Space changes
// come from the client list, the active window and the current desktop; hiding is ours (X11 has
// none). Screen sleep and session notifications are not sent.
class X11Workspace final : public platform::Workspace {
    Q_OBJECT
public:
    X11Workspace(X11Clients& clients, platform::Paths& paths, platform::Scheduler& scheduler,
        platform::IconFiles& iconFiles);
    ~X11Workspace() override;

    QList<platform::RunningApplication> runningApplications() override;
    std::optional<platform::RunningApplication> runningApplication(std::int32_t pid) override;
    using platform::Workspace::runningApplications;
    // Follows the client list and the clients' properties, so it stays while nothing changes.
    std::optional<std::uint64_t> applicationsRevision() const override { return revision_; }
    std::int32_t ownPid() const override { return clients_.ownPid(); }

    bool activate(std::int32_t pid, platform::ActivationOption options) override;
    bool hide(std::int32_t pid) override;
    bool unhide(std::int32_t pid) override;
    // A polite close of every window first; SIGTERM follows after the time-out when the process
    // is still the same one and still runs.
    bool terminate(std::int32_t pid) override;
    static constexpr double politeQuitSeconds = 5.0;
    bool forceTerminate(std::int32_t pid) override;

    // From the process's maps.
    std::optional<platform::ApplicationRuntimes> applicationRuntimes(
        const platform::RunningApplication& application) override;
    std::optional<QString> urlForApplication(const QString& bundleIdentifier) override;
    std::optional<QString> roleApplication(const QString& bundleIdentifier) override;
    bool knowsApplication(const QString& bundleIdentifier) override;
    QString applicationNameAt(const QString& bundlePath) override;
    std::optional<platform::OpenFailure> openFailureAt(const QString& bundlePath) override;
    void openApplication(const QString& bundlePath, const platform::OpenConfiguration& configuration,
        OpenCompletion done) override;
    bool openUrl(const QUrl& url) override;
    bool openFiles(const QStringList& paths, const QString& withApplication) override;

private:
    // The windows of one process, sorted: most have one or two, for which a hash set took about
    // 400 bytes.
    class WindowList {
    public:
        // Whether the list changed.
        bool insert(xcb_window_t window);
        bool remove(xcb_window_t window);
        bool contains(xcb_window_t window) const;
        bool isEmpty() const { return windows_.empty(); }
        xcb_window_t first() const { return windows_.front(); }
        const std::vector<xcb_window_t>& sorted() const { return windows_; }

    private:
        std::vector<xcb_window_t> windows_;
    };

    // What a window's desktop entry is matched by.
    struct MatchKeys {
        QString gtkApplicationId;
        QString wmClass;
        QString wmInstance;
    };

    struct App {
        std::int32_t pid = 0;
        QString bundleIdentifier;
        QString name;
        QString iconName;
        QIcon icon;
        QString iconFile; // the picture its icon was last read from
        bool iconLoaded = false;
        bool iconFromWindow = false; // the window's _NET_WM_ICON, no desktop entry's
        WindowList attentionWindows; // those that ask for attention
        QString executable;
        QString bundlePath;
        // Kept while the entries' first read is not in: the match is made again with all of them.
        std::optional<MatchKeys> matchedAhead;
        QDateTime launchDate;
        std::uint64_t order = 0;
        WindowList windows; // all clients of the process
        WindowList taskWindows;
        // While the process runs without windows: the one watch that tells when it ends.
        std::unique_ptr<native::ProcessExitWatch> exitWatch;
    };

    void addClient(xcb_window_t window, std::int32_t pid, bool announce);
    void removeClient(xcb_window_t window, std::int32_t pid);
    void announceLaunched(App& app);
    // Tells of the process as launched when its first task window came just now.
    void announceIfRegularNow(App& app, bool hadTaskWindows);
    // `ended`: the process is known to have ended (its exit watch said so).
    void checkEnded(std::int32_t pid, bool ended = false);
    // `atStart`: the window active when the workspace is made, told on the loop's first turn.
    void onActiveWindowChanged(quint32 current, bool atStart = false);
    void onAttentionChanged(xcb_window_t window, std::int32_t pid);
    void onIconChanged(xcb_window_t window, std::int32_t pid);
    void onIconFilesChanged(const QStringList& names);
    // Its bundle, name and icon name from the entry the keys match, else the class or process name.
    void matchEntry(App& app, const MatchKeys& keys);
    void onEntriesRead();
    // Waits for the rest of the entries' first read, if it runs, and matches again by them.
    void settleEntries();
    platform::RunningApplication snapshot(App& app);
    QPixmap windowIconPixmap(const QImage& image);
    QIcon fileIcon(const QString& file);
    // A picture given up on is in: the applications showing its file are told.
    void onPictureRead(const QString& file);
    void post(std::function<void()> emitter);

    X11Clients& clients_;
    platform::Scheduler& scheduler_;
    platform::IconFiles& iconFiles_;
    native::DesktopEntries entries_;
    native::MimeAppsDefaultHandlers defaultHandlers_;
    native::ApplicationRoles roles_;
    std::map<std::int32_t, App> apps_;
    std::map<qint64, QPixmap> windowIconPixmaps_; // by the window icon's image
    std::map<QString, QIcon> fileIcons_; // by the icon file's path, size and time
    X11IconPictures pictures_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t revision_ = 0;
    std::int32_t activePid_ = 0;
    bool matchedAhead_ = false; // an application's match waits for every entry
    bool rolesAskedAhead_ = false; // a role was not known before every entry was in
    std::uint32_t currentDesktop_ = 0;
};

} // namespace deze::x11
