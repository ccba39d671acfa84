#include "e2e/ProgramControls.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// An application entry of the session's own; started, it shows an xterm of its name.
QString writeEntry(const QString& fileName, const QString& name)
{
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s;
    QDir().mkpath(folder);
    const QString path = folder + u'/' + fileName;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=xterm -title '" + name.toUtf8()
        + "'\n");
    return path;
}

// The e2e launch client's entry, with a new-window action that starts it with "--new-window".
QString writeLaunchClientEntry()
{
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s;
    QDir().mkpath(folder);
    const QString path = folder + u"/deze-launch-client.desktop"_s;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    const QByteArray client = DEZE_LAUNCH_CLIENT;
    file.write("[Desktop Entry]\nType=Application\nName=Launch Client\nExec=" + client
        + "\nActions=new-window;\n\n[Desktop Action new-window]\nName=New Window\nExec=" + client
        + " --new-window\n");
    return path;
}

// The Quickly Launch and Favorites editors of the running program, with one Quickly Launch item
// on a bottom bar that stays.
class LaunchEditors : public ProgramControls {
protected:
    void SetUp() override
    {
        item_ = writeEntry(u"seeded-client.desktop"_s, u"Seeded Client"_s);
        ASSERT_FALSE(item_.isEmpty());
        ASSERT_TRUE(writeSettingsEntries(
            "<key>autoHideEnabled</key><false/><key>taskbarLocation</key><string>bottomL</string>"
            "<key>customQuickLaunchPaths</key><array><string>"
            + item_.toUtf8() + "</string></array>"));
    }

    static QStringList environment()
    {
        return { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.startmenu.debug=true;deze.taskbar.debug=true;"
                 "deze.launchers.debug=true;deze.shell.debug=true"_s };
    }

    // Add → "To QLF Combined", the last destination → "Custom Launcher…", its third entry.
    bool openCustomLauncherWindow(DezeProcess& deze)
    {
        if (!openSettingsTab(deze, u"QLF Combined"_s))
            return false;
        const QRect add = waitForControl(deze, u"launchAddMenu"_s);
        if (add.isEmpty()) {
            ADD_FAILURE() << "no Add menu was painted";
            return false;
        }
        const int shown = clickOpening(deze, add.center());
        if (shown < 0) {
            ADD_FAILURE() << "the Add menu did not open";
            return false;
        }
        pressKeys({ u"Up"_s, u"Right"_s });
        if (!waitUntil([&] { return visibleWindows(deze.pid()) > shown + 1; }, 10s)) {
            ADD_FAILURE() << "the destination's submenu did not open";
            return false;
        }
        pressKeys({ u"Down"_s, u"Down"_s, u"Return"_s });
        return waitUntil([] { return windowTitled(u"Add/Remove Custom Launcher"_s).has_value(); }, 20s);
    }

    QRect barItem(DezeProcess& deze, const QString& path, std::chrono::milliseconds limit = 30s)
    {
        return waitForControl(deze, u"quicklyLaunchItem:custom:"_s + path, limit);
    }

    QString item_;
};

