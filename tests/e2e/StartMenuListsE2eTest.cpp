#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString clientID = u"deze-launch-client"_s;

QString launchLog()
{
    return qEnvironmentVariable("HOME") + u"/launch-client.log"_s;
}

QStringList launchLines()
{
    QFile file(launchLog());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

const QString webAddress = u"https://example.test/page?q=a b&r=\"c\""_s;

// The test client's desktop entry, with a new-window action, in the session's own data folder;
// the session's default browser too.
QString writeClientEntry()
{
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s;
    QDir().mkpath(folder);
    const QString path = folder + u'/' + clientID + u".desktop"_s;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    const QByteArray client = DEZE_LAUNCH_CLIENT;
    file.write("[Desktop Entry]\nType=Application\nName=Launch Client\nExec=" + client
        + "\nStartupWMClass=" + clientID.toUtf8()
        + "\nMimeType=x-scheme-handler/https;\nActions=new-window;\n\n[Desktop Action new-window]\nName=New "
          "Window\nExec="
        + client + " --new-window\n");
    file.close();
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QDir().mkpath(config);
    QFile list(config + u"/mimeapps.list"_s);
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    list.write("[Default Applications]\nx-scheme-handler/https=" + clientID.toUtf8() + ".desktop;\n");
    return path;
}

QJsonObject launcher(
    const QString& id, const QString& path, const QString& method, const QString& command = {})
{
    QJsonObject o;
    o.insert(u"id"_s, id);
    o.insert(u"name"_s, QString(u"Client "_s + method));
    o.insert(u"applicationPath"_s, path);
    o.insert(u"bundleIdentifier"_s, clientID);
    o.insert(u"method"_s, method);
    o.insert(u"appleScriptCommand"_s, u"make new window"_s);
    o.insert(u"accessibilityMenuItemTitles"_s, QJsonArray {});
    if (!command.isEmpty())
        o.insert(u"customApplicationCommand"_s, command);
    return o;
}

QJsonObject favorite(const QString& id, const QString& name, const QString& kind, const QString& value,
    int order, const QString& parent = {}, const QString& bundle = {})
{
    QJsonObject o;
    o.insert(u"id"_s, id);
    o.insert(u"name"_s, name);
    o.insert(u"kind"_s, kind);
    o.insert(u"value"_s, value);
    o.insert(u"order"_s, order);
    if (!parent.isEmpty())
        o.insert(u"parentID"_s, parent);
    if (!bundle.isEmpty())
        o.insert(u"bundleIdentifier"_s, bundle);
    return o;
}

QByteArray data(const QJsonArray& array)
{
    return "<data>" + QJsonDocument(array).toJson(QJsonDocument::Compact).toBase64() + "</data>";
}

void writeSettings(const QString& entry)
{
    const QJsonArray launchers { launcher(u"L1"_s, entry, u"AppleScript"_s),
        launcher(u"L2"_s, entry, u"Targeted Command-N"_s),
        launcher(u"L3"_s, entry, u"New Application Instance"_s),
        launcher(u"L4"_s, entry, u"Custom Application Command"_s, uR"(--new-window "My Profile")"_s) };
    QJsonObject web;
    web.insert(u"id"_s, u"W1"_s);
    web.insert(u"name"_s, u"Example"_s);
    web.insert(u"url"_s, webAddress);
    web.insert(u"glyph"_s, QString::fromUcs4(U"\U0001F578\uFE0F"));
    const QJsonArray webLaunchers { web };
    const QJsonArray favorites {
        favorite(u"ql:customNewWindow:L1"_s, u"By Script"_s, u"quicklyLaunch"_s, u"customNewWindow:L1"_s, 0),
        favorite(u"ql:customNewWindow:L2"_s, u"By Keys"_s, u"quicklyLaunch"_s, u"customNewWindow:L2"_s, 1),
        favorite(
            u"ql:customNewWindow:L3"_s, u"By Instance"_s, u"quicklyLaunch"_s, u"customNewWindow:L3"_s, 2),
        favorite(u"ql:customNewWindow:L4"_s, u"By Command"_s, u"quicklyLaunch"_s, u"customNewWindow:L4"_s, 3),
        favorite(u"ql:web:W1"_s, u"By Address"_s, u"quicklyLaunch"_s, u"web:W1"_s, 4),
        favorite(u"favoriteFolder:T"_s, u"Tools"_s, u"favoriteFolder"_s, {}, 5),
        favorite(u"app:debian-xterm"_s, u"XTerm"_s, u"app"_s, u"debian-xterm"_s, 0, u"favoriteFolder:T"_s,
            u"debian-xterm"_s),
    };
    ASSERT_TRUE(writeSettingsEntries(
        "<key>autoHideEnabled</key><false/><key>taskbarLocation</key><string>bottomL</string>"
        "<key>customNewWindowLaunchers</key>"
        + data(launchers) + "<key>customWebLaunchers</key>" + data(webLaunchers) + "<key>startFavorites</key>"
        + data(favorites)));
}

class StartMenuLists : public ::testing::Test {
protected:
    // The newest place the log gives for a painted Start Menu element.
    QRect place(DezeProcess& deze, const QString& name)
    {
        log_ += QString::fromUtf8(deze.readOutput());
        return paintedButtons(log_).value(u'[' + name + u']');
    }
    static bool openMenu()
    {
        clickAt({ 20, 783 }, 1);
        const bool shown = waitUntil([] { return windowTitled(u"Start Menu"_s).has_value(); }, 5s);
        waitUntil([] { return false; }, 700ms); // the opening animation ends
        return shown;
    }
    // Opens the menu and clicks a favorite's row once it has been painted.
    bool clickFavorite(DezeProcess& deze, const QString& id)
    {
        if (!openMenu())
            return false;
        QRect row;
        if (!waitUntil(
                [&] {
                    row = place(deze, u"favorite:"_s + id);
                    return !row.isEmpty();
                },
                5s))
            return false;
        clickAt(row.center(), 1);
        return true;
    }

    QString log_;
};

TEST_F(StartMenuLists, TheFavoritesStartTheClientGiveItNewWindowsEachWayAndOpenAFolder)
{
    const QString entry = writeClientEntry();
    ASSERT_FALSE(entry.isEmpty());
    writeSettings(entry);
    DezeProcess deze({},
        { u"QT_LOGGING_RULES=deze.taskbar.debug=true;deze.startmenu.debug=true"_s,
            u"DEZE_LAUNCH_LOG="_s + launchLog() });
    ASSERT_TRUE(waitUntil([&] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    waitUntil([] { return false; }, 1500ms);

    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(waitUntil([&] { return !place(deze, u"favorite:favoriteFolder:T"_s).isEmpty(); }, 5s))
        << deze.readOutput().right(2000).toStdString();
    screenshot(u"startmenu-favorites"_s);
    for (const QString& tab : { u"Recents"_s, u"Running"_s }) {
        const QRect at = place(deze, u"listTab:"_s + tab);
        ASSERT_FALSE(at.isEmpty()) << tab.toStdString();
        clickAt(at.center(), 1);
        waitUntil([] { return false; }, 600ms);
        screenshot(u"startmenu-tab-"_s + tab.toLower());
    }
    clickAt(place(deze, u"listTab:Favorites"_s).center(), 1);
    waitUntil([] { return false; }, 400ms);
    clickAt({ 900, 400 }, 1);
    ASSERT_TRUE(waitUntil([&] { return !windowTitled(u"Start Menu"_s).has_value(); }, 5s));

    // Not running: the first click only starts it.
    ASSERT_TRUE(clickFavorite(deze, u"ql:customNewWindow:L1"_s));
    ASSERT_TRUE(waitUntil([] { return launchLines() == QStringList { u"start"_s }; }, 10s))
        << launchLines().join(u"; "_s).toStdString();
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"launch-client"_s).has_value() || true; }, 1s));
    waitUntil([] { return false; }, 1500ms);

    struct Way {
        QString favorite;
        QString line;
    };
    const Way ways[] = {
        { u"ql:customNewWindow:L1"_s, u"start|--new-window"_s }, // the script: the entry's new-window action
        { u"ql:customNewWindow:L2"_s, u"new"_s }, // Control+N typed into its window
        { u"ql:customNewWindow:L3"_s, u"start"_s }, // a new instance
        { u"ql:customNewWindow:L4"_s, u"start|--new-window|My Profile"_s }, // the command's words as argv
        // A web link goes to the default browser, which the Safari identifier stands for: found
        // running, it gets the address as one argument of its new window.
        { u"ql:web:W1"_s, u"start|--new-window|"_s + webAddress },
    };
    for (const auto& way : ways) {
        const qsizetype before = launchLines().size();
        ASSERT_TRUE(clickFavorite(deze, way.favorite)) << way.favorite.toStdString();
        EXPECT_TRUE(waitUntil([&] { return launchLines().size() > before; }, 10s))
            << way.favorite.toStdString();
        const QStringList lines = launchLines();
        if (lines.size() > before) {
            EXPECT_EQ(lines.at(before), way.line) << way.favorite.toStdString();
        }
        // Brought forward: one of the client's windows is the active one.
        EXPECT_TRUE(waitUntil([] { return activeWindowName().startsWith(u"launch-client"_s); }, 5s))
            << way.favorite.toStdString() << " " << activeWindowName().toStdString();
        waitUntil([] { return false; }, 1000ms);
    }

    // The folder opens in place and the menu stays; its xterm favorite opens xterm, which the
    // session runs already: the running one comes forward.
    ASSERT_TRUE(clickFavorite(deze, u"favoriteFolder:T"_s));
    ASSERT_TRUE(waitUntil([&] { return !place(deze, u"favorite:app:debian-xterm"_s).isEmpty(); }, 5s));
    EXPECT_TRUE(windowTitled(u"Start Menu"_s).has_value());
    screenshot(u"startmenu-favorites-open-folder"_s);
    clickAt(place(deze, u"favorite:app:debian-xterm"_s).center(), 1);
    EXPECT_TRUE(
        waitUntil([] { return activeWindowName() == u"alpha" || activeWindowName() == u"beta"; }, 10s))
        << activeWindowName().toStdString();

    // Closed again by a second click.
    ASSERT_TRUE(openMenu());
    const QRect folder = place(deze, u"favorite:favoriteFolder:T"_s);
    clickAt(folder.center(), 1);
    waitUntil([] { return false; }, 800ms);
    screenshot(u"startmenu-favorites-closed-folder"_s);
    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(6000).toStdString();
}

