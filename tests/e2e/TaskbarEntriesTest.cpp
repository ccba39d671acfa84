#include "e2e/X11Desktop.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

using namespace deze::e2e;
using namespace std::chrono_literals;

namespace {

xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

// The last list of entries the taskbar said it shows: the titles in its bar row.
struct ShownEntries {
    int shown = -1;
    int inBarRow = -1;
    QStringList titles;
};

std::optional<ShownEntries> lastShownEntries(const QByteArray& output)
{
    static const QRegularExpression line(
        QStringLiteral(R"(taskbar entries: (\d+) shown, (\d+) in the bar row: ?([^\n]*))"));
    std::optional<ShownEntries> last;
    auto it = line.globalMatch(QString::fromUtf8(output));
    while (it.hasNext()) {
        const auto match = it.next();
        ShownEntries entries;
        entries.shown = match.captured(1).toInt();
        entries.inBarRow = match.captured(2).toInt();
        const QString titles = match.captured(3).trimmed();
        if (!titles.isEmpty())
            entries.titles = titles.split(QStringLiteral(", "));
        last = entries;
    }
    return last;
}

int titlesNaming(const ShownEntries& entries, const QString& name)
{
    int count = 0;
    for (const QString& title : entries.titles)
        count += title.contains(name) ? 1 : 0;
    return count;
}

TEST(TaskbarEntries, TheTaskAreaShowsOneEntryPerXtermWindow)
{
    ASSERT_TRUE(windowTitled(QStringLiteral("alpha"))) << "the virtual desktop has its xterm windows";
    ASSERT_TRUE(windowTitled(QStringLiteral("beta")));

    keepTaskbarShown();
    // The bar names what it shows in a debug log only.
    DezeProcess deze({}, { QStringLiteral("QT_LOGGING_RULES=deze.taskbar.debug=true") });
    ASSERT_TRUE(deze.waitForOutput("running on xcb", 15s)) << deze.output().toStdString();
    // The window scan publishes the tasks a moment after start; the bar follows each publication.
    const bool both = waitUntil(
        [&] {
            const auto entries = lastShownEntries(deze.output());
            return entries && titlesNaming(*entries, QStringLiteral("alpha")) == 1
                && titlesNaming(*entries, QStringLiteral("beta")) == 1;
        },
        30s);
    ASSERT_TRUE(both) << deze.output().toStdString();
    const auto entries = lastShownEntries(deze.output());
    ASSERT_TRUE(entries);
    EXPECT_GE(entries->inBarRow, 2) << "both fit in the bar row of a wide screen";
    EXPECT_EQ(entries->shown, entries->titles.size());
    screenshot(QStringLiteral("taskbar-entries"));

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value()) << deze.output().toStdString();
    EXPECT_EQ(*status, 0);
}

// The window-list watchdog looks only while the bar's list is empty with windows open: a normal
// start, whose first scan lists the windows, never has it warn, nor do the windows that come and
// go afterwards.
TEST(TaskbarEntries, ANormalStartNeverHasTheWindowListWatchdogWarn)
{
    keepTaskbarShown();
    DezeProcess deze({}, { QStringLiteral("QT_LOGGING_RULES=deze.taskbar.debug=true") });
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto entries = lastShownEntries(deze.readOutput());
            return entries && titlesNaming(*entries, QStringLiteral("alpha")) == 1
                && titlesNaming(*entries, QStringLiteral("beta")) == 1;
        },
        30s))
        << deze.output().toStdString();
    QProcess gamma;
    gamma.start(QStringLiteral("xterm"), { QStringLiteral("-T"), QStringLiteral("gamma") });
    ASSERT_TRUE(waitUntil([] { return windowTitled(QStringLiteral("gamma")).has_value(); }, 20s));
    pause(2s);
    gamma.kill();
    gamma.waitForFinished(5000);
    // Past two of the watchdog's looks.
    pause(12s);
    EXPECT_FALSE(deze.readOutput().contains("listed no window")) << deze.output().toStdString();
    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

