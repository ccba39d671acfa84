#include "e2e/X11Desktop.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

using namespace deze;
using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The copy built beside the plain binary, laid out as an installed one.
QString builtBundle()
{
    return QDir::cleanPath(QFileInfo(QStringLiteral(DEZE_BINARY)).absolutePath() + u"/../Deze.app"_s);
}

QString installedBundle()
{
    return QDir::homePath() + u"/Applications/Deze.app"_s;
}

// Both copies write into one log: the installed one inherits the installer's output. Each line
// starts with the process id of the copy that wrote it.
class LoggedCopy {
public:
    LoggedCopy(const QString& bundle, const QString& log) : log_(log)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_LOGGING_RULES"_s,
            u"deze.shell.debug=true;deze.install.debug=true;deze.taskbar.debug=true"_s);
        env.insert(u"QT_MESSAGE_PATTERN"_s, u"%{pid} %{if-category}%{category}: %{endif}%{message}"_s);
        process_.setProcessEnvironment(env);
        process_.start(
            u"sh"_s, { u"-c"_s, u"exec \"$0\" >>\"$1\" 2>&1"_s, bundle + u"/Contents/MacOS/deze"_s, log });
        process_.waitForStarted(10000);
    }
    ~LoggedCopy()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    QProcess& process() { return process_; }
    QString log() const
    {
        QFile file(log_);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The lines the copy of process `pid` wrote.
    QString logOf(qint64 pid) const
    {
        const QString mark = QString::number(pid) + u' ';
        QString lines;
        for (const QString& line : log().split(u'\n'))
            if (line.startsWith(mark))
                lines += line + u'\n';
        return lines;
    }
    // Where the control noted as `name` was last painted, once it was after `since` of the log.
    QRect waitForControl(
        const QString& name, std::chrono::milliseconds limit = 30s, qsizetype since = 0) const
    {
        QRect found;
        waitUntil(
            [&] {
                found = paintedButtons(log().mid(since)).value(u'[' + name + u']');
                return !found.isEmpty();
            },
            limit);
        return found;
    }
    bool click(const QString& name, qsizetype since = 0) const
    {
        const QRect at = waitForControl(name, 30s, since);
        if (at.isEmpty())
            return false;
        clickAt(at.center(), 1);
        return true;
    }

private:
    QString log_;
    QProcess process_;
};

// The taskbar of a copy running from the installed bundle.
std::optional<X11Window> installedTaskbar()
{
    for (const X11Window& window : clientWindows()) {
        if (window.title != u"Deze"_s || window.pid < 1)
            continue;
        const QString exe = QFileInfo(u"/proc/"_s + QString::number(window.pid) + u"/exe"_s).symLinkTarget();
        if (exe.startsWith(installedBundle() + u'/'))
            return window;
    }
    return std::nullopt;
}

// Whether a process runs from the installed bundle.
bool installedCopyRuns()
{
    for (const QString& pid : QDir(u"/proc"_s).entryList({ u"[0-9]*"_s }, QDir::Dirs))
        if (QFileInfo(u"/proc/"_s + pid + u"/exe"_s).symLinkTarget().startsWith(installedBundle() + u'/'))
            return true;
    return false;
}

QString autostartEntries()
{
    QString all;
    QDirIterator it(
        qEnvironmentVariable("XDG_CONFIG_HOME") + u"/autostart"_s, { u"*.desktop"_s }, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(file.readAll());
    }
    return all;
}

// An enabled login entry of the program's own naming the copy built beside the binary; its text.
QByteArray writeLoginEntryForBuiltBundle()
{
    const QString autostart = qEnvironmentVariable("XDG_CONFIG_HOME") + u"/autostart"_s;
    QDir().mkpath(autostart);
    QFile login(autostart + u"/com.dezesoftware.deze.desktop"_s);
    if (!login.open(QIODevice::WriteOnly))
        return {};
    const QByteArray entry = "[Desktop Entry]\nType=Application\nName=Deze\nExec=\""
        + (builtBundle() + u"/Contents/MacOS/deze"_s).toUtf8()
        + "\"\nX-GNOME-Autostart-enabled=true\nX-Deze-Login-Item=true\n";
    login.write(entry);
    return entry;
}

