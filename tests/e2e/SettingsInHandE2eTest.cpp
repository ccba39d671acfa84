#include "e2e/SettingsTabControls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The Settings window as a user handles it on a 1280 × 800 desktop: the wheel over its pages, its
// pop-ups and what its choices show, with a bottom bar that stays.
class SettingsInHand : public SettingsTabControls {
protected:
    void SetUp() override { ASSERT_TRUE(writeSettingsEntries(bottomBar)); }

    static inline const QByteArray bottomBar
        = "<key>autoHideEnabled</key><false/><key>taskbarLocation</key><string>bottomL</string>";

    static QStringList environment()
    {
        return { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.taskbar.debug=true;deze.shell.debug=true;"
                 "deze.startmenu.debug=true;deze.appearance.debug=true"_s };
    }

    // Picks the entry `downs` entries down in the Icons & Colors page's Save/Load menu.
    bool saveLoadEntry(DezeProcess& deze, int downs)
    {
        const QRect button = waitForControl(deze, u"iconsSaveLoadMenu"_s);
        if (button.isEmpty() || clickOpening(deze, button.center()) < 0)
            return false;
        pause(300ms); // the menu takes the keyboard once it is mapped
        for (int i = 0; i < downs; ++i)
            pressKeys({ u"Down"_s });
        pressKeys({ u"Return"_s });
        return true;
    }
    // Gives the keyboard to the window whose title starts with `title` and presses `keys` there.
    static bool keysTo(const QString& title, const QStringList& keys, std::chrono::milliseconds limit = 20s)
    {
        QString window;
        if (!waitUntil(
                [&] {
                    window
                        = tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--name"_s, u'^' + title })
                              .section(u'\n', 0, 0)
                              .trimmed();
                    return !window.isEmpty();
                },
                limit))
            return false;
        tool(u"xdotool"_s, { u"windowactivate"_s, u"--sync"_s, window });
        pause(300ms);
        for (const QString& key : keys) {
            tool(u"xdotool"_s, { u"key"_s, u"--clearmodifiers"_s, key });
            pause(150ms);
        }
        return true;
    }

    // The value the settings file holds for `key` as its plist text ("last", "33", "true"), or
    // empty when the file has none.
    static QString stored(const QString& key)
    {
        QFile file(qEnvironmentVariable("XDG_CONFIG_HOME") + u"/deze/com.dezesoftware.deze.plist"_s);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromUtf8(file.readAll());
        const QRegularExpression entry(
            u"<key>"_s + QRegularExpression::escape(key) + uR"(</key>\s*<(\w+)(?:/>|>([^<]*)</\1>))"_s);
        const auto found = entry.match(text);
        if (!found.hasMatch())
            return {};
        return found.captured(2).isEmpty() ? found.captured(1) : found.captured(2);
    }

    // The newest place of a control noted after `mark`, or none.
    QRect newestSince(DezeProcess& deze, const QString& name, qsizetype mark)
    {
        log_ = QString::fromUtf8(deze.readOutput());
        return paintedButtons(log_.mid(mark)).value(u'[' + name + u']');
    }

    // Three notches of the wheel, downwards, over `at`.
    static void wheelDown(QPoint at)
    {
        movePointerTo(at);
        pause(200ms);
        tool(u"xdotool"_s, { u"click"_s, u"--repeat"_s, u"3"_s, u"--delay"_s, u"120"_s, u"5"_s });
    }