// "Edit List" of a Quickly Launch item's menu opens the Settings window on the Quickly Launch
// tab, whose editor lists the item.
TEST_F(LaunchEditors, EditListOfABarItemOpensTheQuicklyLaunchTab)
{
    DezeProcess deze({}, environment());
    const QRect item = barItem(deze, item_);
    ASSERT_FALSE(item.isEmpty()) << log_.right(3000).toStdString();
    // The item's name, Change Icon…, Remove, Copy to Favorites and Move stand above it.
    ASSERT_TRUE(pickFromMenu(deze.pid(), item.center(), 6));
    ASSERT_TRUE(logged(deze, u"shows tab Quickly Launch"_s)) << log_.right(3000).toStdString();
    EXPECT_FALSE(waitForControl(deze, u"editorRow:custom:"_s + item_).isEmpty()) << log_.right(3000).toStdString();
    screenshot(u"quickly-launch-editor"_s);

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

// The QLF Combined tab's Add menu opens the custom launcher window.
TEST_F(LaunchEditors, TheAddMenuOpensTheCustomLauncherWindow)
{
    DezeProcess deze({}, environment());
    ASSERT_TRUE(openCustomLauncherWindow(deze)) << log_.right(3000).toStdString();
    // Above the Settings window, which floats above ordinary windows.
    EXPECT_TRUE(waitUntil([] { return stackedAbove(u"Add/Remove Custom Launcher"_s, u"Deze Settings"_s); }, 20s))
        << "the launcher window lies under the Settings window";
    ASSERT_TRUE(activateWindowTitled(u"Add/Remove Custom Launcher"_s)) << log_.right(3000).toStdString();
    pause(500ms); // only for the picture
    screenshot(u"custom-launcher-window"_s);
    tool(u"xdotool"_s, { u"key"_s, u"Escape"_s });

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

// A row of the Quickly Launch editor dragged onto the top edge of the first row lands before it,
// in the editor and on the bar.
TEST_F(LaunchEditors, ARowDraggedOntoTheFirstRowsTopLandsFirst)
{
    DezeProcess deze({}, environment());
    ASSERT_TRUE(openSettingsTab(deze, u"Quickly Launch"_s)) << log_.right(3000).toStdString();
    const QString seeded = u"custom:"_s + item_;
    const QRect first = waitForControl(deze, u"editorRow:piVo"_s);
    const QRect row = waitForControl(deze, u"editorRow:"_s + seeded);
    ASSERT_FALSE(first.isEmpty() || row.isEmpty()) << log_.right(3000).toStdString();
    ASSERT_GT(row.top(), first.top());
    const auto barOrder = [&] {
        return barItem(deze, item_, 0ms).x() < waitForControl(deze, u"quicklyLaunchItem:piVo"_s, 0ms).x();
    };
    ASSERT_FALSE(barItem(deze, item_).isEmpty());
    ASSERT_FALSE(barOrder()) << "the seeded item starts after the built-in ones";

    dragFromTo(row.center(), QPoint(first.center().x(), first.top() + 3));
    EXPECT_TRUE(waitUntil(
        [&] {
            const QRect moved = waitForControl(deze, u"editorRow:"_s + seeded, 0ms);
            return moved.top() <= first.top() + 2;
        },
        20s))
        << "the row stands first: " << log_.right(3000).toStdString();
    EXPECT_TRUE(waitUntil(barOrder, 20s)) << "the item leads the bar: " << log_.right(3000).toStdString();
    screenshot(u"quickly-launch-editor-row-dragged"_s);

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

// A row of the Quickly Launch editor dropped on the middle of a folder's row goes into the
// folder, which opens to show it right under itself.
TEST_F(LaunchEditors, ARowDroppedOnAFoldersMiddleGoesIntoIt)
{
    const QByteArray folders = R"([{"id":"qlfolder:T","name":"Tools","itemIDs":[]}])";
    ASSERT_TRUE(writeSettingsEntries(
        "<key>autoHideEnabled</key><false/><key>taskbarLocation</key><string>bottomL</string>"
        "<key>customQuickLaunchPaths</key><array><string>"
        + item_.toUtf8() + "</string></array><key>quicklyLaunchFolders</key><data>" + folders.toBase64()
        + "</data>"));
    DezeProcess deze({}, environment());
    ASSERT_TRUE(openSettingsTab(deze, u"Quickly Launch"_s)) << log_.right(3000).toStdString();
    const QString seeded = u"editorRow:custom:"_s + item_;
    const QString folderRow = u"editorRow:qlfolder:T"_s;
    const QRect row = waitForControl(deze, seeded);
    const QRect folder = waitForControl(deze, folderRow);
    ASSERT_FALSE(row.isEmpty() || folder.isEmpty()) << log_.right(3000).toStdString();
    ASSERT_LT(row.top(), folder.top());

    dragFromTo(row.center(), folder.center());
    EXPECT_TRUE(waitUntil(
        [&] {
            const QRect moved = waitForControl(deze, seeded, 0ms);
            const QRect holder = waitForControl(deze, folderRow, 0ms);
            return moved.top() > holder.top() && moved.top() <= holder.bottom() + folder.height();
        },
        20s))
        << "the row stands inside the folder: " << log_.right(3000).toStdString();
    screenshot(u"quickly-launch-editor-into-folder"_s);

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

// In the Favorites editor a row dragged onto the top edge of the first row lands first, and onto
// the bottom edge of the last row lands last.
TEST_F(LaunchEditors, AFavoriteDraggedBeforeTheFirstAndAfterTheLastLandsThere)
{
    DezeProcess deze({}, environment());
    ASSERT_TRUE(openSettingsTab(deze, u"Favorites"_s)) << log_.right(3000).toStdString();
    const QString calendar = u"editorRow:app:com.apple.iCal"_s;
    const QRect mail = waitForControl(deze, u"editorRow:app:com.apple.mail"_s);
    const QRect second = waitForControl(deze, calendar);
    const QRect last = waitForControl(deze, u"editorRow:app:com.apple.shortcuts"_s);
    ASSERT_FALSE(mail.isEmpty() || second.isEmpty() || last.isEmpty()) << log_.right(3000).toStdString();
    ASSERT_LT(mail.top(), second.top());
    ASSERT_LT(second.top(), last.top());

    dragFromTo(second.center(), QPoint(mail.center().x(), mail.top() + 3));
    EXPECT_TRUE(waitUntil([&] { return waitForControl(deze, calendar, 0ms).top() <= mail.top() + 2; }, 20s))
        << "Calendar stands first: " << log_.right(3000).toStdString();
    screenshot(u"favorites-editor-row-first"_s);

    dragFromTo(waitForControl(deze, calendar, 0ms).center(), QPoint(last.center().x(), last.bottom() - 3));
    EXPECT_TRUE(waitUntil([&] { return waitForControl(deze, calendar, 0ms).top() >= last.top() - 2; }, 20s))
        << "Calendar stands last: " << log_.right(3000).toStdString();
    screenshot(u"favorites-editor-row-last"_s);

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

// An application entry dragged from outside onto the end of the Quickly Launch editor becomes an
// item of the bar.
TEST_F(LaunchEditors, ADesktopFileDroppedOnTheQuicklyLaunchEditorBecomesAnItem)
{
    const QString dropped = writeEntry(u"dropped-client.desktop"_s, u"Dropped Client"_s);
    DezeProcess deze({}, environment());
    ASSERT_TRUE(openSettingsTab(deze, u"Quickly Launch"_s)) << log_.right(3000).toStdString();
    // The area's first painting can come before the rows above it are laid out.
    const QRect end = settledControl(deze, u"editorEndArea"_s);
    ASSERT_FALSE(end.isEmpty()) << log_.right(3000).toStdString();

    QProcess source;
    source.setProcessChannelMode(QProcess::MergedChannels);
    source.start(QStringLiteral(DEZE_DRAG_SOURCE), { dropped });
    ASSERT_TRUE(waitUntil([&] { return source.state() != QProcess::Running || source.canReadLine(); }, 10s));
    ASSERT_TRUE(activateWindowTitled(u"Drag Source"_s));
    // The Settings window stays above it: the source goes to the screen's left edge, where the
    // strip beside the Settings window shows it.
    tool(u"xdotool"_s, { u"search"_s, u"--name"_s, u"^Drag Source$"_s, u"windowmove"_s, u"--sync"_s, u"0"_s, u"300"_s });
    const QPoint from(8, middleOfWindow(u"Drag Source"_s).y());
    dragFromTo(from, end.center());
    // Where the dropped entry goes: Quickly Launch is ticked.
    ASSERT_TRUE(pressAlertButton(deze, u"Add"_s)) << log_.right(3000).toStdString();
    EXPECT_TRUE(endsWithin(source, 20s)) << "the drag ended";
    const QByteArray said = source.readAll();
    EXPECT_TRUE(said.contains("drag ended: copied")) << said.toStdString();
    EXPECT_FALSE(barItem(deze, dropped).isEmpty()) << log_.right(3000).toStdString();
    EXPECT_FALSE(waitForControl(deze, u"editorRow:custom:"_s + dropped).isEmpty()) << log_.right(3000).toStdString();
    screenshot(u"quickly-launch-editor-dropped"_s);
    if (source.state() != QProcess::NotRunning) {
        source.kill();
        source.waitForFinished(5000);
    }

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

// A launcher made from the launch client's entry offers its new-window action, opens a new window
// through it from the bar, and goes again with "Remove".
TEST_F(LaunchEditors, ANewWindowLauncherRunsItsEntrysActionFromTheBarUntilRemoved)
{
    const QString entry = writeLaunchClientEntry();
    ASSERT_FALSE(entry.isEmpty());
    const QString launchLog = QDir::homePath() + u"/launches.log"_s;
    DezeProcess deze({}, environment() << u"DEZE_LAUNCH_LOG="_s + launchLog);
    ASSERT_TRUE(openCustomLauncherWindow(deze)) << log_.right(3000).toStdString();
    const QRect add = waitForControl(deze, u"customLauncher:addApplication"_s);
    ASSERT_FALSE(add.isEmpty()) << log_.right(3000).toStdString();
    clickAt(add.center(), 1);
    ASSERT_TRUE(answerFileDialog(u"Choose an Application"_s, entry));

    // Inspected: the setup shows, its method the entry's "make new window".
    const QRect save = waitForControl(deze, u"customLauncher:save"_s);
    ASSERT_FALSE(save.isEmpty()) << log_.right(3000).toStdString();
    pause(300ms); // only for the picture
    screenshot(u"custom-launcher-inspected"_s);
    clickAt(save.center(), 1);
    const QRect remove = waitForControl(deze, u"customLauncher:remove:Launch Client"_s);
    ASSERT_FALSE(remove.isEmpty()) << log_.right(3000).toStdString();

    const QRect item = waitForControl(
        deze, [](const QString& note) { return note.startsWith(u"[quicklyLaunchItem:customNewWindow:"_s); }, 30s);
    ASSERT_FALSE(item.isEmpty()) << log_.right(3000).toStdString();
    screenshot(u"custom-launcher-saved"_s);
    const auto launches = [&] {
        QFile file(launchLog);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                              : QStringList();
    };
    const auto clientWindowCount = [] {
        return std::ranges::count_if(
            clientWindows(), [](const X11Window& w) { return w.title.startsWith(u"launch-client "_s); });
    };
    // Not running yet: the click starts the application.
    clickAt(item.center(), 1);
    ASSERT_TRUE(waitUntil([&] { return launches() == QStringList { u"start"_s }; }, 20s)) << launches().join(u' ').toStdString();
    ASSERT_TRUE(waitUntil([&] { return clientWindowCount() == 1; }, 20s));
    // Running: the next click asks it for a new window, through its entry's action.
    clickAt(item.center(), 1);
    ASSERT_TRUE(waitUntil([&] { return launches().contains(u"start|--new-window"_s); }, 20s))
        << "the entry's new-window action did not run: " << launches().join(u' ').toStdString() << '\n'
        << deze.readOutput().right(3000).toStdString();
    EXPECT_TRUE(waitUntil([&] { return clientWindowCount() == 2; }, 20s));

    ASSERT_TRUE(activateWindowTitled(u"Add/Remove Custom Launcher"_s));
    const qsizetype mark = logMark(deze);
    clickAt(remove.center(), 1);
    EXPECT_FALSE(waitForControl(deze, u"customLauncher:none"_s, 20s, mark).isEmpty()) << "the launcher stayed";

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

} // namespace
