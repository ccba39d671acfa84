/*
 * Drives and observes an X session for the end-to-end tests. The window and pointer helpers run
 * command-line tools through tool() and parse their text, so they read the state afresh at each
 * call and hold no connection to the X server. waitUntil is the base of the waiting helpers and
 * keeps Qt events flowing meanwhile. DezeProcess runs the program under test and gathers its
 * output, from which paintedButtons reads where things were drawn; those places can then be passed
 * to the click helpers.
 */
#include "e2e/X11Desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <csignal>

namespace deze::e2e {

// Blocks for at most ten seconds and gives back what was printed, possibly nothing; the parsers
// below turn empty text into empty results. Error output is discarded. exitCode may be null, and
// gets -1 when the program crashed.
QString tool(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    process.waitForFinished(10000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

namespace {
// "_NET_WM_STATE(ATOM) = A, B" gives A and B. A property that is not set is printed without an
// equals sign and gives an empty list.
QStringList atomsOf(const QString& xpropLine)
{
    const int eq = xpropLine.indexOf(u'=');
    if (eq < 0)
        return {};
    QStringList atoms;
    for (const auto& part : xpropLine.mid(eq + 1).split(u',', Qt::SkipEmptyParts))
        atoms.append(part.trimmed());
    return atoms;
}
} // namespace

// Runs xprop once for the list and once more per window, so the result is not one snapshot: a
// window that closes in between is returned with its id but no title.
std::vector<X11Window> clientWindows()
{
    std::vector<X11Window> windows;
    const QString list
        = tool(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST") });
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(list); it.hasNext();) {
        X11Window w;
        w.id = it.next().captured(0).toUInt(nullptr, 16);
        const QString props = tool(QStringLiteral("xprop"),
            { QStringLiteral("-id"), QString::number(w.id), QStringLiteral("_NET_WM_PID"),
                QStringLiteral("_NET_WM_NAME"), QStringLiteral("WM_NAME"),
                QStringLiteral("_NET_WM_WINDOW_TYPE"), QStringLiteral("_NET_WM_STATE") });
        // The "(" in the name tests matches only a property that is set, so WM_NAME fills in when
        // _NET_WM_NAME is absent. section(u'=', 1) keeps all after the first equals sign, so the
        // title "a=b" stays whole, while double quotes are removed throughout. An absent pid reads
        // as 0.
        for (const auto& line : props.split(u'\n')) {
            if (line.startsWith(QStringLiteral("_NET_WM_PID")))
                w.pid = line.section(u'=', 1).trimmed().toLongLong();
            else if (line.startsWith(QStringLiteral("_NET_WM_NAME("))
                || (w.title.isEmpty() && line.startsWith(QStringLiteral("WM_NAME("))))
                w.title = line.section(u'=', 1).trimmed().remove(u'"');
            else if (line.startsWith(QStringLiteral("_NET_WM_WINDOW_TYPE")))
                w.types = atomsOf(line);
            else if (line.startsWith(QStringLiteral("_NET_WM_STATE")))
                w.states = atomsOf(line);
        }
        windows.push_back(w);
    }
    return windows;
}

// Needs the exact title; of several equal ones, the first in the client list is returned.
std::optional<X11Window> windowTitled(const QString& title)
{
    for (const auto& w : clientWindows())
        if (w.title == title)
            return w;
    return std::nullopt;
}

// Window ids from the bottom of the stack to the top.
QList<quint32> stackingOrder()
{
    QList<quint32> order;
    const QString list
        = tool(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING") });
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(list); it.hasNext();)
        order.append(it.next().captured(0).toUInt(nullptr, 16));
    return order;
}

bool stackedAbove(const QString& above, const QString& below)
{
    const auto top = windowTitled(above);
    const auto bottom = windowTitled(below);
    if (!top || !bottom)
        return false;
    const QList<quint32> order = stackingOrder();
    // indexOf gives -1 for an absent window. With order {5, 9}, 9 is above 5 as 1 > 0; if the
    // lower window were absent, 1 > -1 would hold too, so the second test rules that out.
    return order.indexOf(top->id) > order.indexOf(bottom->id) && order.indexOf(bottom->id) >= 0;
}

// The condition is tested before the clock, so it runs at least once even with a zero limit. The
// limit is not checked while the condition runs, so a slow one can overrun it.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limit.count())
            return false;
        // Lets timers, sockets and process signals of the test's own Qt objects be handled while
        // it waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

void pause(std::chrono::milliseconds time)
{
    waitUntil([] { return false; }, time);
}

bool endsWithin(QProcess& process, std::chrono::milliseconds limit)
{
    // waitForFinished returns false for a process that has already ended, so the state is asked
    // first.
    return process.state() == QProcess::NotRunning
        || process.waitForFinished(static_cast<int>(limit.count()));
}

int countPixels(const QImage& shot, const QRect& rect, const std::function<bool(QColor)>& test)
{
    int n = 0;
    // Clipping keeps pixelColor inside the image; a rectangle wholly outside leaves an empty one
    // and a count of 0.
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += test(shot.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// Returns the path whether or not the picture could be written.
QString screenshot(const QString& name)
{
    const QString folder = QStringLiteral(DEZE_ARTIFACTS);
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name + QStringLiteral(".png");
    tool(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), path });
    return path;
}

QString activeWindowName()
{
    return tool(
        QStringLiteral("xdotool"), { QStringLiteral("getactivewindow"), QStringLiteral("getwindowname") })
        .trimmed();
}

void movePointerTo(QPoint point)
{
    tool(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()) });
}

void dragFromTo(QPoint from, QPoint to)
{
    using namespace std::chrono_literals;
    // The pointer must rest on the source before the button goes down, or the press would land
    // elsewhere.
    movePointerTo(from);
    pause(100ms);
    tool(QStringLiteral("xdotool"), { QStringLiteral("mousedown"), QStringLiteral("1") });
    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        pause(60ms);
        // Multiplying before dividing makes the last step land exactly on the target: from (0,0)
        // to (80,40) the steps are (10,5), (20,10) and so on up to (80,40).
        movePointerTo(from + (to - from) * i / steps);
    }
    pause(300ms);
    // One more pixel of movement sends a motion event after the rest, just before the button is
    // released.
    movePointerTo(QPoint(to.x(), to.y() + 1));
    pause(200ms);
    tool(QStringLiteral("xdotool"), { QStringLiteral("mouseup"), QStringLiteral("1") });
}