    // The desktop's work area, as the window manager publishes it.
    static QRect workArea()
    {
        const QString said = tool(u"xprop"_s, { u"-root"_s, u"_NET_WORKAREA"_s });
        const QStringList numbers = said.section(u'=', 1).split(u',', Qt::SkipEmptyParts);
        if (numbers.size() < 4)
            return {};
        return QRect(numbers[0].trimmed().toInt(), numbers[1].trimmed().toInt(), numbers[2].trimmed().toInt(),
            numbers[3].trimmed().toInt());
    }
    // The Settings window with the window manager's frame around it.
    static QRect settingsFrame()
    {
        const QRect client = windowRect(u"Deze Settings"_s);
        const QStringList extents
            = tool(u"xprop"_s, { u"-name"_s, u"Deze Settings"_s, u"_NET_FRAME_EXTENTS"_s })
                  .section(u'=', 1)
                  .split(u',', Qt::SkipEmptyParts);
        if (client.isEmpty() || extents.size() < 4)
            return client;
        return client.adjusted(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(),
            extents[1].trimmed().toInt(), extents[3].trimmed().toInt());
    }
    // The band the bar's row takes across the screen, where the start button was painted last.
    QRect barBand(DezeProcess& deze)
    {
        const QRect start = waitForControl(deze, u"startButtonControl"_s, 10s);
        return start.isEmpty() ? QRect() : QRect(0, start.top(), 1280, start.height());
    }
    // The window inside the work area, clear of the bar, with its footer's Close button shown.
    void expectFits(DezeProcess& deze, const QString& picture)
    {
        pause(1s);
        screenshot(picture);
        const QRect frame = settingsFrame();
        const QRect area = workArea();
        SCOPED_TRACE(picture.toStdString());
        ASSERT_FALSE(frame.isEmpty());
        EXPECT_TRUE(area.contains(frame))
            << "window " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << " in " << area.y() << "+" << area.height();
        const QRect bar = barBand(deze);
        EXPECT_FALSE(bar.isEmpty());
        EXPECT_FALSE(bar.intersects(frame)) << "over the bar at " << bar.y() << "+" << bar.height();
        // The newest place: a window carried to a new place notes its controls there without
        // painting them again.
        const QRect close = waitForControl(deze, u"tabCloseButton"_s, 10s);
        EXPECT_FALSE(close.isEmpty()) << "the footer's Close was not painted";
        if (!close.isEmpty()) {
            EXPECT_TRUE(frame.contains(close) && area.contains(close)) << "Close at " << close.y();
        }
    }

    // The geometry of the window titled `title`, by xwininfo; empty when there is none.
    static QRect windowRect(const QString& title)
    {
        const QString info = tool(u"xwininfo"_s, { u"-name"_s, title });
        static const QRegularExpression x(uR"(Absolute upper-left X:\s+(-?\d+))"_s),
            y(uR"(Absolute upper-left Y:\s+(-?\d+))"_s), w(uR"(Width:\s+(\d+))"_s),
            h(uR"(Height:\s+(\d+))"_s);
        if (!x.match(info).hasMatch())
            return {};
        return QRect(x.match(info).captured(1).toInt(), y.match(info).captured(1).toInt(),
            w.match(info).captured(1).toInt(), h.match(info).captured(1).toInt());
    }
};

// The wheel over a picker, a slider and a spin box of the Settings tab scrolls the page and
// changes none of them; once a control has the focus, the wheel is its own.
TEST_F(SettingsInHand, TheWheelScrollsThePageOverEachKindOfControlUntilOneIsFocused)
{
    DezeProcess deze({}, environment());
    const struct {
        const char* words;
        const char* target;
        const char* control;
        const char* key;
    } kinds[] = {
        { "taskbar location position", "search.locationDock", "newWindowsGo", "newWindowsGo" },
        { "applications container icon size", "search.startIconSize", "slider:appContainerIconSize",
            "appContainerIconSize" },
        { "battery colors", "search.expertBattery", "threshold:High", "batteryHighThreshold" },
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.control);
        ASSERT_TRUE(goToRow(deze, QString::fromUtf8(kind.words), QString::fromUtf8(kind.target)))
            << log_.right(3000).toStdString();
        const QString control = QString::fromUtf8(kind.control);
        const QRect before = settledControl(deze, control);
        ASSERT_FALSE(before.isEmpty()) << log_.right(3000).toStdString();
        pause(2s); // anything the search's opening wrote is on disk
        const QString value = stored(QString::fromUtf8(kind.key));
        const qsizetype mark = logMark(deze);
        wheelDown(before.center());
        pause(600ms);
        screenshot(u"settings-wheel-over-"_s + control.section(u':', -1));
        const QRect after = newestSince(deze, control, mark);
        EXPECT_FALSE(after.isEmpty()) << "the page did not scroll under the control";
        if (!after.isEmpty()) {
            EXPECT_LT(after.top(), before.top()) << "the page scrolled up the screen";
        }
        pause(2500ms); // a change would be saved by now
        EXPECT_EQ(stored(QString::fromUtf8(kind.key)), value) << "the wheel changed the setting";
        // Put back where the search left it, for the next kind's search button.
        movePointerTo(QPoint(before.center().x(), before.center().y() + 300));
    }

    // Clicked into, the spin box takes the wheel.
    const QRect spin = settledControl(deze, u"threshold:High"_s);
    ASSERT_FALSE(spin.isEmpty());
    const QString value = stored(u"batteryHighThreshold"_s);
    clickAt(QPoint(spin.left() + 30, spin.center().y()), 1);
    pause(300ms);
    tool(u"xdotool"_s, { u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"120"_s, u"5"_s });
    EXPECT_TRUE(waitUntil([&] { return stored(u"batteryHighThreshold"_s) != value; }, 10s))
        << "the focused spin box did not take the wheel";
    endsCleanly(deze);
}

