/*
 * Drives the running program on an X11 desktop by pointer and keyboard and checks what its
 * Settings window, and the menus that lead to it, do. Each test writes the settings, starts the
 * program, waits for the window titled "Deze" and only then clicks or types. Controls are located
 * through the program's own output, which gathers in the fixture's log, while windows are found by
 * their titles. Most steps therefore poll for a log line or a title, and fixed pauses cover what
 * neither of them reports.
 */
#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// An application of the session's own, not running yet: started, it shows a window of its title.
QString folderItemEntry()
{
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s;
    QDir().mkpath(folder);
    const QString path = folder + u"/deze-folder-item.desktop"_s;
    QFile file(path);
    // An empty path tells the caller that the entry could not be written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // The title given to xterm is what the folder menu's test later waits for: a window named
    // folder-item proves that the entry was run.
    file.write("[Desktop Entry]\nType=Application\nName=Folder Item\nExec=xterm -title folder-item\n");
    return path;
}
// Fixed screen coordinates, so they hold only while the bar stays at the bottom and does not hide.
// Both sets of settings written in these tests ask for that.
const QPoint startButton { 20, 783 };

// A JSON array as a property list's data element: compact JSON, then Base64. Base64 has no angle
// brackets or ampersands, so the JSON needs no XML escaping. An empty array, for example, becomes
// <data>W10=</data>.
QByteArray data(const QJsonArray& array)
{
    return "<data>" + QJsonDocument(array).toJson(QJsonDocument::Compact).toBase64() + "</data>";
}

// A bottom bar that stays, and a Quickly Launch folder holding xterm's entry, with a Start Menu
// favourite that stands for the folder.
bool writeFolderSettings()
{
    const QString xtermEntry = folderItemEntry();
    QJsonObject folder;
    folder.insert(u"id"_s, u"qlfolder:F"_s);
    folder.insert(u"name"_s, u"Tools"_s);
    QJsonArray items;
    // The item is tied to the entry by its path: the same path must stand in
    // customQuickLaunchPaths below.
    items.append(QString(u"custom:"_s + xtermEntry));
    folder.insert(u"itemIDs"_s, items);
    QJsonObject favorite;
    // The favourite refers to the folder by its id, qlfolder:F, which is also its value below. The
    // first test finds the painted row by this longer id, as favorite:ql:qlfolder:F, so a change
    // to one of them has to be made in all.
    favorite.insert(u"id"_s, u"ql:qlfolder:F"_s);
    favorite.insert(u"name"_s, u"Tools"_s);
    favorite.insert(u"kind"_s, u"quicklyLaunch"_s);
    favorite.insert(u"value"_s, u"qlfolder:F"_s);
    favorite.insert(u"order"_s, 0);
    // The braces around folder and favorite make one-element arrays, as both settings hold lists.
    return writeSettingsEntries(
        "<key>autoHideEnabled</key><false/><key>taskbarLocation</key><string>bottomL</string>"
        "<key>customQuickLaunchPaths</key><array><string>"
        + xtermEntry.toUtf8() + "</string></array><key>quicklyLaunchFolders</key>" + data({ folder })
        + "<key>startFavorites</key>" + data({ favorite }));
}