// The copy in ~/Applications, recorded as the installed one of `build`.
bool installRecordedCopy(const QString& build)
{
    const QString installed = installedBundle();
    if (!QDir().mkpath(QFileInfo(installed).path())
        || QProcess::execute(u"cp"_s, { u"-a"_s, u"--"_s, builtBundle(), installed }) != 0)
        return false;
    return writeSettings({ { u"installedDezeBuild"_s, u"<string>"_s + build + u"</string>"_s },
        { u"installedDezeBundlePath"_s, u"<string>"_s + installed + u"</string>"_s },
        { u"autoHideEnabled"_s, u"<false/>"_s } });
}

TEST(Installer, InstallsIntoApplicationsHandsOverAndTheInstalledCopyTakesOver)
{
    ASSERT_TRUE(QFileInfo(builtBundle() + u"/Contents/MacOS/deze"_s).isExecutable())
        << builtBundle().toStdString();
    const QString logFile = QDir::homePath() + u"/installer.log"_s;
    LoggedCopy installer(builtBundle(), logFile);

    ASSERT_FALSE(installer.waitForControl(u"alertButton:Install to Applications"_s).isEmpty())
        << installer.log().toStdString();
    pause(500ms);
    screenshot(u"installer-offer"_s);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(installer.click(u"alertButton:Install to Applications"_s));

    // The installer ends once the installed copy is confirmed to run.
    ASSERT_TRUE(endsWithin(installer.process(), 40s)) << installer.log().toStdString();
    EXPECT_EQ(installer.process().exitCode(), 0);
    EXPECT_TRUE(QFileInfo(installedBundle() + u"/Contents/MacOS/deze"_s).isExecutable());
    EXPECT_TRUE(QDir(QDir::homePath() + u"/Applications"_s)
                    .entryList({ u"*partial*"_s, u"*old*"_s }, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());

    // The installed copy went on only after the installer had gone: its options window.
    ASSERT_TRUE(installer.click(u"installation:checkForUpdatesNow"_s)) << installer.log().toStdString();
    pause(500ms);
    screenshot(u"installation-options-window"_s);
    ASSERT_TRUE(installer.click(u"installation:continue"_s));
    // Fresh Install without a preset: the page opens on "Bottom Glass".
    ASSERT_FALSE(installer.waitForControl(u"alertButton:Continue →"_s).isEmpty())
        << installer.log().toStdString();
    pause(1s);
    screenshot(u"installation-preset-page"_s);
    const qsizetype beforeLogin = installer.log().size();
    ASSERT_TRUE(installer.click(u"alertButton:Continue →"_s));

    // Once set up: "Open Deze at Login?".
    ASSERT_FALSE(installer.waitForControl(u"alertButton:Enable"_s, 40s, beforeLogin).isEmpty())
        << installer.log().toStdString();
    ASSERT_TRUE(waitUntil([] { return installedTaskbar().has_value(); }, 30s));
    const qint64 installedPid = installedTaskbar()->pid;
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    std::printf("from \"Install to Applications\" to the installed copy's taskbar: %.1f s\n", seconds);
    pause(500ms);
    screenshot(u"installation-open-at-login"_s);
    ASSERT_TRUE(installer.click(u"alertButton:Enable"_s, beforeLogin));
    ASSERT_TRUE(waitUntil([] { return autostartEntries().contains(installedBundle()); }, 15s))
        << autostartEntries().toStdString();

    // "Enable Deze Features" shows once.
    const QString features = u"Enable Deze Features"_s;
    if (waitUntil([&] { return windowTitled(features).has_value(); }, 20s)) {
        pause(1s);
        screenshot(u"installation-enable-features"_s);
        const auto window = windowTitled(features);
        tool(u"xdotool"_s, { u"windowactivate"_s, u"--sync"_s, QString::number(window->id) });
        tool(u"xdotool"_s, { u"key"_s, u"--clearmodifiers"_s, u"Return"_s });
        EXPECT_TRUE(waitUntil([&] { return !windowTitled(features).has_value(); }, 10s));
    } else {
        ADD_FAILURE() << "no \"Enable Deze Features\" window";
    }
    pause(2s);
    screenshot(u"installation-installed-taskbar"_s);
    const auto gone = [](qint64 pid) { return !QFileInfo::exists(u"/proc/"_s + QString::number(pid)); };
    ASSERT_FALSE(gone(installedPid)) << installer.log().toStdString();
    ::kill(static_cast<pid_t>(installedPid), SIGTERM);
    ASSERT_TRUE(waitUntil([&] { return gone(installedPid); }, 15s));

    // A second start of the installed copy asks nothing.
    {
        LoggedCopy again(installedBundle(), QDir::homePath() + u"/again.log"_s);
        ASSERT_TRUE(waitUntil([&] { return again.log().contains(u"running on xcb"_s); }, 30s))
            << again.log().toStdString();
        pause(3s);
        screenshot(u"installation-second-start"_s);
        EXPECT_EQ(again.process().state(), QProcess::Running);
        EXPECT_FALSE(windowTitled(u"Deze Installation"_s).has_value());
        EXPECT_FALSE(windowTitled(features).has_value());
        EXPECT_FALSE(again.log().contains(u"alertButton:"_s)) << again.log().toStdString();
    }

    // The plain binary starts as before: no offer.
    DezeProcess plain;
    ASSERT_TRUE(plain.waitForOutput("running on xcb", 20s)) << plain.output().toStdString();
    pause(2s);
    EXPECT_FALSE(windowTitled(u"Deze Installation"_s).has_value());
    EXPECT_FALSE(plain.output().contains("Install to Applications"));
}

// A copy already installed in ~/Applications and recorded so: its start asks nothing, writes the
// desktop entry naming it and leaves the login entry as it was (only an upgrade re-points it); a
// second start finds it running and OK replaces it; a restart from the start button asks nothing
// more than its own question.
TEST(Installer, ARecordedInstalledCopyStartsAtOnceAndASecondStartReplacesIt)
{
    const QString installed = installedBundle();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).path()));
    ASSERT_EQ(QProcess::execute(u"cp"_s, { u"-a"_s, u"--"_s, builtBundle(), installed }), 0);
    QFile info(installed + u"/Contents/Info.plist"_s);
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    const QString plist = QString::fromUtf8(info.readAll());
    const auto versionAt = plist.indexOf(u"<key>CFBundleVersion</key>"_s);
    ASSERT_GE(versionAt, 0);
    const auto open = plist.indexOf(u"<string>"_s, versionAt) + 8;
    const QString build = plist.mid(open, plist.indexOf(u"</string>"_s, open) - open);
    ASSERT_TRUE(writeSettings({ { u"installedDezeBuild"_s, u"<string>"_s + build + u"</string>"_s },
        { u"installedDezeBundlePath"_s, u"<string>"_s + installed + u"</string>"_s },
        { u"autoHideEnabled"_s, u"<false/>"_s } }));
    const QByteArray loginEntry = writeLoginEntryForBuiltBundle();
    ASSERT_FALSE(loginEntry.isEmpty());

    LoggedCopy first(installed, QDir::homePath() + u"/first.log"_s);
    ASSERT_TRUE(waitUntil([] { return installedTaskbar().has_value(); }, 30s)) << first.log().toStdString();
    EXPECT_FALSE(windowTitled(u"Deze Installation"_s).has_value());
    EXPECT_FALSE(first.log().contains(u"alertButton:"_s)) << first.log().toStdString();
    QString entry;
    const auto entryNamesCopy = [&] {
        QDirIterator it(
            qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s, { u"*.desktop"_s }, QDir::Files);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(installed)) {
                entry = file.fileName();
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(waitUntil(entryNamesCopy, 10s));
    // A valid entry, which the desktop takes as the opener of packages.
    int valid = -1;
    tool(u"desktop-file-validate"_s, { entry }, &valid);
    EXPECT_EQ(valid, 0) << entry.toStdString();
    EXPECT_EQ(tool(u"xdg-mime"_s, { u"query"_s, u"default"_s, u"application/x-qpak"_s }).trimmed(),
        QFileInfo(entry).fileName());
    const qint64 firstPid = installedTaskbar()->pid;
    EXPECT_EQ(autostartEntries().toUtf8(), loginEntry) << "a plain start re-points nothing";

    LoggedCopy second(installed, QDir::homePath() + u"/second.log"_s);
    ASSERT_FALSE(second.waitForControl(u"alertButton:OK"_s).isEmpty()) << second.log().toStdString();
    pause(500ms);
    screenshot(u"installed-copy-already-running"_s);
    ASSERT_TRUE(second.click(u"alertButton:OK"_s));
    EXPECT_TRUE(waitUntil([&] { return !QFileInfo::exists(u"/proc/"_s + QString::number(firstPid)); }, 15s));
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto taskbar = installedTaskbar();
            return taskbar && taskbar->pid != firstPid;
        },
        30s))
        << second.log().toStdString();
    EXPECT_EQ(second.process().state(), QProcess::Running);

    // "Restart Deze" of the start button: its question, then the new copy starts without the
    // "already running" alert.
    const qint64 secondPid = installedTaskbar()->pid;
    const QRect start = second.waitForControl(u"startButtonControl"_s);
    ASSERT_FALSE(start.isEmpty()) << second.log().toStdString();
    const qsizetype beforeMenu = second.log().size();
    const QString menu = clickOpening(secondPid, start.center(), 3);
    ASSERT_FALSE(menu.isEmpty()) << "no start button menu";
    // From the menu's end: "Quit Deze", then "Restart Deze".
    keysToWindow(menu, { u"Up"_s, u"Up"_s, u"Return"_s });
    ASSERT_FALSE(second.waitForControl(u"alertButton:OK"_s, 20s, beforeMenu).isEmpty())
        << second.log().toStdString();
    pause(500ms);
    screenshot(u"installed-copy-restart-question"_s);
    ASSERT_TRUE(second.click(u"alertButton:OK"_s, beforeMenu));
    ASSERT_TRUE(endsWithin(second.process(), 30s)) << second.log().toStdString();
    std::optional<X11Window> third;
    ASSERT_TRUE(waitUntil(
        [&] {
            third = installedTaskbar();
            return third && third->pid != secondPid;
        },
        30s))
        << second.log().toStdString();
    // The restarted copy writes into the same log, from before the copy that started it has ended:
    // its taskbar up, and no alert on the way.
    EXPECT_TRUE(waitUntil([&] { return second.logOf(third->pid).contains(u"[startButtonControl]"_s); }, 30s))
        << second.log().toStdString();
    pause(2s); // an alert would come before the bar settles; give it the chance to show
    screenshot(u"installed-copy-restarted"_s);
    EXPECT_FALSE(second.logOf(third->pid).contains(u"alertButton:"_s))
        << second.logOf(third->pid).toStdString();
    EXPECT_FALSE(second.logOf(third->pid).contains(u"another instance is running"_s));
    const auto gone = [](qint64 pid) { return !QFileInfo::exists(u"/proc/"_s + QString::number(pid)); };
    ::kill(static_cast<pid_t>(third->pid), SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return gone(third->pid); }, 15s));
}