// A location chosen in the Location pop-up is the one item the menu ticks afterwards.
TEST_F(SettingsInHand, TheLocationPopUpTicksOnlyTheChosenLocation)
{
    DezeProcess deze({}, environment());
    ASSERT_TRUE(goToRow(deze, u"taskbar location position"_s, u"search.locationDock"_s))
        << log_.right(3000).toStdString();
    const QRect popUp = settledControl(deze, u"taskbarLocation"_s);
    ASSERT_FALSE(popUp.isEmpty()) << log_.right(3000).toStdString();
    qsizetype mark = logMark(deze);
    ASSERT_GE(clickOpening(deze, popUp.center()), 0) << "the location menu did not open";
    ASSERT_TRUE(logged(deze, u"location menu ticks Bottom Left (Classic)\n"_s))
        << log_.right(2000).toStdString();
    pause(300ms); // the menu takes the keyboard once it is mapped
    // Bottom Left (Classic), Top-On-Top-L, then Bottom Right.
    pressKeys({ u"Down"_s, u"Down"_s, u"Down"_s, u"Return"_s });
    ASSERT_TRUE(waitUntil([] { return stored(u"taskbarLocation"_s) == u"bottomR"_s; }, 15s));
    // The bar moved: the pop-up stays where the card put it.
    const QRect again = settledControl(deze, u"taskbarLocation"_s);
    mark = logMark(deze);
    ASSERT_GE(clickOpening(deze, again.center()), 0) << "the location menu did not open again";
    EXPECT_TRUE(waitUntil(
        [&] {
            log_ = QString::fromUtf8(deze.readOutput());
            return log_.indexOf(u"location menu ticks "_s, mark) >= 0;
        },
        10s));
    const qsizetype said = log_.indexOf(u"location menu ticks "_s, mark);
    ASSERT_GE(said, 0);
    EXPECT_EQ(log_.mid(said).section(u'\n', 0, 0), u"location menu ticks Bottom Right"_s);
    pause(500ms);
    screenshot(u"settings-location-popup-one-tick"_s);
    pressKeys({ u"Escape"_s });
    endsCleanly(deze);
}

// A Start Menu image named in the manifest shows in the Start Menu, under the menu's surfaces or
// over them, also after a restart.
TEST_F(SettingsInHand, TheChosenStartMenuImageShowsInTheStartMenu)
{
    const QString support = qEnvironmentVariable("XDG_DATA_HOME") + u"/deze"_s;
    ASSERT_TRUE(QDir().mkpath(support + u"/IconCache/custom_icons"_s));
    QImage image(780, 1048, QImage::Format_RGB32);
    image.fill(QColor(230, 20, 20));
    ASSERT_TRUE(image.save(support + u"/IconCache/custom_icons/start_menu_background.png"_s));
    QFile manifest(support + u"/custom_app_icons.json"_s);
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly | QIODevice::Truncate));
    manifest.write(R"({"folder":"custom_icons","applications":{},
        "themeIcons":{"startMenuBackgroundImage":"start_menu_background.png"}})");
    manifest.close();

    const auto reddish = [](QColor c) { return c.red() > c.green() + 25 && c.red() > c.blue() + 25; };
    for (const bool swapped : { false, true }) {
        SCOPED_TRACE(swapped ? "image over the surfaces" : "image under the surfaces");
        ASSERT_TRUE(writeSettingsEntries(
            bottomBar + "<key>startMenuSwapLayers</key>" + (swapped ? "<true/>" : "<false/>")));
        DezeProcess deze({}, environment());
        startButton_ = {};
        ASSERT_TRUE(findStartButton(deze)) << deze.output().right(3000).toStdString();
        pause(1s); // the bar's first rebuilds
        clickAt(startButton_, 1);
        ASSERT_TRUE(
            waitUntil([] { return windowTitled(u"Start Menu"_s) && !windowHidden(u"Start Menu"_s); }, 10s));
        pause(1s); // the menu comes in under a short animation
        const QImage shot(screenshot(swapped ? u"start-menu-image-over"_s : u"start-menu-image-under"_s));
        const QRect menu = windowRect(u"Start Menu"_s);
        ASSERT_FALSE(menu.isEmpty());
        const int red = countPixels(shot, menu, reddish);
        EXPECT_GT(red, menu.width() * menu.height() / 3)
            << red << " reddish pixels of " << menu.width() << "x" << menu.height();
        closeStartMenu();
        endsCleanly(deze);
    }
}

