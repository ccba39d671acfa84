#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The whole program on a desktop of two desktops and three xterms (alpha, beta, gamma), driven as
// a user drives it: clicks on its task buttons and the entries of their menus. Each button says
// in the debug log where it painted.
class TaskbarWindowActions : public ::testing::Test {
protected:
    // Starts the program; `settings` are written to its property-list file first.
    void start(QMap<QString, bool> settings = {})
    {
        // The bar the clicks land on stays where it is.
        if (!settings.contains(u"autoHideEnabled"_s))
            settings.insert(u"autoHideEnabled"_s, false);
        writeSettings(settings);
        deze_ = std::make_unique<DezeProcess>(
            QStringList {}, QStringList { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
        ASSERT_TRUE(waitUntil(
            [&] {
                const auto b = buttons();
                return b.contains(u"alpha"_s) && b.contains(u"beta"_s) && b.contains(u"gamma"_s);
            },
            30s))
            << deze_->output().toStdString();
        pause(1500ms); // the windows' first changes rebuild the row
    }
    void TearDown() override
    {
        if (deze_) {
            EXPECT_EQ(deze_->terminate(10s), std::optional<int>(0));
        }
    }

    // Title to the screen rectangle of its newest button.
    QMap<QString, QRect> buttons()
    {
        log_ += QString::fromUtf8(deze_->readOutput());
        return paintedButtons(log_);
    }
    void click(const QString& title) { clickAt(buttons()[title].center(), 1); }
    // Opens a button's menu and picks the entry `downs` steps from its top.
    bool pickFromMenu(const QString& title, int downs)
    {
        return deze::e2e::pickFromMenu(deze_->pid(), buttons()[title].center(), downs);
    }

    static QList<quint32> rootCardinals(const QString& property)
    {
        QList<quint32> values;
        const auto text = tool(u"xprop"_s, { u"-root"_s, property }).section(u'=', 1);
        for (const auto& part : text.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const auto value = part.trimmed().toUInt(&ok, 0);
            if (ok)
                values.append(value);
        }
        return values;
    }
    static QRect workArea()
    {
        const auto v = rootCardinals(u"_NET_WORKAREA"_s);
        return v.size() >= 4 ? QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3])) : QRect();
    }
    static std::optional<quint32> currentDesktop()
    {
        const auto v = rootCardinals(u"_NET_CURRENT_DESKTOP"_s);
        return v.isEmpty() ? std::nullopt : std::optional(v.front());
    }
    static bool showingDesktop() { return rootCardinals(u"_NET_SHOWING_DESKTOP"_s) == QList<quint32> { 1 }; }
    // The titles of the windows the window manager shows now, of those asked about.
    static QStringList viewable(const QStringList& titles)
    {
        QStringList shown;
        for (const auto& title : titles) {
            const auto w = windowTitled(title);
            if (w && tool(u"xwininfo"_s, { u"-id"_s, QString::number(w->id) }).contains(u"IsViewable"_s))
                shown.append(title);
        }
        return shown;
    }
    static QStringList states(const QString& title)
    {
        const auto w = windowTitled(title);
        return w ? w->states : QStringList();
    }
    // The client area in root coordinates, as xwininfo reports it.
    static QRect placeOf(const QString& title)
    {
        const auto w = windowTitled(title);
        if (!w)
            return {};
        const auto text = tool(u"xwininfo"_s, { u"-id"_s, QString::number(w->id) });
        const auto number = [&](const QString& label) {
            return QRegularExpression(label + u":\\s*(-?\\d+)"_s).match(text).captured(1).toInt();
        };
        return { number(u"Absolute upper-left X"_s), number(u"Absolute upper-left Y"_s), number(u"Width"_s),
            number(u"Height"_s) };
    }

    std::unique_ptr<DezeProcess> deze_;
    QString log_;

private:
    static void writeSettings(const QMap<QString, bool>& settings)
    {
        QList<std::pair<QString, QString>> values;
        for (auto it = settings.begin(); it != settings.end(); ++it)
            values.append({ it.key(), it.value() ? u"<true/>"_s : u"<false/>"_s });
        ASSERT_TRUE(deze::e2e::writeSettings(values));
    }
};