// Helpers shared by the tests, built around one growing log. GoogleTest makes a new fixture object
// for each test, so the log starts empty each time and nothing painted by an earlier program is
// found.
class SettingsWindow : public ::testing::Test {
protected:
    QRect place(DezeProcess& deze, const QString& name)
    {
        // New output is taken in before the lookup, so calling this in a waitUntil loop follows
        // the program as it paints. A name that has not been painted yet gives an empty rectangle,
        // which callers take as "not there yet". The brackets are added here: callers pass the
        // bare name.
        log_ += QString::fromUtf8(deze.readOutput());
        return paintedButtons(log_).value(u'[' + name + u']');
    }
    bool logged(DezeProcess& deze, const QString& text)
    {
        // The whole log is searched, not just what came since the call, so a text reported earlier
        // in the same test matches at once.
        return waitUntil(
            [&] {
                log_ += QString::fromUtf8(deze.readOutput());
                return log_.contains(text);
            },
            8s);
    }
    // The start button's menu, one of its entries by the keyboard.
    static void startButtonEntry(int downs)
    {
        // The right button opens the menu, and the pause lets it appear before the keys are sent.
        // No entry is selected at first, so the count is the entry's place: 1 is "Deze Settings",
        // 2 "Check Updates" and 3 "Help & About".
        clickAt(startButton, 3);
        pause(600ms);
        for (int i = 0; i < downs; ++i)
            tool(u"xdotool"_s, { u"key"_s, u"Down"_s });
        tool(u"xdotool"_s, { u"key"_s, u"Return"_s });
    }
    static bool settingsShown()
    {
        // Both halves are needed: a window that Escape has hidden may still be found by its title.
        return windowTitled(u"Deze Settings"_s).has_value() && !windowHidden(u"Deze Settings"_s);
    }

    QString log_;
};

TEST_F(SettingsWindow, OpensFromTheStartButtonSwitchesItsTabsAndClosesOnEscape)
{
    ASSERT_TRUE(writeFolderSettings());
    // The positions and events this test looks for are read from the program's output, so the
    // debug categories that report them are switched on through the environment before it starts.
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.startmenu.debug=true"_s });
    ASSERT_TRUE(waitUntil([&] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    // The title only shows that the window exists; the pause gives the bar time to be ready for
    // the first click.
    pause(1500ms);

    startButtonEntry(1); // "Deze Settings"
    ASSERT_TRUE(waitUntil(settingsShown, 10s)) << deze.readOutput().right(3000).toStdString();
    ASSERT_TRUE(logged(deze, u"shows tab Deze Settings"_s)) << log_.right(3000).toStdString();
    pause(800ms);
    screenshot(u"settings-window-settings-tab"_s);

    // The window opens on Deze Settings, so the round starts with another tab and comes back to
    // the first one last.
    for (const QString& tab : { u"QLF Combined"_s, u"Help & About"_s, u"Deze Settings"_s }) {
        QRect at;
        ASSERT_TRUE(waitUntil(
            [&] {
                at = place(deze, u"settingsTab:"_s + tab);
                return !at.isEmpty();
            },
            5s))
            << tab.toStdString() << log_.right(2000).toStdString();
        clickAt(at.center(), 1);
        ASSERT_TRUE(logged(deze, u"shows tab "_s + tab)) << tab.toStdString();
        pause(600ms);
        // The tab's title is turned into a file name on a copy, because replace() changes the
        // string it is called on: "Help & About" becomes "Help-&-About", then "help-and-about".
        screenshot(
            u"settings-window-"_s + QString(tab).replace(u" "_s, u"-"_s).replace(u"&"_s, u"and"_s).toLower());
    }
    // A tab without its page takes no click.
    const QRect tweaks = place(deze, u"settingsTab:macOS Tweaks"_s);
    // There is nothing to wait for when a click should do nothing, so the test gives the program
    // half a second, reads the log once more and checks that the line is absent.
    if (!tweaks.isEmpty()) {
        clickAt(tweaks.center(), 1);
        pause(500ms);
        log_ += QString::fromUtf8(deze.readOutput());
        EXPECT_FALSE(log_.contains(u"shows tab macOS Tweaks"_s));
    }

    // Help & About from the start button, then Escape on its page hides the window.
    startButtonEntry(3); // past "Check Updates"
    ASSERT_TRUE(logged(deze, u"shows tab Help & About"_s)) << log_.right(2000).toStdString();
    pause(800ms);
    screenshot(u"settings-window-help-from-start-button"_s);
    const auto window = windowTitled(u"Deze Settings"_s);
    ASSERT_TRUE(window);
    // xdotool sends a key to the window that has the focus. Activating the window with --sync
    // waits for the focus to move, so Escape does not go to another window.
    tool(u"xdotool"_s, { u"windowactivate"_s, u"--sync"_s, QString::number(window->id) });
    pause(300ms);
    tool(u"xdotool"_s, { u"key"_s, u"Escape"_s });
    EXPECT_TRUE(waitUntil([] { return !settingsShown(); }, 5s));

    // A favourite that stands for a folder: its menu at the pointer, and an entry runs its item.
    clickAt(startButton, 1);
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"Start Menu"_s).has_value(); }, 5s));
    pause(700ms);
    QRect row;
    ASSERT_TRUE(waitUntil(
        [&] {
            row = place(deze, u"favorite:ql:qlfolder:F"_s);
            return !row.isEmpty();
        },
        5s))
        << log_.right(2000).toStdString();
    clickAt(row.center(), 1);
    ASSERT_TRUE(logged(deze, u"folder menu at"_s)) << log_.right(2000).toStdString();
    pause(500ms);
    screenshot(u"settings-folder-menu"_s);
    // The program reports where it opened the menu, and the entry is clicked a little inside that
    // corner: a menu at 120 300 gets its click at 160,310. The first match in the log is used,
    // which fits because the test opens this menu only once.
    const QRegularExpression menuAt(u"folder menu at (\\d+) (\\d+)"_s);
    const auto found = menuAt.match(log_);
    ASSERT_TRUE(found.hasMatch());
    clickAt(QPoint(found.captured(1).toInt() + 40, found.captured(2).toInt() + 10), 1);
    EXPECT_TRUE(waitUntil([] { return windowTitled(u"folder-item"_s).has_value(); }, 10s))
        << "the entry ran its item";

    // The status is asserted to exist before it is read; a clean end with status 0 is part of what
    // is tested.
    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