void clickAt(QPoint point, int button)
{
    tool(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
            QStringLiteral("click"), QString::number(button) });
}

// A window that cannot be found counts as hidden too.
bool windowHidden(const QString& title)
{
    const auto w = windowTitled(title);
    return !w || w->states.contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
}

QRect windowGeometry(const QString& id)
{
    const QString geometry = tool(
        QStringLiteral("xdotool"), { QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id });
    // Lines such as X=10, Y=20, WIDTH=300 and HEIGHT=200 become QRect(10, 20, 300, 200). Fields
    // not printed read as 0, so an unknown window gives an empty rectangle.
    static const QRegularExpression field(QStringLiteral("(X|Y|WIDTH|HEIGHT)=(-?\\d+)"));
    QMap<QString, int> g;
    for (auto it = field.globalMatch(geometry); it.hasNext();) {
        const auto m = it.next();
        g[m.captured(1)] = m.captured(2).toInt();
    }
    return { g.value(QStringLiteral("X")), g.value(QStringLiteral("Y")), g.value(QStringLiteral("WIDTH")),
        g.value(QStringLiteral("HEIGHT")) };
}

QPoint middleOfWindow(const QString& title)
{
    // xdotool takes the name as a regular expression: the anchors keep "beta" from matching "beta
    // renamed", and special characters in a title act as a pattern. Only the first match is used.
    const QString id = tool(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--name"), u'^' + title + u'$' })
                           .trimmed()
                           .section(u'\n', 0, 0);
    return windowGeometry(id).center();
}

bool publishXtermBadge(qlonglong count)
{
    int exitCode = -1;
    tool(QStringLiteral("gdbus"),
        { QStringLiteral("emit"), QStringLiteral("--session"), QStringLiteral("--object-path"),
            QStringLiteral("/com/canonical/unity/launcherentry/23"), QStringLiteral("--signal"),
            QStringLiteral("com.canonical.Unity.LauncherEntry.Update"),
            QStringLiteral("'application://debian-xterm.desktop'"),
            QStringLiteral("{'count': <int64 %1>, 'count-visible': <true>}").arg(count) },
        &exitCode);
    // Success means that the signal was sent, not that a program took it up.
    return exitCode == 0;
}

QMap<QString, QRect> paintedButtons(const QString& log)
{
    static const QRegularExpression line(
        QStringLiteral("painted (\\d+) (-?\\d+),(-?\\d+),(\\d+),(\\d+) ([^\\n]*)"));
    QMap<QString, QRect> found;
    auto it = line.globalMatch(log);
    while (it.hasNext()) {
        const auto m = it.next();
        // insert replaces an earlier entry, so each name keeps the place where it was last
        // painted. "painted 7 -4,10,40,30 [cpu]" gives "[cpu]" at QRect(-4, 10, 40, 30); the first
        // number is not used.
        found.insert(m.captured(6),
            QRect(
                m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt()));
    }
    return found;
}

QStringList shownWindowsOf(qint64 pid)
{
    return tool(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
            QString::number(pid) })
        .split(u'\n', Qt::SkipEmptyParts);
}

void keysToWindow(const QString& window, const QStringList& keys)
{
    tool(QStringLiteral("xdotool"),
        QStringList { QStringLiteral("key"), QStringLiteral("--window"), window, QStringLiteral("--delay"),
            QStringLiteral("40") }
            + keys);
}