// Focus moved by other means (wmctrl) reaches the taskbar: a click on the window that lost the
// focus brings it back instead of minimizing it, and only a click on the window that has the
// focus minimizes it.
TEST_F(TaskbarWindowActions, AClickActivatesAWindowThatLostTheFocusElsewhere)
{
    start();
    tool(u"wmctrl"_s, { u"-a"_s, u"beta"_s });
    pause(1s);
    tool(u"wmctrl"_s, { u"-a"_s, u"alpha"_s });
    pause(2s);
    ASSERT_EQ(activeWindowName(), u"alpha"_s);

    click(u"beta"_s);
    EXPECT_TRUE(waitUntil([] { return activeWindowName() == u"beta"_s; }, 5s))
        << activeWindowName().toStdString();
    pause(500ms);
    EXPECT_FALSE(states(u"beta"_s).contains(u"_NET_WM_STATE_HIDDEN"_s)) << "beta was minimized";
    screenshot(u"window-actions-focus-from-elsewhere"_s);

    pause(2s); // the refresh publishes beta as the active task
    click(u"beta"_s);
    EXPECT_TRUE(waitUntil([] { return states(u"beta"_s).contains(u"_NET_WM_STATE_HIDDEN"_s); }, 5s))
        << "the active task's click minimizes it";
}

// A window on the second desktop is reached from the first: its desktop becomes current, then the
// window is activated.
TEST_F(TaskbarWindowActions, AClickOnAWindowOfAnotherDesktopGoesThere)
{
    tool(u"wmctrl"_s, { u"-r"_s, u"gamma"_s, u"-t"_s, u"1"_s });
    ASSERT_TRUE(waitUntil([] { return currentDesktop() == 0u; }, 5s));
    start();
    click(u"gamma"_s);
    EXPECT_TRUE(waitUntil([] { return currentDesktop() == 1u; }, 5s))
        << "current desktop " << currentDesktop().value_or(99);
    EXPECT_TRUE(waitUntil([] { return activeWindowName() == u"gamma"_s; }, 5s))
        << activeWindowName().toStdString();
    EXPECT_FALSE(states(u"gamma"_s).contains(u"_NET_WM_STATE_DEMANDS_ATTENTION"_s));
    screenshot(u"window-actions-other-desktop"_s);
}

// With a taskbar that stays shown (it reserves its edge), "Maximize Window" gives the window the
// window manager's maximized state inside the work area, clear of the panel; "Un-Maximize Window"
// gives back the frame it had.
TEST_F(TaskbarWindowActions, MaximizeFillsTheWorkAreaAndUnMaximizeGivesTheFrameBack)
{
    start({ { u"autoHideEnabled"_s, false } });
    const QRect screen(0, 0, 1280, 800);
    ASSERT_TRUE(waitUntil([&] { return !workArea().isEmpty() && workArea() != screen; }, 15s))
        << "the shown taskbar reserves its edge";
    const QRect panel = buttons()[u"gamma"_s];
    const QRect original = placeOf(u"gamma"_s);
    ASSERT_FALSE(original.isEmpty());

    ASSERT_TRUE(pickFromMenu(u"gamma"_s, 2)); // the application's submenu, then "Maximize Window"
    EXPECT_TRUE(waitUntil(
        [] {
            const auto s = states(u"gamma"_s);
            return s.contains(u"_NET_WM_STATE_MAXIMIZED_VERT"_s)
                && s.contains(u"_NET_WM_STATE_MAXIMIZED_HORZ"_s);
        },
        5s))
        << states(u"gamma"_s).join(u' ').toStdString();
    pause(500ms);
    const QRect maximized = placeOf(u"gamma"_s);
    const QRect area = workArea();
    EXPECT_TRUE(area.contains(maximized)) << "maximized at " << maximized.x() << "," << maximized.y() << " "
                                          << maximized.width() << "x" << maximized.height();
    EXPECT_GE(maximized.width(), area.width() - 20);
    EXPECT_GE(maximized.height(), area.height() - 40);
    EXPECT_FALSE(maximized.intersects(panel));
    screenshot(u"window-actions-maximized"_s);

    ASSERT_TRUE(pickFromMenu(u"gamma"_s, 3)); // "Un-Maximize Window"
    EXPECT_TRUE(
        waitUntil([] { return !states(u"gamma"_s).contains(u"_NET_WM_STATE_MAXIMIZED_VERT"_s); }, 5s));
    EXPECT_TRUE(waitUntil([&] { return placeOf(u"gamma"_s).size() == original.size(); }, 5s))
        << "un-maximized to " << placeOf(u"gamma"_s).width() << "x" << placeOf(u"gamma"_s).height()
        << ", was " << original.width() << "x" << original.height();
    EXPECT_FALSE(states(u"gamma"_s).contains(u"_NET_WM_STATE_MAXIMIZED_HORZ"_s));
    screenshot(u"window-actions-unmaximized"_s);
}