// "Script / Terminal Command…" of the QLF Combined tab's Add menu: the saved script becomes a
// Quickly Launch item and a favourite, and each runs it.
TEST_F(SettingsWindow, ANewScriptFromTheAddMenuRunsFromTheBarAndFromTheStartMenu)
{
    ASSERT_TRUE(writeSettingsEntries(
        "<key>autoHideEnabled</key><false/><key>taskbarLocation</key><string>bottomL</string>"));
    const QString ran = QDir::homePath() + u"/script-ran"_s;
    // The test counts lines in this file, so one left by an earlier run would spoil the count. The
    // script names it by a relative path, so it lands here only if the script runs in the home
    // folder.
    QFile::remove(ran);
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.startmenu.debug=true;"
                           "deze.taskbar.debug=true"_s });
    ASSERT_TRUE(waitUntil([&] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    pause(1500ms);

    startButtonEntry(1); // "Deze Settings"
    ASSERT_TRUE(waitUntil(settingsShown, 10s)) << deze.readOutput().right(3000).toStdString();
    QRect tab;
    ASSERT_TRUE(waitUntil(
        [&] {
            tab = place(deze, u"settingsTab:QLF Combined"_s);
            return !tab.isEmpty();
        },
        5s));
    clickAt(tab.center(), 1);
    ASSERT_TRUE(logged(deze, u"shows tab QLF Combined"_s));
    QRect add;
    ASSERT_TRUE(waitUntil(
        [&] {
            add = place(deze, u"launchAddMenu"_s);
            return !add.isEmpty();
        },
        5s))
        << log_.right(2000).toStdString();

    // Add → "To QLF Combined" (the last destination) → "Script / Terminal Command…", the entry
    // before the applications' submenu at the end: both reached by wrapping upwards.
    clickAt(add.center(), 1);
    pause(600ms);
    tool(u"xdotool"_s, { u"key"_s, u"Up"_s, u"Right"_s });
    pause(400ms);
    tool(u"xdotool"_s, { u"key"_s, u"Up"_s, u"Up"_s });
    pause(300ms);
    screenshot(u"new-script-add-menu"_s);
    tool(u"xdotool"_s, { u"key"_s, u"Return"_s });
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"New Script"_s).has_value(); }, 5s))
        << log_.right(2000).toStdString();
    const auto panel = windowTitled(u"New Script"_s);
    tool(u"xdotool"_s, { u"windowactivate"_s, u"--sync"_s, QString::number(panel->id) });
    pause(500ms);
    // The name, the kind (left as zsh), the script; Return on the administrator box is Add.
    tool(u"xdotool"_s, { u"type"_s, u"--delay"_s, u"20"_s, u"Mark It"_s });
    tool(u"xdotool"_s, { u"key"_s, u"Tab"_s, u"Tab"_s });
    tool(u"xdotool"_s, { u"type"_s, u"--delay"_s, u"20"_s, u"date >> script-ran"_s });
    pause(300ms);
    screenshot(u"new-script-panel"_s);
    tool(u"xdotool"_s, { u"key"_s, u"Tab"_s, u"Return"_s });
    ASSERT_TRUE(waitUntil([] { return !windowTitled(u"New Script"_s).has_value(); }, 5s));
    // The file takes its name from the name typed into the panel, so this path and the typed "Mark
    // It" have to change together.
    const QString script = qEnvironmentVariable("XDG_DATA_HOME") + u"/deze/Scripts/Mark It.dezescript"_s;
    ASSERT_TRUE(QFile::exists(script));

    // The script appends one line of date output per run, so the number of line ends is the number
    // of runs: 0 while the file does not exist, 1 after the bar's item, 2 after the favourite.
    const auto ranLines = [&] {
        QFile file(ran);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };
    // Its Quickly Launch item on the bar.
    QRect item;
    ASSERT_TRUE(waitUntil(
        [&] {
            log_ += QString::fromUtf8(deze.readOutput());
            // The full name holds more than the test knows in advance, so the item is found by its
            // kind at the start and the script's title anywhere after it. The favourite is found
            // the same way below.
            for (const auto& [name, at] : paintedButtons(log_).asKeyValueRange())
                if (name.startsWith(u"[quicklyLaunchItem:"_s) && name.contains(u"Mark It"_s))
                    item = at;
            return !item.isEmpty();
        },
        10s))
        << log_.right(3000).toStdString();
    clickAt(item.center(), 1);
    ASSERT_TRUE(waitUntil([&] { return ranLines() == 1; }, 10s)) << "the item ran the script";
    screenshot(u"new-script-quickly-launch-item"_s);

    // Its favourite in the Start Menu.
    clickAt(startButton, 1);
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"Start Menu"_s).has_value(); }, 5s));
    pause(700ms);
    // The new favourite is the last: the wheel brings it into the list's view.
    movePointerTo({ 110, 500 });
    // Button 5 is the wheel turning down. The row is looked up only after the scrolling, as its
    // place moves with the list.
    for (int i = 0; i < 10; ++i)
        clickAt({ 110, 500 }, 5);
    pause(500ms);
    QRect row;
    ASSERT_TRUE(waitUntil(
        [&] {
            log_ += QString::fromUtf8(deze.readOutput());
            for (const auto& [name, at] : paintedButtons(log_).asKeyValueRange())
                if (name.startsWith(u"[favorite:"_s) && name.contains(u"Mark It"_s))
                    row = at;
            return !row.isEmpty();
        },
        5s))
        << log_.right(3000).toStdString();
    screenshot(u"new-script-favorite"_s);
    clickAt(row.center(), 1);
    // An expectation rather than an assertion, so that the program is still ended and its status
    // checked when the favourite fails to run.
    EXPECT_TRUE(waitUntil([&] { return ranLines() == 2; }, 10s)) << "the favourite ran the script";

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

