#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace deze::e2e {

// Reads the X desktop the test runs in through the standard command-line tools, so checks never
// share code with the program under test.
struct X11Window {
    quint32 id = 0;
    QString title;
    qint64 pid = -1;
    QStringList types; // _NET_WM_WINDOW_TYPE atoms
    QStringList states; // _NET_WM_STATE atoms
};

QString tool(const QString& program, const QStringList& arguments, int* exitCode = nullptr);
std::vector<X11Window> clientWindows();
std::optional<X11Window> windowTitled(const QString& title);
// The managed windows from the bottom to the top, as the window manager stacks them.
QList<quint32> stackingOrder();
// Whether the window titled `above` lies above the one titled `below`; false if either is missing.
bool stackedAbove(const QString& above, const QString& below);
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);
// Lets `time` pass, the program and the desktop running meanwhile.
void pause(std::chrono::milliseconds time);
// The process has ended or ends within `limit`. Unlike QProcess::waitForFinished, true also when
// the end was already seen while the test waited for something else.
bool endsWithin(QProcess& process, std::chrono::milliseconds limit);
// Saves a screenshot of the whole screen under the artifacts folder; returns its path.
QString screenshot(const QString& name);
// How many pixels of `shot` within `rect` pass `test`.
int countPixels(const QImage& shot, const QRect& rect, const std::function<bool(QColor)>& test);
// The active window's title, through xdotool.
QString activeWindowName();
// Moves the pointer to a screen point and clicks there with a button (1 left, 3 right).
void clickAt(QPoint point, int button);
// Moves the pointer to a screen point without clicking.
void movePointerTo(QPoint point);
// A drag with the left button as a hand makes it: press, a few moves, a rest over the target,
// release.
void dragFromTo(QPoint from, QPoint to);
// The window is gone or minimized.
bool windowHidden(const QString& title);
// The middle of the first window titled exactly `title`, through xdotool.
QPoint middleOfWindow(const QString& title);
// Where the window of this id lies on the screen, through xdotool; empty when it is gone.
QRect windowGeometry(const QString& id);

// Writes the program's settings file with auto-hide off, before the program starts: for tests
// that drive the taskbar's buttons and need the bar to stay where it is.
// `extraKeys`: more entries of the settings' dictionary, as plist text. False when the file could
// not be written whole.
bool keepTaskbarShown(const QByteArray& extraKeys = {});

// Writes the program's settings file before it starts: the dictionary's entries as plist text,
// or keys with their plist values. False when the file could not be written whole.
bool writeSettingsEntries(const QByteArray& entries);
bool writeSettings(const QList<std::pair<QString, QString>>& values);

// Sends, through gdbus, the LauncherEntry signal a badge-publishing application sends: here a
// count of `count` for the session's xterms. False when the signal could not be sent.
bool publishXtermBadge(qlonglong count);

// The task buttons a debug log of the taskbar ("painted …" lines) names, by title, each at the
// screen rectangle of its newest painting.
QMap<QString, QRect> paintedButtons(const QString& log);

// The shown windows of the program of `pid`, menus included, by id.
QStringList shownWindowsOf(qint64 pid);
// Clicks at `at` with `button` and waits for the program of `pid` to show a new window there (a
// menu, a pop-up list); its id, or nothing when none came.
QString clickOpening(qint64 pid, QPoint at, int button);
// Sends the keys to the window itself. A key typed at the desktop goes to a menu only once the
// menu has grabbed the keyboard, which a loaded machine does late; sent to the menu's window, the
// keys reach it as soon as it is shown.
void keysToWindow(const QString& window, const QStringList& keys);
// Types the text into the window itself, as keysToWindow sends keys.
void typeToWindow(const QString& window, const QString& text);

// Opens the context menu of what the program of `pid` shows at `at` and picks the entry `downs`
// enabled entries down from its top; false when no menu came.
bool pickFromMenu(qint64 pid, QPoint at, int downs);

// The program under test, started on the test's display.
class DezeProcess {
public:
    // `environment`: extra "NAME=value" entries for the program.
    explicit DezeProcess(QStringList arguments = {}, QStringList environment = {});
    ~DezeProcess();

    bool waitForOutput(const QByteArray& text, std::chrono::milliseconds limit);
    qint64 pid() const { return process_.processId(); }
    bool isRunning() const { return process_.state() == QProcess::Running; }
    // SIGTERM, then waits; the exit code, or nothing when it did not end in time. A program that
    // has already ended gets no signal and answers its exit code.
    std::optional<int> terminate(std::chrono::milliseconds limit);
    // Waits for the program to end by itself; the exit code, or nothing when it did not in time.
    std::optional<int> waitForExit(std::chrono::milliseconds limit);
    QByteArray output() const { return output_; }
    // What the program wrote so far, read now.
    QByteArray readOutput();

private:
    QProcess process_;
    QByteArray output_;
};

} // namespace deze::e2e