// Show Desktop (the Quickly Launch item) clears the screen and a second press brings it all back:
// through the window manager's showing-desktop mode where it has one, and, where it lists none,
// by minimizing the windows and restoring exactly those, not one the user had minimized.
TEST_F(TaskbarWindowActions, ShowDesktopComesBackWithOrWithoutTheWindowManagersMode)
{
    start();
    const QString item = u"[quicklyLaunchItem:desktop]"_s;
    ASSERT_TRUE(waitUntil([&] { return buttons().contains(item); }, 10s));
    const QStringList all { u"alpha"_s, u"beta"_s, u"gamma"_s };
    ASSERT_EQ(viewable(all), all);

    clickAt(buttons()[item].center(), 1);
    EXPECT_TRUE(waitUntil([] { return showingDesktop(); }, 5s));
    EXPECT_TRUE(waitUntil([&] { return viewable(all).isEmpty(); }, 5s))
        << viewable(all).join(u' ').toStdString();
    clickAt(buttons()[item].center(), 1);
    EXPECT_TRUE(waitUntil([] { return !showingDesktop(); }, 5s));
    EXPECT_TRUE(waitUntil([&] { return viewable(all) == all; }, 5s))
        << viewable(all).join(u' ').toStdString();

    // The window manager no longer lists the mode; gamma the user minimized himself.
    QStringList supported = tool(u"xprop"_s, { u"-root"_s, u"_NET_SUPPORTED"_s })
                                .section(u'=', 1)
                                .split(u',', Qt::SkipEmptyParts);
    for (auto& atom : supported)
        atom = atom.trimmed();
    ASSERT_TRUE(supported.removeAll(u"_NET_SHOWING_DESKTOP"_s) == 1);
    tool(u"xprop"_s,
        { u"-root"_s, u"-f"_s, u"_NET_SUPPORTED"_s, u"32a"_s, u"-set"_s, u"_NET_SUPPORTED"_s,
            supported.join(u',') });
    ASSERT_FALSE(tool(u"xprop"_s, { u"-root"_s, u"_NET_SUPPORTED"_s }).contains(u"_NET_SHOWING_DESKTOP"_s));
    tool(u"xdotool"_s, { u"windowminimize"_s, QString::number(windowTitled(u"gamma"_s)->id) });
    ASSERT_TRUE(waitUntil([&] { return viewable(all) == QStringList { u"alpha"_s, u"beta"_s }; }, 5s));
    pause(1500ms); // the bar takes in gamma's new state

    clickAt(buttons()[item].center(), 1);
    EXPECT_TRUE(waitUntil([&] { return viewable(all).isEmpty(); }, 5s))
        << viewable(all).join(u' ').toStdString();
    EXPECT_TRUE(states(u"alpha"_s).contains(u"_NET_WM_STATE_HIDDEN"_s)) << "minimized";
    EXPECT_FALSE(showingDesktop());
    pause(1s);
    screenshot(u"show-desktop-minimized"_s);
    clickAt(buttons()[item].center(), 1);
    EXPECT_TRUE(waitUntil(
        [&] {
            return viewable(all) == QStringList { u"alpha"_s, u"beta"_s };
        },
        5s))
        << viewable(all).join(u' ').toStdString();
    pause(1s);
    EXPECT_EQ(viewable(all), (QStringList { u"alpha"_s, u"beta"_s })) << "gamma stays minimized";
    EXPECT_FALSE(showingDesktop());
    screenshot(u"show-desktop-restored"_s);
}

} // namespace