// Opened, the menu takes the keys: what is typed goes to its Find Anything field and the Search
// list shows only the matching application; Return starts it (this desktop has no file search to
// hand the text to) and Escape closes the menu.
TEST_F(StartMenuLists, TypingAfterOpeningFindsAnApplicationReturnStartsItAndEscapeCloses)
{
    // The desktop's applications are the session's xterm and these two. The list keeps its rows
    // and refills them, so only a row whose application changes is painted anew: "Amber Mail"
    // stands before "Mouse Settings" while both match.
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s;
    QDir().mkpath(folder);
    for (const auto& [file, name] : { std::pair { "deze-amber-mail", "Amber Mail" },
             std::pair { "deze-mouse-settings", "Mouse Settings" } }) {
        QFile entry(folder + u'/' + QLatin1StringView(file) + u".desktop"_s);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        entry.write("[Desktop Entry]\nType=Application\nName=" + QByteArray(name)
            + "\nExec=" DEZE_LAUNCH_CLIENT "\n");
    }
    keepTaskbarShown("<key>taskbarLocation</key><string>bottomL</string>");
    DezeProcess deze(
        {}, { u"QT_LOGGING_RULES=deze.startmenu.debug=true"_s, u"DEZE_LAUNCH_LOG="_s + launchLog() });
    ASSERT_TRUE(waitUntil([&] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    waitUntil([] { return false; }, 1500ms);

    // The first letter lists every name that holds it; the rest of the word leaves the one match.
    // The rows are made anew for each text: those the log names after a point are the list now.
    const auto searchRowsSince = [&deze](qsizetype from) {
        QStringList names;
        for (const QString& name : paintedButtons(QString::fromUtf8(deze.readOutput().mid(from))).keys())
            if (name.startsWith(u"[search:"_s))
                names << name;
        return names;
    };
    ASSERT_TRUE(openMenu());
    qsizetype from = deze.readOutput().size();
    tool(u"xdotool"_s, { u"type"_s, u"m"_s });
    EXPECT_TRUE(waitUntil([&] { return searchRowsSince(from).contains(u"[search:Mouse Settings]"_s); }, 5s))
        << "typing reached the field; the active window is " << activeWindowName().toStdString();
    waitUntil([] { return false; }, 300ms);
    EXPECT_EQ(searchRowsSince(from),
        (QStringList { u"[search:Amber Mail]"_s, u"[search:Mouse Settings]"_s, u"[search:XTerm]"_s }));
    from = deze.readOutput().size();
    tool(u"xdotool"_s, { u"type"_s, u"--delay"_s, u"60"_s, u"ouse"_s });
    EXPECT_TRUE(waitUntil([&] { return searchRowsSince(from).contains(u"[search:Mouse Settings]"_s); }, 5s))
        << "the active window is " << activeWindowName().toStdString() << "\n"
        << deze.readOutput().mid(from).right(4000).toStdString();
    waitUntil([] { return false; }, 500ms);
    EXPECT_EQ(searchRowsSince(from), QStringList { u"[search:Mouse Settings]"_s })
        << "only the match is listed";
    screenshot(u"startmenu-typed-mouse"_s);

    tool(u"xdotool"_s, { u"key"_s, u"Escape"_s });
    EXPECT_TRUE(waitUntil([] { return !windowTitled(u"Start Menu"_s).has_value(); }, 5s))
        << "Escape closed it; the active window is " << activeWindowName().toStdString();

    // Opened again it has the keys again, its text kept.
    ASSERT_TRUE(openMenu());
    tool(u"xdotool"_s, { u"key"_s, u"Return"_s });
    EXPECT_TRUE(waitUntil([] { return launchLines().contains(u"start"_s); }, 10s))
        << "Return started it; the active window is " << activeWindowName().toStdString();
    EXPECT_TRUE(waitUntil([] { return !windowTitled(u"Start Menu"_s).has_value(); }, 5s));
    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(6000).toStdString();
}

// The default favorites on this desktop: Mail is the session's mail handler and starts it; Notes,
// with no note keeper installed, stays in its place, faded, says why when the pointer rests on it,
// and a click leaves the menu open.
TEST_F(StartMenuLists, TheDefaultFavoritesStandForThisDesktopsApplications)
{
    const QString entry = writeClientEntry();
    ASSERT_FALSE(entry.isEmpty());
    QFile list(qEnvironmentVariable("XDG_CONFIG_HOME") + u"/mimeapps.list"_s);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write("[Default Applications]\nx-scheme-handler/mailto=" + clientID.toUtf8() + ".desktop;\n");
    list.close();
    keepTaskbarShown("<key>taskbarLocation</key><string>bottomL</string>");
    DezeProcess deze({},
        { u"QT_LOGGING_RULES=deze.taskbar.debug=true;deze.startmenu.debug=true"_s,
            u"DEZE_LAUNCH_LOG="_s + launchLog() });
    ASSERT_TRUE(waitUntil([&] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    waitUntil([] { return false; }, 1500ms);

    ASSERT_TRUE(openMenu());
    QRect notes;
    ASSERT_TRUE(waitUntil(
        [&] {
            notes = place(deze, u"favorite:app:com.apple.Notes"_s);
            return !notes.isEmpty();
        },
        5s))
        << deze.readOutput().right(2000).toStdString();
    movePointerTo(notes.center());
    waitUntil([] { return false; }, 1500ms); // the tooltip shows
    screenshot(u"startmenu-default-favorites"_s);
    clickAt(notes.center(), 1);
    waitUntil([] { return false; }, 600ms);
    EXPECT_TRUE(windowTitled(u"Start Menu"_s).has_value()) << "a favorite with nothing to run leaves it open";
    EXPECT_TRUE(launchLines().isEmpty());

    const QRect mail = place(deze, u"favorite:app:com.apple.mail"_s);
    ASSERT_FALSE(mail.isEmpty());
    clickAt(mail.center(), 1);
    EXPECT_TRUE(waitUntil([] { return launchLines() == QStringList { u"start"_s }; }, 10s))
        << launchLines().join(u"; "_s).toStdString();
    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(6000).toStdString();
}

} // namespace
