#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A bottom taskbar that stays, and one saved command (its JSON record); the seeds come on top.
void writeSettings(const QString& command)
{
    ASSERT_TRUE(writeSettingsEntries("<key>autoHideEnabled</key><false/><key>taskbarLocation</key>"
                                     "<string>bottomL</string><key>startMenuSavedCommands</key><data>"
        + (u"["_s + command + u"]"_s).toUtf8().toBase64() + "</data>"));
}

QString savedCommand(const QString& type, const QString& value, const QString& extra = {})
{
    return uR"({"id":"5A1F0C4E-9B43-4D0B-8E43-0D2F3A9C7B11","name":"Saved","type":")"_s + type
        + uR"(","value":")"_s + value + u'"' + extra + u'}';
}

std::optional<QRect> windowOf(qint64 pid, const QString& name)
{
    const QStringList ids
        = tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid) })
              .split(u'\n', Qt::SkipEmptyParts);
    static const QRegularExpression x(uR"(Absolute upper-left X:\s+(-?\d+))"_s),
        y(uR"(Absolute upper-left Y:\s+(-?\d+))"_s), w(uR"(Width:\s+(\d+))"_s), h(uR"(Height:\s+(\d+))"_s);
    for (const QString& id : ids) {
        const QString info = tool(u"xwininfo"_s, { u"-id"_s, id });
        if (info.contains(u" \""_s + name + u"\""_s))
            return QRect(x.match(info).captured(1).toInt(), y.match(info).captured(1).toInt(),
                w.match(info).captured(1).toInt(), h.match(info).captured(1).toInt());
    }
    return std::nullopt;
}

} // namespace

// Opens the Start Menu's Custom Commands popup in the running program and clicks its first row,
// the saved command (the seeded manage entry stands last).
bool runFirstSavedCommand(DezeProcess& deze, const QString& screenshotName = {})
{
    if (!waitUntil([&] { return windowOf(deze.pid(), u"Deze"_s).has_value(); }, 30s))
        return false;
    waitUntil([] { return false; }, 1500ms);
    clickAt(QPoint(20, 783), 1);
    if (!waitUntil([&] { return windowOf(deze.pid(), u"Start Menu"_s).has_value(); }, 5s))
        return false;
    waitUntil([] { return false; }, 800ms);
    // The custom commands button stands above the power button.
    clickAt(QPoint(355, 685), 1);
    if (!waitUntil([&] { return windowOf(deze.pid(), u"Custom Commands"_s).has_value(); }, 5s))
        return false;
    waitUntil([] { return false; }, 800ms);
    if (!screenshotName.isEmpty())
        screenshot(screenshotName);
    const QRect popup = *windowOf(deze.pid(), u"Custom Commands"_s);
    clickAt(popup.topLeft() + QPoint(120, 58), 1);
    return true;
}

// The Custom button of the running program opens the popup of the saved and seeded commands,
// the saved shell command runs in a login shell, and the Start Menu goes.
TEST(CustomCommands, TheCustomButtonsPopupRunsAShellCommand)
{
    const QString touched = QDir::home().filePath(u"touched by deze"_s);
    QFile::remove(touched);
    writeSettings(savedCommand(u"Terminal Command / Shell Script"_s, u"touch '"_s + touched + u"'"_s));

    DezeProcess deze;
    ASSERT_TRUE(runFirstSavedCommand(deze, u"custom-commands-popup"_s)) << deze.output().toStdString();
    EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(touched); }, 10s)) << "the shell command ran";
    EXPECT_TRUE(waitUntil([&] { return !windowOf(deze.pid(), u"Custom Commands"_s).has_value(); }, 5s))
        << "the popup closed";
    EXPECT_TRUE(waitUntil([&] { return !windowOf(deze.pid(), u"Start Menu"_s).has_value(); }, 5s))
        << "the Start Menu closed after the command ran";
    EXPECT_TRUE(deze.terminate(10s).has_value());
}