void typeToWindow(const QString& window, const QString& text)
{
    tool(QStringLiteral("xdotool"),
        { QStringLiteral("type"), QStringLiteral("--window"), window, QStringLiteral("--delay"),
            QStringLiteral("40"), text });
}

QString clickOpening(qint64 pid, QPoint at, int button)
{
    // Taken before the click, as the new window is recognised by not being in this list.
    const QStringList before = shownWindowsOf(pid);
    clickAt(at, button);
    QString opened;
    waitUntil(
        [&] {
            for (const QString& window : shownWindowsOf(pid))
                if (!before.contains(window))
                    opened = window;
            // If several windows appear at once, the last one listed wins; after ten seconds
            // without one the result is empty.
            return !opened.isEmpty();
        },
        std::chrono::seconds(10));
    return opened;
}

// downs is the number of Down presses before Return: 2 sends Down, Down, Return, and 0 just
// Return. True means that the menu opened and the keys were sent, not that an entry took effect.
bool pickFromMenu(qint64 pid, QPoint at, int downs)
{
    const QString menu = clickOpening(pid, at, 3);
    if (menu.isEmpty())
        return false;
    QStringList keys;
    for (int i = 0; i < downs; ++i)
        keys.append(QStringLiteral("Down"));
    keys.append(QStringLiteral("Return"));
    keysToWindow(menu, keys);
    return true;
}

// Replaces the whole file, so a second call drops the entries of the first. The entries go in as
// raw XML and must already be well formed.
bool writeSettingsEntries(const QByteArray& entries)
{
    // The session's fresh home; the file is the user defaults of the program's bundle identifier.
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/deze");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/com.dezesoftware.deze.plist"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>)"
        + entries + "</dict></plist>\n";
    return file.write(text) == text.size();
}

bool writeSettings(const QList<std::pair<QString, QString>>& values)
{
    QString entries;
    for (const auto& [key, value] : values)
        entries += QStringLiteral("<key>%1</key>%2").arg(key, value);
    return writeSettingsEntries(entries.toUtf8());
}

bool keepTaskbarShown(const QByteArray& extraKeys)
{
    return writeSettingsEntries("<key>autoHideEnabled</key><false/>" + extraKeys);
}

DezeProcess::DezeProcess(QStringList arguments, QStringList environment)
{
    // Qt writes its log to standard error by default, so merging puts log lines and normal output
    // into one buffer.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    if (!environment.isEmpty()) {
        // Starts from the inherited environment, as a set holding just the new entries would lose
        // DISPLAY and the rest. Only the first equals sign splits:
        // "QT_LOGGING_RULES=deze.taskbar.debug=true" sets the value "deze.taskbar.debug=true".
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : environment)
            env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        process_.setProcessEnvironment(env);
    }
    // readAll empties the channel, so this handler and the readers below can both append without
    // storing a byte twice.
    QObject::connect(&process_, &QProcess::readyRead, [this] { output_ += process_.readAll(); });
    process_.start(QStringLiteral(DEZE_BINARY), arguments);
    process_.waitForStarted(10000);
}

// A test that stops early would otherwise leave the program running for the next one.
DezeProcess::~DezeProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// Searches all the output since the start, so text printed before the call satisfies it at once.
bool DezeProcess::waitForOutput(const QByteArray& text, std::chrono::milliseconds limit)
{
    return waitUntil(
        [&] {
            process_.waitForReadyRead(10);
            output_ += process_.readAll();
            return output_.contains(text);
        },
        limit);
}

QByteArray DezeProcess::readOutput()
{
    process_.waitForReadyRead(10);
    output_ += process_.readAll();
    return output_;
}

// Sends no signal, only waits. An empty result stands for either a timeout or a crash.
std::optional<int> DezeProcess::waitForExit(std::chrono::milliseconds limit)
{
    if (!waitUntil(
            [this] { return process_.state() == QProcess::NotRunning || process_.waitForFinished(10); },
            limit))
        return std::nullopt;
    // Picks up what was written between the last read and the exit.
    output_ += process_.readAll();
    if (process_.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return process_.exitCode();
}

std::optional<int> DezeProcess::terminate(std::chrono::milliseconds limit)
{
    // Once the program has ended and been reaped its pid reads 0, and kill(0) would signal this
    // test's whole process group, ctest with it. Until it is reaped the pid is still its own.
    if (process_.state() != QProcess::NotRunning) {
        if (const qint64 pid = process_.processId(); pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        if (!process_.waitForFinished(static_cast<int>(limit.count())))
            return std::nullopt;
    }
    output_ += process_.readAll();
    // A program killed by the signal itself counts as a crash, so a returned code shows that it
    // handled SIGTERM and exited on its own, or had ended normally before.
    if (process_.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return process_.exitCode();
}

} // namespace deze::e2e
