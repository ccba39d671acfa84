#pragma once

#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

namespace deze::platform {

enum class ActivationPolicy { Regular, Accessory, Prohibited };

// A snapshot of one running application.
struct RunningApplication {
    // The process. An application whose process the system cannot name (on X11 a remote client
    // without _NET_WM_PID) is one window alone, keyed by a negative number of that window's own:
    // no process calls reach it.
    std::int32_t pid = 0;
    QString bundleIdentifier; // empty when it has none
    QString localizedName;
    QIcon icon;
    ActivationPolicy activationPolicy = ActivationPolicy::Regular;
    bool isActive = false;
    bool isHidden = false;
    bool isTerminated = false;
    QDateTime launchDate; // invalid when unknown
    QString executablePath;
    QString bundlePath; // the application's bundle (on Linux its desktop entry); empty when none
    // It asks for the user's attention: one of its windows does, or (the other platform's Dock
    // bounce) the application as a whole.
    bool requestsAttention = false;
    // The windows that ask for it, by window number, in ascending order (on X11 the urgency hint
    // of WM_HINTS or _NET_WM_STATE_DEMANDS_ATTENTION): the request is the window's, not that of
    // every window of the application.
    QList<std::uint32_t> attentionWindows;
};

// What an application's code is built on, as far as the naming of its windows cares: the web
// runtimes that embed Chromium (Electron, the Chromium Embedded Framework), a browser built on
// Chromium's own runtime, the Java virtual machine, Qt.
struct ApplicationRuntimes {
    bool electron = false;
    bool chromiumEmbedded = false;
    bool chromiumBrowser = false; // Chromium's runtime outside Electron and the embedded framework
    bool java = false;
    bool qt = false;

    friend bool operator==(const ApplicationRuntimes&, const ApplicationRuntimes&) = default;
};

enum class ActivationOption : std::uint32_t { None = 0, AllWindows = 1 };

struct OpenConfiguration {
    bool activates = true;
    bool createsNewApplicationInstance = false;
    QStringList arguments;
};

// Why an application could not be opened.
enum class OpenError {
    ApplicationNotFound, // nothing at the path is an application
    NoCommand, // its entry names no program to run
    ProgramNotFound,
    ProgramNotExecutable,
    TerminalNotFound, // it runs in a terminal, and the desktop has none
    StartFailed,
};

struct OpenFailure {
    QString bundlePath;
    QString name; // the application's, or its file's when it has none
    QString program; // the program that could not be started; empty when there was none
    OpenError error = OpenError::StartFailed;
};

// One sentence on the failure for the user, naming the program.
QString describe(const OpenFailure& failure);

// Running applications and what the system does with them. Actions answer whether the request
// was made; their effect shows later in the notifications. Notifications arrive on the main thread
// on a later turn of the event loop.
class Workspace : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // In the system's order (launch order).
    virtual QList<RunningApplication> runningApplications() = 0;
    virtual std::optional<RunningApplication> runningApplication(std::int32_t pid) = 0;
    // A number that changes whenever an application starts or ends, or one's name, bundle,
    // attention, activation, hiding or icon changes: a reader that keeps what it derived from
    // runningApplications() need not read it again while this stays. Nothing when the backend
    // does not tell; the list must then be read each time.
    virtual std::optional<std::uint64_t> applicationsRevision() const { return std::nullopt; }
    // Those of the application with the identifier, or of the one that plays its role here.
    QList<RunningApplication> runningApplications(const QString& bundleIdentifier);
    std::optional<RunningApplication> frontmostApplication();
    virtual std::int32_t ownPid() const = 0;

    virtual bool activate(std::int32_t pid, ActivationOption options) = 0;
    virtual bool hide(std::int32_t pid) = 0;
    virtual bool unhide(std::int32_t pid) = 0;
    // Asks politely; forceTerminate does not ask. Only the user's own processes.
    virtual bool terminate(std::int32_t pid) = 0;
    virtual bool forceTerminate(std::int32_t pid) = 0;

