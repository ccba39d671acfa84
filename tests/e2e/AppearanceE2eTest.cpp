#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The session's user defaults, with the bar kept shown and the given extra keys.
void writeDefaults(const QByteArray& extra)
{
    ASSERT_TRUE(writeSettingsEntries(
        "<key>autoHideEnabled</key><false/><key>didSeedDefaultAppColors</key><true/>" + extra));
}

// A custom icon for xterm's desktop entry: a magenta square in the manual pack.
void writeXtermIcon()
{
    const QString support = qEnvironmentVariable("XDG_DATA_HOME") + u"/deze"_s;
    const QString pack = support + u"/IconCache/custom_icons"_s;
    QDir().mkpath(pack);
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(QColor(255, 0, 255));
    ASSERT_TRUE(icon.save(pack + u"/xterm.png"_s));
    QFile manifest(support + u"/custom_app_icons.json"_s);
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly | QIODevice::Truncate));
    manifest.write(
        R"({"folder":"custom_icons","applications":{"XTerm":{"appName":"XTerm","iconName":"xterm.png","bundleIdentifier":"debian-xterm"}}})");
}

class Deze {
public:
    Deze() : process_({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s }) { }
    QMap<QString, QRect> buttons() { return paintedButtons(QString::fromUtf8(process_.readOutput())); }
    DezeProcess& process() { return process_; }

private:
    DezeProcess process_;
};

bool waitForButton(Deze& deze, const QString& title)
{
    const bool shown = waitUntil([&] { return deze.buttons().contains(title); }, 30s);
    waitUntil([] { return false; }, 1500ms); // the windows' first changes rebuild the row
    return shown;
}

// xterm's tab takes the custom icon of its desktop entry and its application colour, then, in the
// light text mode, the chosen text colour at the text opacity.
TEST(AppearanceOnTheDesktop, XtermsTabShowsItsCustomIconColourAndLightText)
{
    writeXtermIcon();
    writeDefaults(
        R"(<key>defaultAppColors</key><dict><key>debian-xterm</key><string>Custom:#00C000</string></dict>
<key>tabColorOpacity</key><real>0.8</real>)");
    {
        Deze deze;
        ASSERT_TRUE(waitForButton(deze, u"beta"_s)) << deze.process().output().toStdString();
        const QImage shot(screenshot(u"appearance-xterm-icon-and-colour"_s));
        const QRect button = deze.buttons()[u"beta"_s];
        EXPECT_GT(countPixels(shot, button,
                      [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() > 200; }),
            100)
            << "the magenta custom icon";
        EXPECT_GT(countPixels(shot, button,
                      [](QColor c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 40; }),
            button.width() * button.height() / 4)
            << "the green application colour";
        ASSERT_TRUE(deze.process().terminate(10s).has_value());
    }

    writeDefaults(R"(<key>useLightColorMode</key><true/><key>lightModeTextColor</key><string>#FF0000</string>
<key>textItemOpacity</key><real>0.5</real><key>boldTaskbarText</key><true/>)");
    Deze deze;
    ASSERT_TRUE(waitForButton(deze, u"beta"_s)) << deze.process().output().toStdString();
    const QImage shot(screenshot(u"appearance-light-text"_s));
    const QRect button = deze.buttons()[u"beta"_s];
    const auto reddish = [](QColor c) { return c.red() > c.green() + 50 && c.red() > c.blue() + 50; };
    EXPECT_GT(countPixels(shot, button, reddish), 20) << "red titles";
    // At half opacity the text never reaches full red.
    EXPECT_EQ(countPixels(shot, button, [&](QColor c) { return reddish(c) && c.red() > 235; }), 0);
    ASSERT_TRUE(deze.process().terminate(10s).has_value());
}

const QByteArray bottomBar = "<key>taskbarLocation</key><string>bottomL</string>";

// The start button's square on the 1280 × 800 screen, the bar at the bottom.
const QRect startButtonArea(4, 772, 32, 28);

bool bluish(QColor c)
{
    return c.blue() > c.red() + 60 && c.blue() > 150;
}