// An icon pack made through the Icons & Colors page: its icons exported as a package, taken off,
// then the package imported and applied again; the start button and xterm's tab show its icons.
TEST_F(SettingsInHand, AnIconPackExportedThenImportedThroughTheIconsPageIsApplied)
{
    // The icons as the page leaves them: an orange start image and a magenta icon for xterm.
    const QString support = qEnvironmentVariable("XDG_DATA_HOME") + u"/deze"_s;
    const QString manual = support + u"/IconCache/custom_icons"_s;
    ASSERT_TRUE(QDir().mkpath(manual));
    for (const auto& [name, colour] :
        { std::pair(u"start.png"_s, QColor(255, 140, 0)), std::pair(u"xterm.png"_s, QColor(255, 0, 255)) }) {
        QImage icon(64, 64, QImage::Format_ARGB32);
        icon.fill(colour);
        ASSERT_TRUE(icon.save(manual + u'/' + name));
    }
    QFile manifest(support + u"/custom_app_icons.json"_s);
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly | QIODevice::Truncate));
    manifest.write(R"({"folder":"custom_icons","applications":{"XTerm":{"appName":"XTerm",
        "iconName":"xterm.png","bundleIdentifier":"debian-xterm"}},"themeIcons":{"dezeIcon":"start.png"}})");
    manifest.close();
    ASSERT_TRUE(writeSettingsEntries(bottomBar + "<key>didSeedDefaultAppColors</key><true/>"));

    const auto orange
        = [](QColor c) { return c.red() > 200 && c.green() > 100 && c.green() < 180 && c.blue() < 60; };
    const auto magenta = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() > 200; };
    DezeProcess deze({}, environment());
    ASSERT_TRUE(findStartButton(deze)) << deze.output().right(3000).toStdString();
    const QRect startArea(startButton_ - QPoint(14, 12), QSize(28, 24));
    ASSERT_TRUE(openSettingsTab(deze, u"Icons & Colors"_s));
    pause(800ms);

    // Export… as "Holiday".
    ASSERT_TRUE(saveLoadEntry(deze, 2));
    ASSERT_TRUE(keysTo(u"Export Icon Pack"_s, { u"ctrl+a"_s }));
    typeText(u"Holiday"_s);
    pressKeys({ u"Return"_s });
    const QString package = QDir::homePath() + u"/Holiday.qpak"_s;
    ASSERT_TRUE(answerFileDialog(u"Export Deze Icon Pack"_s, package));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(package); }, 20s)) << "no package written";

    // Icon Defaults takes the application icons off: xterm's tab shows its own again.
    const QRect tab = waitForControl(
        deze, [](const QString& note) { return note == u"alpha"_s; }, 10s);
    ASSERT_FALSE(tab.isEmpty());
    ASSERT_GT(countPixels(QImage(screenshot(u"icon-pack-before"_s)), tab, magenta), 100);
    ASSERT_TRUE(saveLoadEntry(deze, 4));
    ASSERT_TRUE(keysTo(u"Restore Default Icons"_s, { u"Return"_s }));
    ASSERT_TRUE(waitUntil(
        [&] { return countPixels(QImage(screenshot(u"icon-pack-defaults"_s)), tab, magenta) == 0; }, 20s))
        << "xterm's icon stayed";

    // Import… the package: asked, its dialog, imported and applied.
    ASSERT_TRUE(saveLoadEntry(deze, 3));
    ASSERT_TRUE(answerFileDialog(u"Import Deze Package or Preset"_s, package));
    ASSERT_TRUE(keysTo(u"Apply this visual package"_s, { u"Return"_s })) << "no visual-package question";
    ASSERT_TRUE(keysTo(u"Import Deze Package"_s, {}));
    screenshot(u"icon-pack-import-dialog"_s);
    pressKeys({ u"Return"_s });
    // The icon pack's own questions, each answered with its first button.
    EXPECT_TRUE(keysTo(u"Import Success"_s, { u"Return"_s }, 15s)) << "no question to apply the icons";
    keysTo(u"Apply the package colors"_s, { u"Return"_s }, 5s);
    EXPECT_TRUE(waitUntil(
        [&] {
            const QImage shot(screenshot(u"icon-pack-applied"_s));
            return countPixels(shot, startArea, orange) > 60;
        },
        30s))
        << "the start button does not show the pack's image\n"
        << deze.readOutput().right(3000).toStdString();
    EXPECT_TRUE(waitUntil(
        [&] { return countPixels(QImage(screenshot(u"icon-pack-applied-tab"_s)), tab, magenta) > 100; }, 20s))
        << "xterm's tab does not show the pack's icon";
    EXPECT_TRUE(QFileInfo::exists(support + u"/IconCache/Holiday"_s)) << "installed under its own name";
    endsCleanly(deze);
}