TEST_F(SettingsWindow, SearchSettingsBringsTheLoginRowIntoViewLit)
{
    ASSERT_TRUE(writeFolderSettings());
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.startmenu.debug=true"_s });
    ASSERT_TRUE(waitUntil([&] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    pause(1500ms);

    startButtonEntry(1); // "Deze Settings"
    ASSERT_TRUE(waitUntil(settingsShown, 10s)) << deze.readOutput().right(3000).toStdString();
    // Kept as the mark for "at the top": later readings are compared with this first rectangle to
    // tell whether the tab has scrolled away and come back.
    QRect search;
    ASSERT_TRUE(waitUntil(
        [&] {
            search = place(deze, u"searchSettingsButton"_s);
            return !search.isEmpty();
        },
        8s))
        << log_.right(3000).toStdString();
    // The start button's entry opens the tab at the Deze image's row, below the search button:
    // back to the top, where the button was first painted.
    ASSERT_TRUE(logged(deze, u"scrolled to search.startIcon"_s)) << log_.right(3000).toStdString();
    // Once the button is seen leaving, the wheel turns over the scroll bar (a card's control
    // under the pointer would take the turns) until the button is painted at the top again: a
    // busy machine may still be scrolling down when the first turns arrive.
    (void)waitUntil([&] { return place(deze, u"searchSettingsButton"_s) != search; }, 3s);
    QRect scrollBar;
    ASSERT_TRUE(waitUntil([&] { return !(scrollBar = place(deze, u"settingsTabScrollBar"_s)).isEmpty(); }, 8s));
    // Each round puts the pointer back on the scroll bar, turns the wheel up ten times (button 4)
    // and gives the button half a second to be painted at its first place. Rounds go on until that
    // happens or 15 seconds have passed.
    ASSERT_TRUE(waitUntil(
        [&] {
            tool(u"xdotool"_s,
                { u"mousemove"_s, QString::number(scrollBar.center().x()), QString::number(scrollBar.center().y()) });
            tool(u"xdotool"_s, { u"click"_s, u"--repeat"_s, u"10"_s, u"--delay"_s, u"10"_s, u"4"_s });
            return waitUntil([&] { return place(deze, u"searchSettingsButton"_s) == search; }, 500ms);
        },
        15s))
        << log_.right(3000).toStdString();
    // A few more turns, then the button must stay where it is before it is pressed.
    tool(u"xdotool"_s, { u"click"_s, u"--repeat"_s, u"10"_s, u"--delay"_s, u"30"_s, u"4"_s });
    QRect settled;
    ASSERT_TRUE(waitUntil(
        [&] {
            const QRect before = place(deze, u"searchSettingsButton"_s);
            pause(500ms);
            settled = place(deze, u"searchSettingsButton"_s);
            // Two readings half a second apart must agree. Two empty readings would agree as well,
            // hence the check for an empty rectangle.
            return !settled.isEmpty() && settled == before;
        },
        15s));
    clickAt(settled.center(), 1);
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"Search Settings"_s).has_value(); }, 10s))
        << log_.right(2000).toStdString();
    pause(400ms);
    tool(u"xdotool"_s, { u"type"_s, u"--delay"_s, u"30"_s, u"open deze login"_s });
    pause(300ms);
    tool(u"xdotool"_s, { u"key"_s, u"Return"_s });
    // Return opens the result for the typed words, which has to be the login row. The order of the
    // two lines in the log does not matter, since each check searches all of it.
    ASSERT_TRUE(logged(deze, u"row search.applicationLogin lit"_s)) << log_.right(3000).toStdString();
    ASSERT_TRUE(logged(deze, u"scrolled to search.applicationLogin"_s)) << log_.right(3000).toStdString();
    EXPECT_TRUE(waitUntil([] { return !windowTitled(u"Search Settings"_s).has_value(); }, 5s));
    pause(300ms);
    screenshot(u"settings-tab-login-row-lit"_s);
}