// The installed copy's options window: its Quit asks first, and its method menu's "Uninstall"
// opens the checklist, whose Cancel ends the program with nothing removed.
TEST(Installer, TheOptionsWindowAsksBeforeItQuitsAndItsUninstallMethodOpensTheChecklist)
{
    ASSERT_TRUE(QFileInfo(builtBundle() + u"/Contents/MacOS/deze"_s).isExecutable())
        << builtBundle().toStdString();
    LoggedCopy installer(builtBundle(), QDir::homePath() + u"/installer.log"_s);
    ASSERT_TRUE(installer.click(u"alertButton:Install to Applications"_s)) << installer.log().toStdString();
    ASSERT_TRUE(endsWithin(installer.process(), 40s)) << installer.log().toStdString();
    ASSERT_FALSE(installer.waitForControl(u"installation:installMethod"_s).isEmpty())
        << installer.log().toStdString();

    ASSERT_TRUE(installer.click(u"installation:quit"_s));
    ASSERT_FALSE(installer.waitForControl(u"alertButton:Just Quit & Close"_s).isEmpty())
        << installer.log().toStdString();
    pause(500ms); // the alert comes in under a short animation
    screenshot(u"installer-quit-prompt-desktop"_s);
    ASSERT_TRUE(installer.click(u"alertButton:Cancel"_s));

    // Fresh Install is selected and In-Place Upgrade greyed: the keyboard steps over it.
    ASSERT_TRUE(installer.click(u"installation:installMethod"_s));
    pause(600ms); // the menu takes the keyboard once it is mapped
    screenshot(u"install-method-menu-open-desktop"_s);
    tool(u"xdotool"_s, { u"key"_s, u"Down"_s, u"Down"_s, u"Return"_s });
    pause(300ms);
    screenshot(u"install-method-uninstall-chosen"_s);
    // No update check on the way: the desktop has no network.
    ASSERT_TRUE(installer.click(u"installation:checkForUpdatesNow"_s));
    const qsizetype beforeContinue = installer.log().size();
    ASSERT_TRUE(installer.click(u"installation:continue"_s));
    ASSERT_FALSE(installer.waitForControl(u"alertButton:Uninstall Selected"_s, 30s, beforeContinue).isEmpty())
        << installer.log().toStdString();
    pause(500ms);
    screenshot(u"installer-uninstall-checklist"_s);
    ASSERT_TRUE(installer.click(u"alertButton:Cancel"_s, beforeContinue));
    // Nothing is left to show: the installed copy ends, and stays installed.
    EXPECT_TRUE(waitUntil([] { return !installedCopyRuns(); }, 20s)) << installer.log().toStdString();
    EXPECT_TRUE(QFileInfo(installedBundle() + u"/Contents/MacOS/deze"_s).isExecutable());
}

