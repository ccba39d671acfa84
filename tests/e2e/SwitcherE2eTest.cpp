#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The settings file before the program starts: the bar stays shown, the switcher lists windows
// without pictures.
void writeSettings()
{
    ASSERT_TRUE(keepTaskbarShown("<key>piVoPreviewMode</key><string>No Preview</string>"));
}

void xdotool(const QStringList& arguments)
{
    tool(u"xdotool"_s, arguments);
}

bool switcherShown(qint64)
{
    // xdotool answers 1 when it finds no window.
    int status = 1;
    tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"^Pivo Switcher$"_s }, &status);
    return status == 0;
}

// The windows at the top of the display's tree, by id.
QStringList topLevelWindows()
{
    QStringList ids;
    for (const QString& line : tool(u"xwininfo"_s, { u"-root"_s, u"-children"_s }).split(u'\n')) {
        const QString entry = line.trimmed();
        if (entry.startsWith(u"0x"_s))
            ids.append(entry.section(u' ', 0, 0));
    }
    return ids;
}

class SwitcherOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeSettings();
        deze = std::make_unique<DezeProcess>(
            QStringList {}, QStringList { u"QT_LOGGING_RULES=deze.switcher.debug=true"_s });
        ASSERT_TRUE(deze->waitForOutput("running on", 30s)) << deze->output().toStdString();
        // Up once the first window list is read and the hot keys are held.
        pause(2500ms);
        xdotool({ u"search"_s, u"--name"_s, u"^alpha$"_s, u"windowactivate"_s, u"--sync"_s });
        ASSERT_TRUE(waitUntil([] { return activeWindowName() == u"alpha"_s; }, 5s));
    }
    void TearDown() override { xdotool({ u"keyup"_s, u"ctrl"_s }); }

    std::unique_ptr<DezeProcess> deze;
};

TEST_F(SwitcherOnX11, ControlTabShowsTheListTabsStepAndReleasingControlActivatesTheSelection)
{
    xdotool({ u"keydown"_s, u"ctrl"_s });
    xdotool({ u"key"_s, u"Tab"_s });
    ASSERT_TRUE(waitUntil([&] { return switcherShown(deze->pid()); }, 5s))
        << deze->readOutput().toStdString();
    pause(500ms);
    screenshot(u"switcher-shown"_s);
    // Three presses 0.3 s apart step three times; two within 0.2 s step once.
    for (int i = 0; i < 3; ++i) {
        pause(300ms);
        xdotool({ u"key"_s, u"Tab"_s });
    }
    xdotool({ u"key"_s, u"Tab"_s });
    pause(500ms);
    EXPECT_EQ(deze->readOutput().count("deze.switcher: selected"), 3);
    EXPECT_EQ(activeWindowName(), u"alpha"_s) << "nothing is activated while Control is held";
    // Up from the lock row goes round to the last window row: a window of the last xterm group.
    xdotool({ u"key"_s, u"Escape"_s });
    ASSERT_TRUE(waitUntil([&] { return !switcherShown(deze->pid()); }, 5s));
    xdotool({ u"key"_s, u"Tab"_s });
    ASSERT_TRUE(waitUntil([&] { return switcherShown(deze->pid()); }, 5s));
    pause(300ms);
    xdotool({ u"key"_s, u"Up"_s });
    pause(500ms);
    screenshot(u"switcher-last-window"_s);
    xdotool({ u"keyup"_s, u"ctrl"_s });
    EXPECT_TRUE(waitUntil([&] { return !switcherShown(deze->pid()); }, 5s))
        << deze->readOutput().toStdString();
    const QStringList xterms { u"beta"_s, u"gamma"_s, u"delta"_s };
    EXPECT_TRUE(waitUntil([&] { return xterms.contains(activeWindowName()); }, 5s))
        << "the selected xterm came forward: " << activeWindowName().toStdString() << "\n"
        << deze->readOutput().toStdString();
}