// A client that retitles its window as fast as the X server takes it: the program takes the
// flood in bounded rounds and reads the titles at most once per short gap, and still shows the
// last title once the flood is over.
TEST(TaskbarEntries, AfterAFloodOfTitleChangesTheTabShowsTheLastTitle)
{
    keepTaskbarShown();
    DezeProcess deze({}, { QStringLiteral("QT_LOGGING_RULES=deze.taskbar.debug=true") });
    ASSERT_TRUE(deze.waitForOutput("running on xcb", 15s)) << deze.output().toStdString();

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const auto intern = [c](const char* name) { return internAtom(c, name); };
    const xcb_atom_t netName = intern("_NET_WM_NAME"), utf8 = intern("UTF8_STRING");
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 100, 100, 300, 200, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const auto retitle = [&](const std::string& title) {
        const auto size = static_cast<std::uint32_t>(title.size());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netName, utf8, 8, size, title.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, utf8, 8, size, title.data());
    };
    retitle("flooded take 0");
    xcb_map_window(c, window);
    xcb_flush(c);
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto entries = lastShownEntries(deze.readOutput());
            return entries && titlesNaming(*entries, QStringLiteral("flooded take")) == 1;
        },
        20s))
        << deze.output().toStdString();

    constexpr int takes = 200000;
    for (int take = 1; take <= takes; ++take) {
        retitle("flooded take " + std::to_string(take));
        if (take % 64 == 0)
            xcb_flush(c);
    }
    xcb_flush(c);
    const QString last = QStringLiteral("flooded take %1").arg(takes);
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto entries = lastShownEntries(deze.readOutput());
            return entries && entries->titles.contains(last);
        },
        30s))
        << "the last title never came: " << lastShownEntries(deze.output())->titles.join(u", ").toStdString();
    EXPECT_TRUE(deze.isRunning());
    xcb_disconnect(c);
}

// A program whose first window stays off the taskbar (a splash, a tool window) is an accessory
// until its first task window comes; the bar lists that window then, though it knew the process
// as an accessory a moment before and nothing else changes after.
TEST(TaskbarEntries, AProgramThatShowsATaskWindowAfterAnUnlistedOneGetsItsTab)
{
    keepTaskbarShown();
    DezeProcess deze({}, { QStringLiteral("QT_LOGGING_RULES=deze.taskbar.debug=true") });
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto entries = lastShownEntries(deze.readOutput());
            return entries && titlesNaming(*entries, QStringLiteral("alpha")) == 1;
        },
        30s))
        << deze.output().toStdString();

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const auto intern = [c](const char* name) { return internAtom(c, name); };
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const auto open = [&](const std::string& title, bool listed) {
        const xcb_window_t window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 100, 100, 300, 200, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
            static_cast<std::uint32_t>(title.size()), title.data());
        if (!listed) {
            const xcb_atom_t skip = intern("_NET_WM_STATE_SKIP_TASKBAR");
            xcb_change_property(
                c, XCB_PROP_MODE_REPLACE, window, intern("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1, &skip);
        }
        xcb_map_window(c, window);
        xcb_flush(c);
    };
    open("unlisted splash", false);
    ASSERT_TRUE(waitUntil([] { return windowTitled(QStringLiteral("unlisted splash")).has_value(); }, 20s));
    // Long enough for the bar to have taken the process in as it was.
    pause(2s);
    open("listed after the splash", true);
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto entries = lastShownEntries(deze.readOutput());
            return entries && titlesNaming(*entries, QStringLiteral("listed after the splash")) == 1;
        },
        20s))
        << deze.output().toStdString();
    EXPECT_EQ(titlesNaming(*lastShownEntries(deze.output()), QStringLiteral("unlisted splash")), 0);
    xcb_disconnect(c);
}

} // namespace