// Beside the installed copy, ~/Applications holds a link to a bundle elsewhere, a folder of the
// user's own under a copy's name and one real older copy: the options window lists the copy alone.
TEST(Installer, TheOldCopiesListHoldsOnlyRealCopies)
{
    const QString applications = QFileInfo(installedBundle()).path();
    const QString elsewhere = QDir::homePath() + u"/Elsewhere/Deze.app"_s;
    ASSERT_TRUE(QDir().mkpath(applications) && QDir().mkpath(QFileInfo(elsewhere).path()));
    ASSERT_EQ(QProcess::execute(u"cp"_s, { u"-a"_s, u"--"_s, builtBundle(), elsewhere }), 0);
    ASSERT_EQ(
        QProcess::execute(u"cp"_s, { u"-a"_s, u"--"_s, builtBundle(), applications + u"/Deze Old.app"_s }),
        0);
    ASSERT_TRUE(QFile::link(elsewhere, applications + u"/Deze Linked.app"_s));
    const QString notes = applications + u"/deze-notes.app"_s;
    ASSERT_TRUE(QDir().mkpath(notes));
    QFile mine(notes + u"/notes.txt"_s);
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly) && mine.write("mine") == 4);
    mine.close();

    LoggedCopy installer(builtBundle(), QDir::homePath() + u"/installer.log"_s);
    ASSERT_TRUE(installer.click(u"alertButton:Install to Applications"_s)) << installer.log().toStdString();
    ASSERT_TRUE(endsWithin(installer.process(), 40s)) << installer.log().toStdString();
    ASSERT_FALSE(installer.waitForControl(u"installation:installMethod"_s).isEmpty())
        << installer.log().toStdString();
    pause(500ms);
    screenshot(u"installer-old-copies"_s);
    EXPECT_TRUE(installer.log().contains(u"previous copies: Deze Old.app\n"_s))
        << installer.log().toStdString();

    ASSERT_TRUE(installer.click(u"installation:quit"_s));
    ASSERT_TRUE(installer.click(u"alertButton:Just Quit & Close"_s)) << installer.log().toStdString();
    EXPECT_TRUE(waitUntil([] { return !installedCopyRuns(); }, 20s)) << installer.log().toStdString();
    EXPECT_TRUE(QFileInfo::exists(notes + u"/notes.txt"_s));
    EXPECT_TRUE(QFileInfo(applications + u"/Deze Linked.app"_s).isSymLink());
}