TEST_F(SettingsWindow, TheStylesTaskOpensThePresetsChooserOverTheSettingsTab)
{
    ASSERT_TRUE(writeFolderSettings());
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.taskbar.debug=true"_s });
    ASSERT_TRUE(waitUntil([&] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    QRect styles;
    ASSERT_TRUE(waitUntil(
        [&] {
            log_ += QString::fromUtf8(deze.readOutput());
            // This button is painted under a plain name without brackets, so place(), which adds
            // them, would not find it.
            styles = paintedButtons(log_).value(u"Styles"_s);
            return !styles.isEmpty();
        },
        20s))
        << log_.right(3000).toStdString();
    pause(800ms);
    clickAt(styles.center(), 1);
    ASSERT_TRUE(waitUntil(settingsShown, 10s)) << log_.right(3000).toStdString();
    // The chooser is a window with its own title, so the Settings window being shown is not enough
    // to pass.
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"Application Presets"_s).has_value(); }, 10s))
        << QString::fromUtf8(deze.readOutput()).right(3000).toStdString();
    pause(600ms);
    screenshot(u"settings-tab-styles-chooser"_s);
    tool(u"xdotool"_s, { u"key"_s, u"Escape"_s });
}

TEST_F(SettingsWindow, TheStartMenusConfigureOpensTheAppFolderBehaviorSheet)
{
    ASSERT_TRUE(writeFolderSettings());
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.startmenu.debug=true"_s });
    ASSERT_TRUE(waitUntil([&] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    pause(1500ms);
    clickAt(startButton, 1);
    QRect folder;
    ASSERT_TRUE(waitUntil(
        [&] {
            folder = place(deze, u"startMenuAppFolder"_s);
            return !folder.isEmpty();
        },
        10s))
        << log_.right(3000).toStdString();
    pause(400ms);
    // The right button opens the folder's menu. Nothing is selected in it yet, so a single Up
    // wraps round to the last entry.
    clickAt(folder.center(), 3);
    pause(600ms);
    // "Configure" is the menu's last entry.
    tool(u"xdotool"_s, { u"key"_s, u"Up"_s });
    tool(u"xdotool"_s, { u"key"_s, u"Return"_s });
    ASSERT_TRUE(waitUntil(settingsShown, 10s)) << log_.right(3000).toStdString();
    // The log line carries the view's qualified type name, so this text depends on that name.
    ASSERT_TRUE(logged(deze, u"sheet opened deze::startmenu::AppButtonsBehaviorView"_s))
        << log_.right(3000).toStdString();
    pause(600ms);
    screenshot(u"settings-tab-app-folder-behavior"_s);
}

} // namespace

// "Check Updates" asks the program's own host, which this desktop cannot reach: the check ends in
// its failure alert, which Return closes.
TEST_F(SettingsWindow, CheckUpdatesWithoutTheNetworkEndsInTheFailureAlert)
{
    ASSERT_TRUE(writeFolderSettings());
    // No logging rules are set, as this test finds its windows by title alone and reads no
    // positions from the log.
    DezeProcess deze;
    ASSERT_TRUE(waitUntil([&] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    pause(1500ms);
    startButtonEntry(2); // "Check Updates"
    // xdotool takes the name as a regular expression, so the anchors demand the whole title. It
    // prints one window id per line, and blank output means that no alert is open.
    const auto alertShown = [] {
        return !tool(u"xdotool"_s, { u"search"_s, u"--name"_s, u"^Update Check Failed$"_s }).trimmed().isEmpty();
    };
    ASSERT_TRUE(waitUntil(alertShown, 30s)) << deze.readOutput().right(3000).toStdString();
    pause(500ms);
    screenshot(u"update-check-failed-e2e"_s);
    // Several windows may match; the first line is taken, so "123\n456\n" gives "123".
    const QString alert = tool(u"xdotool"_s, { u"search"_s, u"--name"_s, u"^Update Check Failed$"_s })
                              .section(u'\n', 0, 0)
                              .trimmed();
    tool(u"xdotool"_s, { u"windowactivate"_s, u"--sync"_s, alert });
    tool(u"xdotool"_s, { u"key"_s, u"--clearmodifiers"_s, u"Return"_s });
    EXPECT_TRUE(waitUntil([&] { return !alertShown(); }, 10s));
    EXPECT_TRUE(deze.terminate(10s).has_value()) << deze.output().right(3000).toStdString();
}
