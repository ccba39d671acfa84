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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write("[Desktop Entry]\nType=Application\nName=Folder Item\nExec=xterm -title folder-item\n");
    return path;
}
const QPoint startButton { 20, 783 };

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
    items.append(QString(u"custom:"_s + xtermEntry));
    folder.insert(u"itemIDs"_s, items);
    QJsonObject favorite;
    favorite.insert(u"id"_s, u"ql:qlfolder:F"_s);
    favorite.insert(u"name"_s, u"Tools"_s);
    favorite.insert(u"kind"_s, u"quicklyLaunch"_s);
    favorite.insert(u"value"_s, u"qlfolder:F"_s);
    favorite.insert(u"order"_s, 0);
    return writeSettingsEntries(
        "<key>autoHideEnabled</key><false/><key>taskbarLocation</key><string>bottomL</string>"
        "<key>customQuickLaunchPaths</key><array><string>"
        + xtermEntry.toUtf8() + "</string></array><key>quicklyLaunchFolders</key>" + data({ folder })
        + "<key>startFavorites</key>" + data({ favorite }));
}

class SettingsWindow : public ::testing::Test {
protected:
    QRect place(DezeProcess& deze, const QString& name)
    {
        log_ += QString::fromUtf8(deze.readOutput());
        return paintedButtons(log_).value(u'[' + name + u']');
    }
    bool logged(DezeProcess& deze, const QString& text)
    {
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
        clickAt(startButton, 3);
        pause(600ms);
        for (int i = 0; i < downs; ++i)
            tool(u"xdotool"_s, { u"key"_s, u"Down"_s });
        tool(u"xdotool"_s, { u"key"_s, u"Return"_s });
    }
    static bool settingsShown()
    {
        return windowTitled(u"Deze Settings"_s).has_value() && !windowHidden(u"Deze Settings"_s);
    }

    QString log_;
};

TEST_F(SettingsWindow, OpensFromTheStartButtonSwitchesItsTabsAndClosesOnEscape)
{
    ASSERT_TRUE(writeFolderSettings());
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.startmenu.debug=true"_s });
    ASSERT_TRUE(waitUntil([&] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    pause(1500ms);

    startButtonEntry(1); // "Deze Settings"
    ASSERT_TRUE(waitUntil(settingsShown, 10s)) << deze.readOutput().right(3000).toStdString();
    ASSERT_TRUE(logged(deze, u"shows tab Deze Settings"_s)) << log_.right(3000).toStdString();
    pause(800ms);
    screenshot(u"settings-window-settings-tab"_s);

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
        screenshot(
            u"settings-window-"_s + QString(tab).replace(u" "_s, u"-"_s).replace(u"&"_s, u"and"_s).toLower());
    }
    // A tab without its page takes no click.
    const QRect tweaks = place(deze, u"settingsTab:macOS Tweaks"_s);
    if (!tweaks.isEmpty()) {
        clickAt(tweaks.center(), 1);
        pause(500ms);
        log_ += QString::fromUtf8(deze.readOutput());
        EXPECT_FALSE(log_.contains(u"shows tab macOS Tweaks"_s));
    }

    // Help & About from the start button, then Escape on its page hides the window.
    startButtonEntry(2);
    ASSERT_TRUE(logged(deze, u"shows tab Help & About"_s)) << log_.right(2000).toStdString();
    pause(800ms);
    screenshot(u"settings-window-help-from-start-button"_s);
    const auto window = windowTitled(u"Deze Settings"_s);
    ASSERT_TRUE(window);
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
    const QRegularExpression menuAt(u"folder menu at (\\d+) (\\d+)"_s);
    const auto found = menuAt.match(log_);
    ASSERT_TRUE(found.hasMatch());
    clickAt(QPoint(found.captured(1).toInt() + 40, found.captured(2).toInt() + 10), 1);
    EXPECT_TRUE(waitUntil([] { return windowTitled(u"folder-item"_s).has_value(); }, 10s))
        << "the entry ran its item";

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

} // namespace