TEST_F(SwitcherOnX11, AQuickTapActivatesNothingAndEscapeAndControlEscapeClose)
{
    xdotool({ u"key"_s, u"ctrl+Tab"_s });
    pause(1000ms);
    EXPECT_FALSE(switcherShown(deze->pid()));
    EXPECT_EQ(activeWindowName(), u"alpha"_s);

    xdotool({ u"keydown"_s, u"ctrl"_s });
    xdotool({ u"key"_s, u"Tab"_s });
    ASSERT_TRUE(waitUntil([&] { return switcherShown(deze->pid()); }, 5s));
    pause(300ms);
    const QStringList firstShow = topLevelWindows();
    xdotool({ u"key"_s, u"Tab"_s });
    pause(300ms);
    xdotool({ u"key"_s, u"Escape"_s });
    EXPECT_TRUE(waitUntil([&] { return !switcherShown(deze->pid()); }, 5s));
    xdotool({ u"keyup"_s, u"ctrl"_s });
    pause(300ms);
    EXPECT_EQ(activeWindowName(), u"alpha"_s);

    // Opened from its entry it stays up without Control; Control+Escape closes it.
    xdotool({ u"keydown"_s, u"ctrl"_s });
    xdotool({ u"key"_s, u"Tab"_s });
    ASSERT_TRUE(waitUntil([&] { return switcherShown(deze->pid()); }, 5s));
    xdotool({ u"key"_s, u"Return"_s }); // the lock row: locked open
    pause(300ms);
    QStringList made;
    for (const QString& id : topLevelWindows())
        if (!firstShow.contains(id))
            made.append(id);
    EXPECT_TRUE(made.isEmpty()) << "the switcher's windows are those of its first showing; new: "
                                << made.join(u' ').toStdString();
    xdotool({ u"keyup"_s, u"ctrl"_s });
    pause(500ms);
    EXPECT_TRUE(switcherShown(deze->pid())) << "locked open";
    screenshot(u"switcher-locked"_s);
    xdotool({ u"key"_s, u"ctrl+Escape"_s });
    EXPECT_TRUE(waitUntil([&] { return !switcherShown(deze->pid()); }, 5s));
}

// X11 has no privacy grants: "Reset Permission Access" stays in the header's menu, disabled, so the keys
// that would reach it pass over it and no permission window opens.
TEST_F(SwitcherOnX11, ResetPermissionAccessOpensNoWindowWhereTheDesktopHasNoGrants)
{
    xdotool({ u"keydown"_s, u"ctrl"_s });
    xdotool({ u"key"_s, u"Tab"_s });
    ASSERT_TRUE(waitUntil([&] { return switcherShown(deze->pid()); }, 5s));
    xdotool({ u"key"_s, u"Return"_s }); // the lock row: locked open
    pause(300ms);
    xdotool({ u"keyup"_s, u"ctrl"_s });
    QRect menuButton;
    QString log;
    ASSERT_TRUE(waitUntil(
        [&] {
            log += QString::fromUtf8(deze->readOutput());
            menuButton = paintedButtons(log).value(u"[previewModeMenu]"_s);
            return !menuButton.isEmpty();
        },
        10s))
        << log.right(2000).toStdString();
    clickAt(menuButton.center(), 1);
    pause(600ms); // the menu takes the keyboard once it is mapped
    screenshot(u"switcher-header-menu"_s);
    // "Lock Pivo Open", the four modes, then "Reset Permission Access".
    for (int i = 0; i < 6; ++i)
        xdotool({ u"key"_s, u"Down"_s });
    xdotool({ u"key"_s, u"Return"_s });
    pause(3s); // the permission window would have come by now
    EXPECT_FALSE(windowTitled(u"Enable Deze Features"_s).has_value())
        << QString(log + QString::fromUtf8(deze->readOutput())).right(3000).toStdString();
    screenshot(u"switcher-no-permission-window"_s);
}

} // namespace