// An in-place upgrade (the recorded build is an older one) that began with the login item on
// re-points the item at the upgraded copy.
TEST(Installer, AnInPlaceUpgradeWithTheLoginItemOnRePointsItAtTheUpgradedCopy)
{
    ASSERT_TRUE(installRecordedCopy(u"0"_s));
    ASSERT_FALSE(writeLoginEntryForBuiltBundle().isEmpty());
    LoggedCopy upgraded(installedBundle(), QDir::homePath() + u"/upgrade.log"_s);
    ASSERT_FALSE(upgraded.waitForControl(u"installation:continue"_s).isEmpty())
        << upgraded.log().toStdString();
    pause(500ms);
    screenshot(u"installation-in-place-upgrade"_s);
    ASSERT_TRUE(upgraded.click(u"installation:checkForUpdatesNow"_s));
    ASSERT_TRUE(upgraded.click(u"installation:continue"_s));
    ASSERT_TRUE(
        waitUntil([&] { return upgraded.log().contains(u"installation decision: In-Place Upgrade"_s); }, 20s))
        << upgraded.log().toStdString();
    const QString exec = installedBundle() + u"/Contents/MacOS/deze"_s;
    EXPECT_TRUE(waitUntil([&] { return autostartEntries().contains(exec); }, 40s))
        << autostartEntries().toStdString() << upgraded.log().toStdString();
    EXPECT_FALSE(autostartEntries().contains(builtBundle() + u'/'));
    screenshot(u"installation-in-place-upgraded"_s);
}

} // namespace