// The start button shows the program's own icon by default; a "dezeIcon" theme image of the
// active pack replaces it, grey while grayscale is on, and xterm's tab takes the pack's icon.
TEST(AppearanceOnTheDesktop, TheStartButtonShowsTheProgramsIconThenThePacksImageInGrey)
{
    writeDefaults(bottomBar);
    {
        Deze deze;
        ASSERT_TRUE(waitForButton(deze, u"beta"_s)) << deze.process().output().toStdString();
        const QImage shot(screenshot(u"appearance-start-button-default"_s));
        EXPECT_GT(countPixels(shot, startButtonArea, bluish), 60) << "the program's blue icon";
        ASSERT_TRUE(deze.process().terminate(10s).has_value());
    }

    // The icons as applying a pack leaves them: its images in the manual pack, named in the file.
    writeXtermIcon();
    const QString support = qEnvironmentVariable("XDG_DATA_HOME") + u"/deze"_s;
    QImage start(64, 64, QImage::Format_ARGB32);
    start.fill(QColor(255, 140, 0));
    ASSERT_TRUE(start.save(support + u"/IconCache/custom_icons/start.png"_s));
    QFile manifest(support + u"/custom_app_icons.json"_s);
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly | QIODevice::Truncate));
    manifest.write(
        R"({"folder":"custom_icons","sourcePack":"Holiday","applications":{"XTerm":{"appName":"XTerm",
        "iconName":"xterm.png","bundleIdentifier":"debian-xterm"}},"themeIcons":{"dezeIcon":"start.png"}})");
    manifest.close();
    writeDefaults(bottomBar + R"(<key>startImageGrayscale</key><true/>)");
    Deze deze;
    ASSERT_TRUE(waitForButton(deze, u"beta"_s)) << deze.process().output().toStdString();
    const QImage shot(screenshot(u"appearance-start-button-pack-grey"_s));
    const auto orange
        = [](QColor c) { return c.red() > 200 && c.green() > 100 && c.green() < 180 && c.blue() < 60; };
    const auto grey = [](QColor c) {
        return std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8 && c.red() > 90;
    };
    EXPECT_EQ(countPixels(shot, startButtonArea, orange), 0) << "shown in grey";
    EXPECT_EQ(countPixels(shot, startButtonArea, bluish), 0) << "the program's icon is replaced";
    EXPECT_GT(countPixels(shot, startButtonArea, grey), 60);
    EXPECT_GT(countPixels(shot, deze.buttons()[u"beta"_s],
                  [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() > 200; }),
        100)
        << "xterm's tab keeps the pack's icon in colour";
    ASSERT_TRUE(deze.process().terminate(10s).has_value());
}

// "Deze Settings" from the start button's menu puts the Settings window's task on the bar;
// closing the window takes it away.
TEST(AppearanceOnTheDesktop, TheSettingsWindowHasATaskWhileItIsOpen)
{
    writeDefaults(bottomBar);
    Deze deze;
    ASSERT_TRUE(waitForButton(deze, u"beta"_s)) << deze.process().output().toStdString();
    EXPECT_FALSE(deze.buttons().contains(u"Deze™️ Settings"_s));
    clickAt({ 20, 783 }, 3);
    waitUntil([] { return false; }, 600ms);
    tool(u"xdotool"_s, { u"key"_s, u"Down"_s, u"Return"_s });
    ASSERT_TRUE(waitUntil([&] { return deze.buttons().contains(u"Deze™️ Settings"_s); }, 10s))
        << deze.process().output().right(3000).toStdString();
    waitUntil([] { return false; }, 800ms);
    screenshot(u"appearance-settings-task"_s);
    tool(u"wmctrl"_s, { u"-c"_s, u"Deze Settings"_s });
    // The bar says what it shows whenever that changes: its last word names no Settings task.
    EXPECT_TRUE(waitUntil(
        [&] {
            const QString log = QString::fromUtf8(deze.process().readOutput());
            const QString last = log.mid(log.lastIndexOf(u"taskbar entries:"_s)).section(u'\n', 0, 0);
            return last.contains(u"beta"_s) && !last.contains(u"Deze™️ Settings"_s);
        },
        10s))
        << deze.process().output().right(2000).toStdString();
    screenshot(u"appearance-settings-task-closed"_s);
    ASSERT_TRUE(deze.process().terminate(10s).has_value());
}

} // namespace
