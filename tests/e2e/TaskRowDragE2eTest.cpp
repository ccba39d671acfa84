#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

QString defaultsPath()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + u"/deze/com.dezesoftware.deze.plist"_s;
}

// The bar kept shown, every window on a tab of its own.
void writeUngroupedDefaults()
{
    ASSERT_TRUE(keepTaskbarShown("<key>groupingMode</key><string>never</string>"));
}

QString storedDefaults()
{
    QFile file(defaultsPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The favourites as stored: JSON kept as data in the defaults.
QString storedFavorites()
{
    static const QRegularExpression data(uR"(<key>startFavorites</key>\s*<data>([^<]*)</data>)"_s);
    const auto match = data.match(storedDefaults());
    if (!match.hasMatch())
        return {};
    return QString::fromUtf8(
        QByteArray::fromBase64(match.captured(1).remove(QRegularExpression(u"\\s"_s)).toLatin1()));
}

class Deze {
public:
    Deze() : process_({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s }) { }
    // The bar's tabs as last painted, by title.
    QMap<QString, QRect> tabs()
    {
        QMap<QString, QRect> out;
        const auto all = paintedButtons(QString::fromUtf8(process_.readOutput()));
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it->height() <= 40)
                out.insert(it.key(), *it);
        return out;
    }
    DezeProcess& process() { return process_; }

private:
    DezeProcess process_;
};

// Dropped on another tab's leading end, a tab moves before it; dropped into its middle, the two
// become a custom group of their own.
TEST(TaskRowDrag, ATabOnAnotherTabsEndMovesAndIntoItsMiddleGroups)
{
    writeUngroupedDefaults();
    Deze deze;
    const QStringList xterms { u"alpha"_s, u"beta"_s, u"gamma"_s };
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto t = deze.tabs();
            return t.contains(xterms[0]) && t.contains(xterms[1]) && t.contains(xterms[2]);
        },
        30s))
        << deze.process().output().right(3000).toStdString();
    pause(1500ms); // the windows' first changes rebuild the row

    // gamma onto alpha's leading zone: before it.
    auto t = deze.tabs();
    const QRect alpha = t.value(u"alpha"_s);
    const QRect gamma = t.value(u"gamma"_s);
    ASSERT_LT(alpha.x(), gamma.x());
    dragFromTo(gamma.center(), QPoint(alpha.left() + 3, alpha.center().y()));
    EXPECT_TRUE(waitUntil(
        [&] {
            t = deze.tabs();
            return t.value(u"gamma"_s).x() < t.value(u"alpha"_s).x();
        },
        5s))
        << "gamma " << t.value(u"gamma"_s).x() << " alpha " << t.value(u"alpha"_s).x() << "\n"
        << deze.process().output().right(3000).toStdString();
    EXPECT_FALSE(storedDefaults().contains(u"customGroupMembers"_s)) << "a reorder groups nothing";
    pause(1000ms);
    screenshot(u"taskrow-drag-reordered"_s);

    // alpha into beta's middle: one custom group of the two.
    t = deze.tabs();
    dragFromTo(t.value(u"alpha"_s).center(), t.value(u"beta"_s).center());
    static const QRegularExpression grouped(u"customGroupMembers</key>\\s*<dict>\\s*<key>"_s);
    EXPECT_TRUE(waitUntil([&] { return grouped.match(storedDefaults()).hasMatch(); }, 5s))
        << storedDefaults().toStdString() << "\n"
        << deze.process().output().right(3000).toStdString();
    pause(1500ms);
    screenshot(u"taskrow-drag-grouped"_s);
}

} // namespace

namespace {

// The Quickly Launch row's built-in items: Show Desktop dragged onto the switcher's leading half
// goes first, and a click on it shows the desktop.
TEST(QuicklyLaunchRow, AnItemDraggedOntoAnotherMovesAndShowDesktopShowsTheDesktop)
{
    writeUngroupedDefaults();
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
    const auto items = [&] { return paintedButtons(QString::fromUtf8(deze.readOutput())); };
    const QString pivo = u"[quicklyLaunchItem:piVo]"_s;
    const QString desktop = u"[quicklyLaunchItem:desktop]"_s;
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto p = items();
            return p.contains(pivo) && p.contains(desktop);
        },
        30s))
        << deze.output().right(3000).toStdString();
    pause(1500ms);
    screenshot(u"quickly-launch-row"_s);

    // Resting on an item shows its name as its help tag, though the bar never has the focus.
    const auto shownWindows = [&] {
        return tool(
            u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(deze.pid()) })
            .split(u'\n', Qt::SkipEmptyParts)
            .size();
    };
    const auto before = shownWindows();
    movePointerTo(items().value(pivo).center());
    EXPECT_TRUE(waitUntil([&] { return shownWindows() > before; }, 5s)) << "no help tag";
    pause(300ms);
    screenshot(u"quickly-launch-help-tag"_s);
    movePointerTo(QPoint(640, 400));
    EXPECT_TRUE(waitUntil([&] { return shownWindows() == before; }, 5s));

    auto p = items();
    ASSERT_LT(p.value(pivo).x(), p.value(desktop).x());
    dragFromTo(p.value(desktop).center(), QPoint(p.value(pivo).left() + 3, p.value(pivo).center().y()));
    static const QRegularExpression first(
        u"quicklyLaunchOrder</key>\\s*<array>\\s*<string>desktop</string>"_s);
    EXPECT_TRUE(waitUntil([&] { return first.match(storedDefaults()).hasMatch(); }, 5s))
        << storedDefaults().toStdString() << "\n"
        << deze.output().right(3000).toStdString();
    EXPECT_TRUE(waitUntil(
        [&] {
            p = items();
            return p.value(desktop).x() < p.value(pivo).x();
        },
        5s));
    pause(500ms);
    screenshot(u"quickly-launch-reordered"_s);

    clickAt(items().value(desktop).center(), 1);
    EXPECT_TRUE(waitUntil(
        [&] {
            return tool(u"xprop"_s, { u"-root"_s, u"_NET_SHOWING_DESKTOP"_s }).contains(u"= 1"_s);
        },
        5s))
        << tool(u"xprop"_s, { u"-root"_s, u"_NET_SHOWING_DESKTOP"_s }).toStdString();
}

} // namespace