// A saved address of a scheme of its own reaches the application the user's mimeapps.list
// chose for it.
TEST(CustomCommands, AnAddressOfItsOwnSchemeReachesItsChosenHandler)
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString heard = QDir::home().filePath(u"handler heard"_s);
    const QString handler = data + u"/dezetest-handler.sh"_s;
    QDir().mkpath(data + u"/applications"_s);
    {
        QFile script(handler);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"" + heard.toUtf8() + "\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        QFile entry(data + u"/applications/dezetest-handler.desktop"_s);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Dezetest Handler\nExec=" + handler.toUtf8()
            + " %u\nMimeType=x-scheme-handler/dezetest;\nNoDisplay=true\n");
        QFile list(qEnvironmentVariable("XDG_CONFIG_HOME") + u"/mimeapps.list"_s);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("[Default Applications]\nx-scheme-handler/dezetest=dezetest-handler.desktop;\n");
    }
    writeSettings(savedCommand(u"URL Scheme"_s, u"dezetest://hello"_s));
    DezeProcess deze;
    ASSERT_TRUE(runFirstSavedCommand(deze)) << deze.output().toStdString();
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(heard); }, 10s)) << deze.output().toStdString();
    QFile said(heard);
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    EXPECT_EQ(said.readAll(), "dezetest://hello");
    EXPECT_TRUE(deze.terminate(10s).has_value());
}

// A saved key combination is pressed into the window that had the keyboard before the menu:
// Shift+A reaches an xterm that copies what it reads into a file.
TEST(CustomCommands, AKeyCombinationIsPressedIntoTheFocusedWindow)
{
    const QString typed = QDir::home().filePath(u"typed"_s);
    QFile::remove(typed);
    writeSettings(savedCommand(
        u"Shortcut Key Combination"_s, QString(), uR"(,"shortcutKey":"A","shortcutModifiers":8)"_s));
    QProcess xterm;
    // Without line editing each key reaches cat at once.
    xterm.start(u"xterm"_s,
        { u"-T"_s, u"typing"_s, u"-e"_s, u"sh"_s, u"-c"_s,
            u"stty -icanon min 1; exec cat > '"_s + typed + u"'"_s });
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"typing"_s).has_value(); }, 10s));
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.platform.x11.debug=true;deze.startmenu.debug=true"_s });
    pause(1s);
    tool(u"xdotool"_s, { u"search"_s, u"--name"_s, u"^typing$"_s, u"windowactivate"_s, u"--sync"_s });
    ASSERT_TRUE(runFirstSavedCommand(deze)) << deze.output().toStdString();
    EXPECT_TRUE(waitUntil(
        [&] {
            QFile file(typed);
            return file.open(QIODevice::ReadOnly) && file.readAll() == "A";
        },
        10s))
        << activeWindowName().toStdString() << " " << [&] {
               QFile file(typed);
               return file.open(QIODevice::ReadOnly) ? file.readAll().toHex().toStdString() : "no file";
           }() << deze.output().right(3000).toStdString();
    screenshot(u"custom-commands-typed"_s);
    EXPECT_TRUE(deze.terminate(10s).has_value());
    xterm.kill();
    xterm.waitForFinished(5000);
}