    // What a running application is built on: on Linux what its process has mapped, on the other
    // platform the frameworks its bundle carries. Nothing when it cannot be looked at (it quit,
    // its process is not readable, it has no bundle).
    virtual std::optional<ApplicationRuntimes> applicationRuntimes(const RunningApplication& application) = 0;

    // Where an application is installed (its bundle path), when it is.
    virtual std::optional<QString> urlForApplication(const QString& bundleIdentifier) = 0;
    // The bundle identifier of the application at a bundle path (on Linux the desktop-file id of
    // an entry); nothing when the path holds no application or it has no identifier.
    virtual std::optional<QString> bundleIdentifierAt(const QString& bundlePath);
    // The name the application at a bundle path goes by (on Linux its desktop entry's Name);
    // the file's own name when it tells none.
    virtual QString applicationNameAt(const QString& bundlePath);
    // Stored settings name the other platform's applications ("com.apple.Safari"): the identifier
    // of the installed application that plays such a one's role here. Nothing for an identifier
    // an application has itself, or whose role no application plays.
    virtual std::optional<QString> roleApplication(const QString& bundleIdentifier);
    // Whether urlForApplication and roleApplication answer for the identifier without waiting:
    // not while the installed applications are still being read at start and the one that plays
    // its role is chosen among all of them. roleApplicationsKnown follows once they are in.
    virtual bool knowsApplication(const QString& bundleIdentifier)
    {
        Q_UNUSED(bundleIdentifier);
        return true;
    }
    // Why the application at a bundle path would not start, when a look at it tells (its program
    // is not installed); nothing when it looks able to, or the path holds no application.
    virtual std::optional<OpenFailure> openFailureAt(const QString& bundlePath)
    {
        Q_UNUSED(bundlePath);
        return std::nullopt;
    }
    // Starts an application from its bundle path; `done` gets the new process (nothing on
    // failure) on the main thread.
    using OpenCompletion = std::function<void(std::optional<std::int32_t> pid)>;
    virtual void openApplication(
        const QString& bundlePath, const OpenConfiguration& configuration, OpenCompletion done = {})
        = 0;
    void launchApplication(
        const QString& bundleIdentifier, const OpenConfiguration& configuration, OpenCompletion done = {});
    virtual bool openUrl(const QUrl& url) = 0;
    // Opens files with their default application, or with the application at `withApplication`.
    virtual bool openFiles(const QStringList& paths, const QString& withApplication = {}) = 0;

Q_SIGNALS:
    // An open of openApplication (whoever asked for it) could not be carried out. The system tells
    // the user of it, as the other platform's open does with its own alert.
    void applicationOpenFailed(const deze::platform::OpenFailure& failure);
    void applicationLaunched(const deze::platform::RunningApplication& application);
    // The snapshot of the application as it was; isTerminated set.
    void applicationTerminated(const deze::platform::RunningApplication& application);
    void applicationActivated(const deze::platform::RunningApplication& application);
    void applicationHidden(const deze::platform::RunningApplication& application);
    void applicationUnhidden(const deze::platform::RunningApplication& application);
    // requestsAttention or attentionWindows changed.
    void applicationAttentionChanged(const deze::platform::RunningApplication& application);
    // The icon the application shows changed (on X11 a new _NET_WM_ICON of the window it came
    // from); the snapshot carries the new one.
    void applicationIconChanged(const deze::platform::RunningApplication& application);
    void activeSpaceChanged();
    // The installed applications read at start are in: an identifier knowsApplication said was
    // not known is now. Told once, and only when one was asked about meanwhile.
    void roleApplicationsKnown();
    void screensDidSleep();
    void screensDidWake();
    void sessionDidBecomeActive();
    void sessionDidResignActive();
    void screenSaverStarted();
    void screenSaverStopped();
};

} // namespace deze::platform

Q_DECLARE_METATYPE(deze::platform::RunningApplication)