namespace {

// The drag source's file dragged from its window to `target` and dropped there; what the source
// said when the drag ended.
QString dragFromSource(const QStringList& arguments, QPoint target)
{
    QProcess source;
    source.setProcessChannelMode(QProcess::MergedChannels);
    source.start(QStringLiteral(DEZE_DRAG_SOURCE), arguments);
    if (!source.waitForReadyRead(10000)
        || !waitUntil([] { return windowTitled(u"Drag Source"_s).has_value(); }, 10s))
        return u"no drag source"_s;
    pause(500ms);
    const QPoint start = middleOfWindow(u"Drag Source"_s);
    tool(u"xdotool"_s, { u"mousemove"_s, QString::number(start.x()), QString::number(start.y()) });
    pause(200ms);
    tool(u"xdotool"_s, { u"mousedown"_s, u"1"_s });
    pause(300ms);
    for (int step = 1; step <= 10; ++step) {
        const QPoint p = start + (target - start) * step / 10;
        tool(u"xdotool"_s, { u"mousemove"_s, QString::number(p.x()), QString::number(p.y()) });
        pause(40ms);
    }
    pause(200ms);
    tool(u"xdotool"_s, { u"mouseup"_s, u"1"_s });
    source.waitForFinished(30000);
    return QString::fromUtf8(source.readAll());
}

// An application's desktop entry dragged from another program onto the row becomes an item of
// its own, stored with the settings, and a click on that item starts the application.
TEST(QuicklyLaunchRow, ADroppedApplicationEntryBecomesAnItemThatOpensIt)
{
    writeUngroupedDefaults();
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + u"/dropped"_s;
    QDir().mkpath(folder);
    const QString entryPath = QFileInfo(folder).canonicalFilePath() + u"/dropped-client.desktop"_s;
    {
        QFile entry(entryPath);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        entry.write("[Desktop Entry]\nType=Application\nName=Dropped Client\n"
                    "Exec=xterm -T \"Dropped Client\" -e sleep 120\nTerminal=false\n");
    }

    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
    QMap<QString, QRect> painted;
    const auto items = [&] {
        painted.insert(paintedButtons(QString::fromUtf8(deze.readOutput())));
        return painted;
    };
    // Not Show Desktop: a file held there shows the desktop, and the source's window with it.
    const QString finder = u"[quicklyLaunchItem:finder]"_s;
    const QString dropped = u"[quicklyLaunchItem:custom:"_s + entryPath + u"]"_s;
    ASSERT_TRUE(waitUntil([&] { return items().contains(finder); }, 30s))
        << deze.output().right(3000).toStdString();
    pause(1500ms);
    ASSERT_FALSE(items().contains(dropped));

    const QPoint target = items().value(finder).center();
    const QString sourceSaid = dragFromSource({ entryPath }, target);

    EXPECT_TRUE(waitUntil([&] { return storedDefaults().contains(entryPath); }, 5s))
        << sourceSaid.toStdString() << " dropped at " << target.x() << "," << target.y();
    ASSERT_TRUE(waitUntil([&] { return items().contains(dropped); }, 5s))
        << deze.output().right(3000).toStdString();
    pause(800ms);
    screenshot(u"quickly-launch-dropped-entry"_s);

    ASSERT_FALSE(windowTitled(u"Dropped Client"_s).has_value());
    clickAt(items().value(dropped).center(), 1);
    EXPECT_TRUE(waitUntil([] { return windowTitled(u"Dropped Client"_s).has_value(); }, 10s))
        << deze.output().right(3000).toStdString();
    pause(500ms);
    screenshot(u"quickly-launch-dropped-opened"_s);
    if (const auto w = windowTitled(u"Dropped Client"_s); w && w->pid > 0)
        tool(u"kill"_s, { QString::number(w->pid) });
}

// A source that keeps every request for its data waiting 3 s, as a stuck program does: the drop
// is refused once its files had not come in time, and nothing is stored (Qt's drop data waited
// for them and took them).
TEST(QuicklyLaunchRow, ADropFromASourceThatDoesNotHandOverItsFilesInTimeIsRefused)
{
    writeUngroupedDefaults();
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + u"/dropped"_s;
    QDir().mkpath(folder);
    const QString entryPath = QFileInfo(folder).canonicalFilePath() + u"/slow-client.desktop"_s;
    {
        QFile entry(entryPath);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        entry.write("[Desktop Entry]\nType=Application\nName=Slow Client\nExec=true\n");
    }
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
    QMap<QString, QRect> painted;
    const QString finder = u"[quicklyLaunchItem:finder]"_s;
    ASSERT_TRUE(waitUntil(
        [&] {
            painted.insert(paintedButtons(QString::fromUtf8(deze.readOutput())));
            return painted.contains(finder);
        },
        30s));
    pause(1500ms);

    const QString sourceSaid
        = dragFromSource({ u"--answer-after"_s, u"3000"_s, entryPath }, painted.value(finder).center());
    pause(1s);
    EXPECT_FALSE(storedDefaults().contains(entryPath));
    EXPECT_TRUE(deze.terminate(10s).has_value()) << "still running and answering";
}

// A dropped xterm entry copied to the favourites from its menu is listed by the Start Menu, and
// that favourite's "Remove" takes it out of the list again (the item stays in Quickly Launch, so
// nothing is asked).
TEST(QuicklyLaunchRow, AnItemCopiedToTheFavoritesIsListedByTheStartMenuAndRemovedThere)
{
    writeUngroupedDefaults();
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + u"/dropped"_s;
    QDir().mkpath(folder);
    const QString entryPath = QFileInfo(folder).canonicalFilePath() + u"/terminal-copy.desktop"_s;
    {
        QFile entry(entryPath);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        entry.write("[Desktop Entry]\nType=Application\nName=Terminal Copy\nExec=xterm\nTerminal=false\n");
    }
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true;deze.startmenu.debug=true"_s });
    QString log;
    QMap<QString, QRect> painted;
    const auto items = [&] {
        log += QString::fromUtf8(deze.readOutput());
        painted = paintedButtons(log);
        return painted;
    };
    const auto pick = [&](QPoint at, int downs) { return pickFromMenu(deze.pid(), at, downs); };
    const QString finder = u"[quicklyLaunchItem:finder]"_s;
    const QString dropped = u"[quicklyLaunchItem:custom:"_s + entryPath + u"]"_s;
    ASSERT_TRUE(waitUntil([&] { return items().contains(finder); }, 30s)) << log.right(3000).toStdString();
    pause(1500ms);
    (void)dragFromSource({ entryPath }, items().value(finder).center());
    ASSERT_TRUE(waitUntil([&] { return items().contains(dropped); }, 5s)) << log.right(3000).toStdString();
    pause(800ms);
    ASSERT_FALSE(storedFavorites().contains(entryPath));

    // Its menu: its name, "Change Icon…", "Remove Terminal Copy", "Copy to Favorites".
    ASSERT_TRUE(pick(items().value(dropped).center(), 4));
    ASSERT_TRUE(waitUntil([&] { return storedFavorites().contains(entryPath); }, 5s))
        << "the favourite is stored\n"
        << storedFavorites().toStdString();

    pause(500ms);
    screenshot(u"qlf-copied-to-favorites"_s);
    // The start button leads the bar the row lies on.
    clickAt({ 20, items().value(finder).center().y() }, 1);
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"Start Menu"_s).has_value(); }, 5s))
        << log.right(3000).toStdString();
    QRect favorite;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (auto it = items().cbegin(); it != painted.cend(); ++it)
                if (it.key().startsWith(u"[favorite:"_s) && it.key().contains(u"terminal-copy"_s))
                    favorite = *it;
            return !favorite.isEmpty();
        },
        5s))
        << log.right(4000).toStdString();
    pause(700ms); // the opening animation ends
    // The new favourite comes last: the list is scrolled to it.
    movePointerTo({ 100, 300 });
    for (int i = 0; i < 10; ++i)
        tool(u"xdotool"_s, { u"click"_s, u"5"_s });
    pause(500ms);
    for (auto it = items().cbegin(); it != painted.cend(); ++it)
        if (it.key().startsWith(u"[favorite:"_s) && it.key().contains(u"terminal-copy"_s))
            favorite = *it;
    screenshot(u"qlf-copied-favorite"_s);

    // "Remove" is the favourite's first entry.
    ASSERT_TRUE(pick(favorite.center(), 1));
    EXPECT_TRUE(waitUntil([&] { return !storedFavorites().contains(entryPath); }, 5s))
        << storedFavorites().toStdString();
    pause(500ms);
    screenshot(u"qlf-removed-favorite"_s);
    EXPECT_TRUE(items().contains(dropped)) << "the Quickly Launch item stays";
    EXPECT_TRUE(deze.terminate(10s).has_value());
}

} // namespace