// At 1280 × 800 the window lies inside the work area with its footer in view: beside a bar that
// stays, after the bar moved to the top, and clear of a bar that hides.
TEST_F(SettingsInHand, TheWindowFitsBesideTheBarWithItsFooterInView)
{
    {
        DezeProcess deze({}, environment());
        ASSERT_TRUE(openSettingsTab(deze, u"QLF Combined"_s));
        expectFits(deze, u"settings-fit-bar-shown"_s);

        // The bar moves to the top while the window is open.
        ASSERT_TRUE(goToRow(deze, u"taskbar location position"_s, u"search.locationDock"_s));
        const QRect popUp = settledControl(deze, u"taskbarLocation"_s);
        ASSERT_GE(clickOpening(deze, popUp.center()), 0);
        pause(300ms);
        // Bottom Left (Classic), Top-On-Top-L, Bottom Right, Top-On-Top-R, then Top Left.
        pressKeys({ u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Return"_s });
        const qsizetype moving = logMark(deze);
        ASSERT_TRUE(waitUntil(
            [&] {
                const QRect start = waitForControl(deze, u"startButtonControl"_s, 1s, moving);
                return !start.isEmpty() && start.top() < 100 && workArea().top() > 0;
            },
            20s))
            << "the bar did not move to the top";
        // The window follows the bar out of its way.
        EXPECT_TRUE(waitUntil([] { return workArea().contains(settingsFrame()); }, 10s));
        pause(500ms);
        const QRect tab = waitForControl(deze, u"settingsTab:QLF Combined"_s);
        const qsizetype mark = logMark(deze);
        clickAt(tab.center(), 1);
        ASSERT_TRUE(waitUntil(
            [&] {
                log_ = QString::fromUtf8(deze.readOutput());
                return log_.indexOf(u"shows tab QLF Combined"_s, mark) >= 0;
            },
            10s))
            << "the QLF Combined tab was not clicked at " << tab.y();
        expectFits(deze, u"settings-fit-bar-moved-top"_s);
        endsCleanly(deze);
    }
    ASSERT_TRUE(writeSettingsEntries(
        "<key>autoHideEnabled</key><true/><key>taskbarLocation</key><string>bottomL</string>"));
    DezeProcess deze({}, environment());
    startButton_ = {}; // the first process's
    // The hidden bar comes up at the screen's bottom line, with its start button.
    movePointerTo(QPoint(640, 799));
    ASSERT_TRUE(openSettingsTab(deze, u"QLF Combined"_s));
    expectFits(deze, u"settings-fit-bar-auto-hidden"_s);
    endsCleanly(deze);
}

// The first Tab press shows where the keyboard is, on the tab row; Escape closes the window with
// the keyboard on a button.
TEST_F(SettingsInHand, TabShowsTheFocusAtOnceAndEscapeClosesFromAButton)
{
    DezeProcess deze({}, environment());
    const QRect search = openSettingsAtTop(deze);
    ASSERT_FALSE(search.isEmpty());
    ASSERT_TRUE(activateWindowTitled(u"Deze Settings"_s));
    const QRect first = waitForControl(deze, u"settingsTab:Deze Settings"_s);
    const QRect last = waitForControl(deze, u"settingsTab:Help & About"_s);
    ASSERT_FALSE(first.isEmpty() || last.isEmpty());
    const QRect row = first.united(last).adjusted(-4, -4, 4, 4);
    QImage before(screenshot(u"settings-focus-before"_s));
    for (int press = 1; press <= 3; ++press) {
        pressKeys({ u"Tab"_s });
        pause(400ms);
        const QImage after(screenshot(u"settings-focus-tab-"_s + QString::number(press)));
        int changed = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                changed += before.pixel(x, y) != after.pixel(x, y);
        EXPECT_GT(changed, 20) << "Tab press " << press << " showed no focus mark on the tab row";
        before = after;
    }

    // A button takes the keyboard (pressed, and let go away from it), and Escape closes the window.
    movePointerTo(search.center());
    tool(u"xdotool"_s, { u"mousedown"_s, u"1"_s });
    pause(200ms);
    movePointerTo(search.center() + QPoint(0, 80));
    tool(u"xdotool"_s, { u"mouseup"_s, u"1"_s });
    pause(300ms);
    ASSERT_FALSE(windowTitled(u"Search Settings"_s).has_value()) << "the button was clicked";
    pressKeys({ u"Escape"_s });
    EXPECT_TRUE(waitUntil([] { return windowHidden(u"Deze Settings"_s); }, 10s)) << "Escape left the window";
    endsCleanly(deze);
}

// Search Settings opens the group that holds its row also while the group's card is open.
TEST_F(SettingsInHand, TheSearchOpensAShutGroupOfAnOpenCard)
{
    DezeProcess deze({}, environment());
    ASSERT_TRUE(goToRow(deze, u"settings menu colors"_s, u"search.appearanceSettingsColors"_s))
        << log_.right(3000).toStdString();
    ASSERT_FALSE(settledControl(deze, u"settingsColorRow.Background"_s).isEmpty())
        << "the group did not open";
    // Shut by its header; the card stays open.
    const QRect header = settledControl(deze, u"settingsColorsHeader"_s);
    ASSERT_FALSE(header.isEmpty());
    clickAt(header.center(), 1);
    pause(600ms);
    screenshot(u"settings-search-group-shut"_s);
    const qsizetype mark = logMark(deze);
    ASSERT_TRUE(goToRow(deze, u"settings menu colors"_s, u"search.appearanceSettingsColors"_s))
        << log_.right(3000).toStdString();
    EXPECT_FALSE(waitForControl(deze, u"settingsColorRow.Background"_s, 10s, mark).isEmpty())
        << "the search left the group shut";
    pause(600ms);
    screenshot(u"settings-search-group-opened"_s);
    endsCleanly(deze);
}

// The Alternate AX list stays in the expert card after "alpha", a window on screen, is added to
// the blacklist.
TEST_F(SettingsInHand, TheAlternateAXRowsStayShownAfterATitleIsBlacklisted)
{
    ASSERT_TRUE(writeSettingsEntries(bottomBar
        + "<key>alternateAXIdentifierApps</key><array><string>org.example.listed</string></array>"));
    DezeProcess deze({}, environment());
    ASSERT_TRUE(goToRow(deze, u"blacklist"_s, u"search.expertBlacklist"_s)) << log_.right(3000).toStdString();
    ASSERT_FALSE(settledControl(deze, u"alternateAXEntry:org.example.listed"_s).isEmpty());
    const QRect field = settledControl(deze, u"blacklistEntry"_s);
    const QRect add = settledControl(deze, u"blacklistAdd"_s);
    ASSERT_FALSE(field.isEmpty() || add.isEmpty());
    clickAt(field.center(), 1);
    typeText(u"alpha"_s);
    const qsizetype mark = logMark(deze);
    clickAt(add.center(), 1);
    // The blacklisted window's tab goes: the rows are made again, and shown.
    EXPECT_FALSE(waitForControl(deze, u"alternateAXEntry:org.example.listed"_s, 15s, mark).isEmpty())
        << "the Alternate AX rows are not shown";
    pause(600ms);
    screenshot(u"settings-ax-rows-after-alpha"_s);
    endsCleanly(deze);
}

// A tick in a list of forty rows changes that row's box where it is: the row under the pointer
// stays under it.
TEST_F(SettingsInHand, ATickInTheCombinedListKeepsTheRowUnderThePointer)
{
    const QString folder = QDir::homePath() + u"/Notes"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    QJsonArray favorites;
    for (int i = 0; i < 40; ++i) {
        const QString path = folder + u"/note %1.txt"_s.arg(i, 2, 10, QChar(u'0'));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QJsonObject favorite;
        favorite.insert(u"id"_s, QString(u"path:"_s + path));
        favorite.insert(u"name"_s, QFileInfo(path).fileName());
        favorite.insert(u"kind"_s, u"path"_s);
        favorite.insert(u"value"_s, path);
        favorite.insert(u"order"_s, i);
        favorites.append(favorite);
    }
    ASSERT_TRUE(writeSettingsEntries(bottomBar + "<key>startFavorites</key><data>"
        + QJsonDocument(favorites).toJson(QJsonDocument::Compact).toBase64() + "</data>"));
    DezeProcess deze({}, environment());
    ASSERT_TRUE(openSettingsTab(deze, u"QLF Combined"_s));
    const QString anchor = u"launchEntry:"_s;
    const QRect top
        = waitForControl(deze, [&](const QString& note) { return note.startsWith(u'[' + anchor); });
    ASSERT_FALSE(top.isEmpty()) << log_.right(2000).toStdString();
    // Half-way down the list.
    movePointerTo(top.center());
    tool(u"xdotool"_s, { u"click"_s, u"--repeat"_s, u"8"_s, u"--delay"_s, u"60"_s, u"5"_s });
    pause(800ms);
    log_ = QString::fromUtf8(deze.readOutput());
    // The row now under the pointer's height in the middle of the list.
    const QPoint middle(top.center().x(), top.center().y() + 200);
    QString name;
    QRect place;
    for (const auto& [note, at] : paintedButtons(log_).asKeyValueRange())
        if (note.startsWith(u'[' + anchor) && at.contains(middle)) {
            name = note.mid(1, note.size() - 2);
            place = at;
        }
    ASSERT_FALSE(name.isEmpty()) << "no row at the middle";
    const QString id = name.mid(anchor.size());
    const QRect tickBox = waitForControl(deze, u"quicklyLaunchBox:"_s + id, 5s);
    ASSERT_FALSE(tickBox.isEmpty());
    const QPoint box(tickBox.left() + 8, tickBox.center().y());
    movePointerTo(box);
    pause(200ms);
    screenshot(u"launch-list-before-tick"_s);
    const qsizetype mark = logMark(deze);
    clickAt(box, 1);
    // The path of the row's file goes into the Quickly Launch row's paths.
    const QString path = id.section(u':', 1);
    EXPECT_TRUE(waitUntil(
        [&] {
            QFile file(qEnvironmentVariable("XDG_CONFIG_HOME") + u"/deze/com.dezesoftware.deze.plist"_s);
            return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(path);
        },
        10s))
        << "the tick did not reach Quickly Launch: " << id.toStdString();
    pause(1500ms);
    screenshot(u"launch-list-after-tick"_s);
    log_ = QString::fromUtf8(deze.readOutput());
    const QRect moved = paintedButtons(log_.mid(mark)).value(u'[' + name + u']');
    EXPECT_TRUE(moved.isEmpty() || moved == place)
        << "the row moved from " << place.y() << " to " << moved.y();
    for (const auto& [note, at] : paintedButtons(log_.mid(mark)).asKeyValueRange())
        EXPECT_FALSE(note.startsWith(u'[' + anchor) && at.contains(box) && note != u'[' + name + u']')
            << "another row came under the pointer: " << note.toStdString();
    endsCleanly(deze);
}

} // namespace