// With no saved commands (the seeds taken away), the Custom button opens the Settings window on
// its Commands tab, whose page shows the empty list.
TEST(CustomCommands, AnEmptyListOpensTheCommandsTab)
{
    QByteArray flags;
    for (const char* key : { "startMenuManagePlaceholderSeededV1", "startMenuScreenshotCommandSeededV1",
             "startMenuFinderOptionsSeededV1", "startMenuFinderOptionsLibraryV2", "startMenuMouseAfterFinderV1" })
        flags += "<key>" + QByteArray(key) + "</key><true/>";
    ASSERT_TRUE(writeSettingsEntries("<key>autoHideEnabled</key><false/><key>taskbarLocation</key>"
                                     "<string>bottomL</string><key>startMenuSavedCommands</key><data>"
        + QByteArray("[]").toBase64() + "</data>" + flags));
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.settings.debug=true"_s });
    ASSERT_TRUE(waitUntil([&] { return windowOf(deze.pid(), u"Deze"_s).has_value(); }, 30s));
    pause(1500ms);
    clickAt(QPoint(20, 783), 1);
    ASSERT_TRUE(waitUntil([&] { return windowOf(deze.pid(), u"Start Menu"_s).has_value(); }, 5s));
    pause(800ms);
    clickAt(QPoint(355, 685), 1);
    QString log;
    EXPECT_TRUE(waitUntil(
        [&] {
            log += QString::fromUtf8(deze.readOutput());
            return log.contains(u"shows tab Commands"_s);
        },
        10s))
        << log.right(3000).toStdString();
    pause(1s);
    screenshot(u"custom-commands-tab-empty"_s);
    EXPECT_TRUE(deze.terminate(10s).has_value());
}

// A Quickly Launch folder on the bar opens its popup on a click, a row starts its item, and a
// second click on the folder closes the popup.
TEST(CustomCommands, AQuicklyLaunchFoldersPopupStartsItsItem)
{
    const QString entryPath
        = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(u"folder-client.desktop"_s);
    QDir().mkpath(QFileInfo(entryPath).path());
    {
        QFile entry(entryPath);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Folder Client\n"
                    "Exec=xterm -T \"Folder Client\" -e sleep 120\nTerminal=false\n");
    }
    const QByteArray folders
        = (uR"([{"id":"qlfolder:T","name":"Tools","itemIDs":["custom:)"_s + entryPath + uR"("]}])"_s)
              .toUtf8();
    ASSERT_TRUE(writeSettingsEntries(
        "<key>autoHideEnabled</key><false/><key>taskbarLocation</key><string>bottomL</string>"
        "<key>customQuickLaunchPaths</key><array><string>"
        + entryPath.toUtf8() + "</string></array><key>quicklyLaunchFolders</key><data>" + folders.toBase64()
        + "</data>"));
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
    QString log;
    QRect folderItem;
    ASSERT_TRUE(waitUntil(
        [&] {
            log += QString::fromUtf8(deze.readOutput());
            folderItem = paintedButtons(log).value(u"[quicklyLaunchItem:qlfolder:T]"_s);
            return !folderItem.isEmpty();
        },
        30s))
        << log.right(3000).toStdString();
    pause(1500ms);
    clickAt(folderItem.center(), 1);
    ASSERT_TRUE(waitUntil([&] { return windowOf(deze.pid(), u"Quickly Launch Folder"_s).has_value(); }, 5s))
        << log.right(3000).toStdString();
    pause(600ms);
    screenshot(u"quickly-launch-folder-popup"_s);
    clickAt(folderItem.center(), 1);
    EXPECT_TRUE(waitUntil([&] { return !windowOf(deze.pid(), u"Quickly Launch Folder"_s).has_value(); }, 5s))
        << "a second click closes it";

    // Its one row stands at the bottom of the popup, under the folder's name.
    pause(500ms);
    clickAt(folderItem.center(), 1);
    ASSERT_TRUE(waitUntil([&] { return windowOf(deze.pid(), u"Quickly Launch Folder"_s).has_value(); }, 5s));
    pause(600ms);
    const QRect popup = *windowOf(deze.pid(), u"Quickly Launch Folder"_s);
    clickAt(QPoint(popup.left() + 60, popup.bottom() - 20), 1);
    EXPECT_TRUE(waitUntil([] { return windowTitled(u"Folder Client"_s).has_value(); }, 10s))
        << popup.x() << "," << popup.y() << " " << popup.width() << "x" << popup.height();
    if (const auto w = windowTitled(u"Folder Client"_s); w && w->pid > 0)
        tool(u"kill"_s, { QString::number(w->pid) });
    EXPECT_TRUE(deze.terminate(10s).has_value()) << deze.output().right(4000).toStdString();
}
