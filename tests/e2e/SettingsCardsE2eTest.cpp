#include "e2e/SettingsTabControls.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The option cards of the Settings tab, reached from the taskbar's menus, with two xterms on a
// bottom bar that stays.
class SettingsCards : public SettingsTabControls {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeSettingsEntries(
            "<key>autoHideEnabled</key><false/><key>taskbarLocation</key><string>bottomL</string>"));
    }

    void TearDown() override
    {
        if (client_.state() != QProcess::NotRunning) {
            client_.kill();
            client_.waitForFinished(5000);
        }
    }

    // The one-process client of three windows, "one", "two" and "three", mapped.
    bool startGroupClient()
    {
        client_.setProcessChannelMode(QProcess::MergedChannels);
        client_.start(QStringLiteral(DEZE_GROUP_CLIENT), { u"one"_s, u"two"_s, u"three"_s });
        return client_.waitForReadyRead(10000)
            && waitUntil([] { return windowTitled(u"three"_s).has_value(); }, 10s);
    }
    QProcess client_;

    static QStringList environment()
    {
        return { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.taskbar.debug=true;deze.shell.debug=true"_s };
    }

    // The xterm tab titled `title`, once painted.
    QRect tabOf(DezeProcess& deze, const QString& title, qsizetype since = 0)
    {
        return waitForControl(deze, [&](const QString& note) { return note == title; }, 30s, since);
    }

    // An xterm tab's "Arrange Tabs" → "⚙︎  Deze Group Settings": the Taskbar Options card opens
    // at the grouping rows.
    bool openGroupSettings(DezeProcess& deze)
    {
        const QRect tab = tabOf(deze, u"alpha"_s);
        if (tab.isEmpty()) {
            ADD_FAILURE() << "no tab for alpha";
            return false;
        }
        const QString menu = deze::e2e::clickOpening(deze.pid(), tab.center(), 3);
        if (menu.isEmpty()) {
            ADD_FAILURE() << "no tab menu";
            return false;
        }
        // The application's submenu, Maximize, Un-Maximize, Fullscreen, Resize Tab, Show/Hide
        // Title, then Arrange Tabs, whose first entry is the group settings; the keys reach the
        // menu shown last, so Return waits for the submenu.
        const int shown = visibleWindows(deze.pid());
        keysToWindow(menu,
            { u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Right"_s });
        if (!waitUntil([&] { return visibleWindows(deze.pid()) > shown; }, 10s)) {
            ADD_FAILURE() << "no Arrange Tabs submenu";
            return false;
        }
        keysToWindow(menu, { u"Return"_s });
        return logged(deze, u"row search.taskbarGrouping lit"_s)
            && logged(deze, u"scrolled to search.taskbarGrouping"_s);
    }
};

// The card opens with the Tab Groups and Stack Sorting rows lit and in view.
TEST_F(SettingsCards, AGroupSettingsEntryOpensTheTaskbarOptionsCardAtTheGroupingRows)
{
    DezeProcess deze({}, environment());
    ASSERT_TRUE(openGroupSettings(deze)) << log_.right(3000).toStdString();
    pause(800ms); // the scroll's animation, for the picture
    screenshot(u"taskbar-options-card-grouping-lit"_s);

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

// "Do not use labels on taskbar items" takes the titles off the tabs, and back.
TEST_F(SettingsCards, NoLabelsTakesTheTitlesOffTheTabs)
{
    DezeProcess deze({}, environment());
    ASSERT_TRUE(openGroupSettings(deze)) << log_.right(3000).toStdString();
    const QRect labelled = tabOf(deze, u"alpha"_s);
    const QRect box = waitForControl(deze, u"check:Do not use labels on taskbar items"_s);
    ASSERT_FALSE(box.isEmpty()) << log_.right(3000).toStdString();
    pause(800ms); // the scroll's animation: the box is noted again where it stops

    // The tab's newest place since `mark`.
    const auto alphaSince = [&](qsizetype mark) {
        log_ = QString::fromUtf8(deze.readOutput());
        return paintedButtons(log_.mid(mark)).value(u"alpha"_s);
    };
    qsizetype mark = logMark(deze);
    clickAt(waitForControl(deze, u"check:Do not use labels on taskbar items"_s).center(), 1);
    EXPECT_TRUE(waitUntil(
        [&] {
            const QRect bare = alphaSince(mark);
            return !bare.isEmpty() && bare.width() < labelled.width() / 2;
        },
        15s))
        << "the title stayed on the tab: " << alphaSince(mark).width() << " of " << labelled.width();
    screenshot(u"taskbar-options-labels-off"_s);

    mark = logMark(deze);
    clickAt(waitForControl(deze, u"check:Do not use labels on taskbar items"_s).center(), 1);
    EXPECT_TRUE(waitUntil([&] { return alphaSince(mark).width() == labelled.width(); }, 15s))
        << "the title did not come back: " << alphaSince(mark).width() << " of " << labelled.width();

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

// "Top Right (Original)" in the location pop-up puts the bar at the screen's top, the start button
// at its right.
TEST_F(SettingsCards, TopRightOriginalMovesTheTaskbarToTheTopRight)
{
    DezeProcess deze({}, environment());
    const QSize screen = screenSize();
    ASSERT_TRUE(screen.isValid());
    ASSERT_GT(tabOf(deze, u"alpha"_s).top(), screen.height() / 2) << "the bar starts at the bottom";
    ASSERT_TRUE(goToRow(deze, u"taskbar location position"_s, u"search.locationDock"_s))
        << log_.right(3000).toStdString();
    const QRect popUp = settledControl(deze, u"taskbarLocation"_s);
    ASSERT_FALSE(popUp.isEmpty()) << log_.right(3000).toStdString();
    screenshot(u"taskbar-options-card-location"_s);

    const qsizetype mark = logMark(deze);
    const QString menu = deze::e2e::clickOpening(deze.pid(), popUp.center(), 1);
    ASSERT_FALSE(menu.isEmpty()) << "the location menu did not open";
    // Bottom Left (Classic), Top-On-Top-L, Bottom Right, Top-On-Top-R, Top Left, then Top Right.
    keysToWindow(menu, { u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Return"_s });
    const auto newest = [&](const QString& name) {
        log_ = QString::fromUtf8(deze.readOutput());
        return paintedButtons(log_.mid(mark)).value(name);
    };
    EXPECT_TRUE(waitUntil(
        [&] {
            const QRect tab = newest(u"alpha"_s);
            const QRect start = newest(u"[startButtonControl]"_s);
            return !tab.isEmpty() && tab.bottom() < screen.height() / 2 && !start.isEmpty()
                && start.center().y() < screen.height() / 2 && start.center().x() > screen.width() / 2;
        },
        20s))
        << "tab at " << newest(u"alpha"_s).y() << ", start button at " << newest(u"[startButtonControl]"_s).x()
        << "," << newest(u"[startButtonControl]"_s).y() << "\n"
        << log_.right(3000).toStdString();
    pause(500ms); // the bar's move, for the picture
    screenshot(u"taskbar-options-top-right"_s);
    endsCleanly(deze);
}

// "Optimize Taskbar For Heavy Loads: Method Two" runs the program's main thread with one
// nanosecond of timer slack.
TEST_F(SettingsCards, MethodTwoGivesTheProgramOneNanosecondOfTimerSlack)
{
    DezeProcess deze({}, environment());
    const auto slack = [&] {
        QFile file(u"/proc/%1/timerslack_ns"_s.arg(deze.pid()));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    };
    ASSERT_TRUE(goToRow(deze, u"method two"_s, u"search.expertHeavyLoads"_s)) << log_.right(3000).toStdString();
    const QRect box = settledControl(deze, u"check:Optimize Taskbar For Heavy Loads: Method Two (REDO)"_s);
    ASSERT_FALSE(box.isEmpty()) << log_.right(3000).toStdString();
    screenshot(u"expert-card-heavy-loads"_s);
    // On in a fresh install: the slack is the activity's.
    EXPECT_TRUE(waitUntil([&] { return slack() == "1"; }, 15s)) << "timer slack " << slack().toStdString();
    // Off ends the activity, the thread's default slack back; on again starts it.
    tick(box);
    EXPECT_TRUE(waitUntil([&] { return !slack().isEmpty() && slack() != "1"; }, 15s))
        << "timer slack " << slack().toStdString();
    screenshot(u"expert-card-method-two-off"_s);
    tick(box);
    EXPECT_TRUE(waitUntil([&] { return slack() == "1"; }, 15s)) << "timer slack " << slack().toStdString();
    endsCleanly(deze);
}

// The colour met most often in a rectangle of a screenshot: a bar's or a tab's background.
QColor mostCommonColour(const QImage& shot, const QRect& rect)
{
    QHash<QRgb, int> counts;
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y) & 0xFFFFFFu];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor::fromRgb(best);
}

bool bluish(QColor c)
{
    return c.blue() > c.red() + 60 && c.blue() > c.green() + 20;
}

// The Surface's "Modern" colours the bar, "Bold Text" thickens the tab titles, "Blue strips" off
// takes the strips away and "Tilt Icons" turns the tab icons.
TEST_F(SettingsCards, TheAppearanceRowsChangeTheTaskbar)
{
    DezeProcess deze({}, environment());
    const QSize screen = screenSize();
    const QRect alpha = tabOf(deze, u"alpha"_s);
    ASSERT_FALSE(alpha.isEmpty());
    ASSERT_TRUE(goToRow(deze, u"glass base color"_s, u"search.appearanceBase"_s)) << log_.right(3000).toStdString();
    // The bar's row beside the tabs.
    const QRect bar(0, alpha.top(), screen.width(), alpha.height());
    pause(800ms);
    screenshot(u"appearance-card-open"_s);
    const auto barColour = [&] { return mostCommonColour(QImage(screenshot(u"appearance-bar"_s)), bar); };
    const QColor glass = barColour();

    // Without glass the bar shows the base colour, "Light" at first.
    tick(settledControl(deze, u"check:Glass"_s));
    QColor light;
    EXPECT_TRUE(waitUntil([&] { return (light = barColour()) != glass; }, 15s))
        << "glass off left the bar " << glass.name().toStdString();
    ASSERT_TRUE(choose(deze, u"interfaceBaseColorMode"_s, u"Modern"_s));
    QColor modern;
    EXPECT_TRUE(waitUntil([&] { return (modern = barColour()).lightness() < light.lightness() - 20; }, 15s))
        << "Light " << light.name().toStdString() << ", Modern " << modern.name().toStdString();
    screenshot(u"appearance-modern"_s);

    // The title's light pixels, right of the icon.
    const QRect title = alpha.adjusted(alpha.height(), 4, -4, -4);
    const auto titlePixels = [&] {
        return countPixels(
            QImage(screenshot(u"appearance-bar"_s)), title, [](QColor c) { return c.lightness() > 170; });
    };
    const int plain = titlePixels();
    ASSERT_GT(plain, 20) << "no title on the tab";
    tick(settledControl(deze, u"check:Bold Text"_s));
    int bold = plain;
    EXPECT_TRUE(waitUntil([&] { return (bold = titlePixels()) > plain * 6 / 5; }, 15s))
        << "title pixels " << plain << ", then " << bold;
    screenshot(u"appearance-bold-text"_s);

    // The icon's square at the tab's left.
    const QRect icon(alpha.left(), alpha.top(), alpha.height(), alpha.height());
    const QImage upright = QImage(screenshot(u"appearance-bar"_s)).copy(icon);
    tick(settledControl(deze, u"check:Tilt Icons"_s));
    int changed = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            const QImage now = QImage(screenshot(u"appearance-bar"_s)).copy(icon);
            changed = 0;
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < now.width(); ++x)
                    changed += now.pixel(x, y) != upright.pixel(x, y) ? 1 : 0;
            return changed > 40;
        },
        15s))
        << changed << " icon pixels changed";
    screenshot(u"appearance-tilt-icons"_s);

    // The strips panel lies lower: the wheel over the scroll bar brings it in.
    const qsizetype mark = logMark(deze);
    ASSERT_TRUE(waitUntil(
        [&] {
            movePointerTo(waitForControl(deze, u"settingsTabScrollBar"_s, 5s).center());
            tool(u"xdotool"_s, { u"click"_s, u"--repeat"_s, u"3"_s, u"--delay"_s, u"30"_s, u"5"_s });
            return !waitForControl(deze, u"check:Blue strips"_s, 1s, mark).isEmpty();
        },
        30s))
        << log_.right(3000).toStdString();
    const QRect strips = settledControl(deze, u"check:Blue strips"_s, mark);
    // The strips lie along the tabs' lower edge, from the first xterm to the Settings window's
    // tab: beta's the previous window's, the Settings window's the current one. Their last row,
    // below the icons.
    const QRect settingsTab = waitForControl(
        deze, [](const QString& note) { return note.endsWith(u" Settings"_s) && !note.startsWith(u'['); });
    ASSERT_FALSE(settingsTab.isEmpty()) << "no tab for the Settings window";
    const QRect band(alpha.left(), alpha.bottom(), settingsTab.right() - alpha.left(), 1);
    const auto stripPixels = [&] { return countPixels(QImage(screenshot(u"appearance-bar"_s)), band, bluish); };
    const int shown = stripPixels();
    ASSERT_GT(shown, 20) << "no strips on the bar";
    tick(strips);
    int left = shown;
    EXPECT_TRUE(waitUntil([&] { return (left = stripPixels()) < 5; }, 15s))
        << left << " strip pixels left in " << band.x() << "," << band.y() << " " << band.width() << "x"
        << band.height() << [&] {
               const QImage shot(screenshot(u"appearance-bar"_s));
               std::string at;
               for (int y = band.top(); y <= band.bottom(); ++y)
                   for (int x = band.left(); x <= band.right(); ++x)
                       if (bluish(shot.pixelColor(x, y)))
                           at += " " + std::to_string(x) + "," + std::to_string(y);
               return at;
           }();
    screenshot(u"appearance-blue-strips-off"_s);
    endsCleanly(deze);
}

// With "Stripe", a badge for xterm draws a stripe across its tab's corner.
TEST_F(SettingsCards, TheStripeStyleDrawsABadgeAsAStripe)
{
    ASSERT_TRUE(writeSettingsEntries("<key>autoHideEnabled</key><false/><key>taskbarLocation</key>"
                                     "<string>bottomL</string><key>expertBadgeScanSeconds</key><real>1</real>"));
    DezeProcess deze({}, environment());
    const QRect alpha = tabOf(deze, u"alpha"_s);
    ASSERT_FALSE(alpha.isEmpty());
    ASSERT_TRUE(goToRow(deze, u"badge shape"_s, u"search.badge"_s)) << log_.right(3000).toStdString();
    ASSERT_TRUE(choose(deze, u"notificationBadgeStyle"_s, u"Stripe"_s));
    pause(800ms); // the pop-up list's close, for the picture
    screenshot(u"notifications-card-stripe"_s);
    const auto red = [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; };
    // The icon's square at the tab's left, where the stripe crosses its top-left corner.
    const QRect icon(alpha.left(), alpha.top(), alpha.height(), alpha.height());
    const QImage plain = QImage(screenshot(u"notifications-bar"_s)).copy(icon);
    ASSERT_TRUE(publishXtermBadge(3)) << "gdbus is installed by scripts/bootstrap";
    // The pixels turned red, by their distance along the corner's diagonal.
    QList<int> diagonal;
    int across = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            const QImage now = QImage(screenshot(u"notifications-bar"_s)).copy(icon);
            diagonal.clear();
            int least = now.width();
            int most = -1;
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < now.width(); ++x)
                    if (red(now.pixelColor(x, y)) && !red(plain.pixelColor(x, y))) {
                        diagonal.append(x + y);
                        least = std::min(least, x);
                        most = std::max(most, x);
                    }
            across = most - least;
            return diagonal.size() > 15;
        },
        30s))
        << "no badge came: " << log_.right(2000).toStdString();
    screenshot(u"notifications-stripe-badge"_s);
    // A line across the corner: wide, and thin along the other diagonal.
    EXPECT_GT(across, 6);
    ASSERT_FALSE(diagonal.isEmpty());
    const auto [low, high] = std::minmax_element(diagonal.begin(), diagonal.end());
    EXPECT_LE(*high - *low, 14) << "the red spreads beyond a stripe";
    endsCleanly(deze);
}

// "Center" in the Tab Location picker centres the tabs; the magnification row's "Options" opens
// the effects sheet.
TEST_F(SettingsCards, CenterCentresTheTabsAndOptionsOpensTheMagnificationSheet)
{
    DezeProcess deze({}, environment());
    const QSize screen = screenSize();
    ASSERT_FALSE(tabOf(deze, u"alpha"_s).isEmpty());
    ASSERT_TRUE(goToRow(deze, u"tab location"_s, u"search.animation"_s)) << log_.right(3000).toStdString();
    const qsizetype mark = logMark(deze);
    ASSERT_TRUE(choose(deze, u"taskbarTabLocation"_s, u"Center"_s));
    const auto newest = [&](const QString& name) {
        log_ = QString::fromUtf8(deze.readOutput());
        return paintedButtons(log_.mid(mark)).value(name);
    };
    EXPECT_TRUE(waitUntil(
        [&] {
            const QRect a = newest(u"alpha"_s);
            const QRect b = newest(u"beta"_s);
            if (a.isEmpty() || b.isEmpty())
                return false;
            const int middle = (std::min(a.left(), b.left()) + std::max(a.right(), b.right())) / 2;
            return std::abs(middle - screen.width() / 2) < 80;
        },
        15s))
        << "alpha at " << newest(u"alpha"_s).x() << ", beta at " << newest(u"beta"_s).x();
    pause(500ms);
    screenshot(u"behavior-card-center"_s);

    const QRect options = settledControl(deze, u"magnificationOptions"_s);
    ASSERT_FALSE(options.isEmpty()) << log_.right(3000).toStdString();
    clickAt(options.center(), 1);
    EXPECT_TRUE(logged(deze, u"sheet opened deze::TaskbarMagnificationSettingsView"_s)) << log_.right(3000).toStdString();
    pause(500ms);
    screenshot(u"behavior-card-magnification-sheet"_s);
    endsCleanly(deze);
}

// "Specific Apps" with the whitelist: the group client's three windows keep their own tabs until
// the client is added to the list, then share one; taken off the list, they part again.
TEST_F(SettingsCards, SpecificAppsGroupOnlyTheListedApplication)
{
    ASSERT_TRUE(startGroupClient());
    DezeProcess deze({}, environment());
    const QStringList windows { u"one"_s, u"two"_s, u"three"_s };
    const auto shows = [&](const QStringList& titles) {
        const QStringList now = taskbarTitles(deze);
        return std::ranges::all_of(titles, [&](const QString& t) { return now.contains(t); });
    };
    const auto showsNone = [&](const QStringList& titles) {
        const QStringList now = taskbarTitles(deze);
        return !now.isEmpty() && std::ranges::none_of(titles, [&](const QString& t) { return now.contains(t); });
    };
    // "As needed" at first: the three share the client's tab.
    ASSERT_TRUE(waitUntil(
        [&] { return shows({ u"GroupClient"_s, u"alpha"_s, u"beta"_s }) && showsNone(windows); }, 30s))
        << taskbarTitles(deze).join(u" | "_s).toStdString();

    ASSERT_TRUE(goToRow(deze, u"stack sorting"_s, u"search.taskbarGrouping"_s)) << log_.right(3000).toStdString();
    ASSERT_TRUE(choose(deze, u"groupingMode"_s, u"Specific Apps"_s));
    // The whitelist starts empty: nothing groups.
    EXPECT_TRUE(waitUntil([&] { return shows(windows); }, 20s)) << taskbarTitles(deze).join(u" | "_s).toStdString();
    pause(800ms); // the list's close, for the picture
    screenshot(u"specific-apps-grouping-mode"_s);

    // The editor's block sits in the expert card's top options section.
    ASSERT_TRUE(goToRow(deze, u"top buffer detection"_s, u"search.topBuffer"_s)) << log_.right(3000).toStdString();
    const QRect picker = settledControl(deze, u"selectedGroupingApp"_s);
    ASSERT_FALSE(picker.isEmpty()) << log_.right(3000).toStdString();
    const QStringList before = taskbarTitles(deze);
    ASSERT_TRUE(choose(deze, u"selectedGroupingApp"_s, u"GroupClient"_s));
    const QRect add = settledControl(deze, u"addApplication"_s);
    ASSERT_FALSE(add.isEmpty());
    pause(500ms); // the list's close, for the picture
    screenshot(u"specific-apps-chosen"_s);
    const qsizetype added = logMark(deze);
    clickAt(add.center(), 1);
    EXPECT_TRUE(waitUntil([&] { return showsNone(windows); }, 20s))
        << taskbarTitles(deze).join(u" | "_s).toStdString();
    // One tab for the three, the xterms each their own.
    const QStringList grouped = taskbarTitles(deze);
    EXPECT_TRUE(grouped.contains(u"alpha"_s) && grouped.contains(u"beta"_s)) << grouped.join(u" | "_s).toStdString();
    EXPECT_EQ(grouped.size(), before.size() - 2) << before.join(u" | "_s).toStdString() << " then "
                                                 << grouped.join(u" | "_s).toStdString();
    pause(800ms);
    screenshot(u"specific-apps-grouped"_s);

    // Off the list again, each window its own tab.
    const QRect remove = waitForControl(
        deze, [](const QString& note) { return note.startsWith(u"[remove:"_s); }, 20s, added);
    ASSERT_FALSE(remove.isEmpty()) << log_.right(3000).toStdString();
    clickAt(remove.center(), 1);
    EXPECT_TRUE(waitUntil([&] { return shows(windows); }, 20s)) << taskbarTitles(deze).join(u" | "_s).toStdString();
    pause(800ms);
    screenshot(u"specific-apps-parted"_s);
    endsCleanly(deze);
}

// The current desktop's number, from the root window.
int currentDesktop()
{
    return tool(u"xprop"_s, { u"-root"_s, u"_NET_CURRENT_DESKTOP"_s }).section(u'=', 1).trimmed().toInt();
}

bool switchToDesktop(int number)
{
    tool(u"wmctrl"_s, { u"-s"_s, QString::number(number) });
    return waitUntil([&] { return currentDesktop() == number; }, 10s);
}

// Every desktop is a desktop Space: under either behaviour each shows the tasks of both, alpha's
// on One and beta's on Two. "Always Separate Workspaces" keeps each desktop's own arrangement of
// them: an order changed on Two stays Two's, and One gets its own back. "Always Show Desktop
// Tasks" keeps one arrangement for all.
TEST_F(SettingsCards, AlwaysSeparateWorkspacesKeepsEachDesktopsOwnTabOrder)
{
    DezeProcess deze({}, environment());
    ASSERT_FALSE(tabOf(deze, u"beta"_s).isEmpty());
    tool(u"wmctrl"_s, { u"-r"_s, u"beta"_s, u"-t"_s, u"1"_s });
    const auto newest = [&](const QString& title) {
        log_ = QString::fromUtf8(deze.readOutput());
        return paintedButtons(log_).value(title);
    };
    const auto alphaFirst = [&] { return newest(u"alpha"_s).x() < newest(u"beta"_s).x(); };
    const auto bothShown = [&] {
        const QStringList titles = taskbarTitles(deze);
        return titles.contains(u"alpha"_s) && titles.contains(u"beta"_s);
    };
    ASSERT_TRUE(alphaFirst());
    ASSERT_TRUE(goToRow(deze, u"workspace ws tabs"_s, u"search.workspace"_s)) << log_.right(3000).toStdString();
    ASSERT_TRUE(choose(deze, u"workspaceTaskbarBehavior"_s, u"Always Separate"_s));
    pause(800ms); // the list's close, for the picture
    screenshot(u"workspaces-always-separate"_s);

    ASSERT_TRUE(switchToDesktop(1));
    EXPECT_TRUE(bothShown()) << taskbarTitles(deze).join(u" | "_s).toStdString();
    // beta onto alpha's leading zone: before it, on Two. The bar lays its tabs out anew for the
    // desktop: the drag goes from and to where they stay.
    const QRect beta = settledControl(deze, [](const QString& note) { return note == u"beta"_s; });
    const QRect alpha = settledControl(deze, [](const QString& note) { return note == u"alpha"_s; });
    ASSERT_FALSE(beta.isEmpty() || alpha.isEmpty()) << log_.right(3000).toStdString();
    dragFromTo(beta.center(), QPoint(alpha.left() + 3, alpha.center().y()));
    ASSERT_TRUE(waitUntil([&] { return !alphaFirst(); }, 15s))
        << "alpha " << newest(u"alpha"_s).x() << " beta " << newest(u"beta"_s).x() << "\n"
        << log_.mid(log_.lastIndexOf(u"task drag began"_s)).left(3000).toStdString();
    pause(500ms);
    screenshot(u"workspaces-separate-two-reordered"_s);

    ASSERT_TRUE(switchToDesktop(0));
    EXPECT_TRUE(waitUntil(alphaFirst, 15s)) << "One did not get its order back";
    EXPECT_TRUE(bothShown()) << taskbarTitles(deze).join(u" | "_s).toStdString();
    pause(500ms);
    screenshot(u"workspaces-separate-one"_s);
    ASSERT_TRUE(switchToDesktop(1));
    EXPECT_TRUE(waitUntil([&] { return !alphaFirst(); }, 15s)) << "Two did not get its order back";
    screenshot(u"workspaces-separate-two"_s);

    // One arrangement for every desktop: One's order goes along to Two.
    ASSERT_TRUE(switchToDesktop(0));
    ASSERT_TRUE(waitUntil(alphaFirst, 15s));
    ASSERT_TRUE(choose(deze, u"workspaceTaskbarBehavior"_s, u"Always Show"_s));
    pause(800ms); // the list's close, for the picture
    screenshot(u"workspaces-always-show-desktop-tasks"_s);
    ASSERT_TRUE(switchToDesktop(1));
    pause(3s); // a restore would come with the switch's refresh and the ticks after it
    EXPECT_TRUE(alphaFirst()) << "Two took its own order back";
    EXPECT_TRUE(bothShown()) << taskbarTitles(deze).join(u" | "_s).toStdString();
    screenshot(u"workspaces-desktop-tasks-two"_s);
    ASSERT_TRUE(switchToDesktop(0));
    endsCleanly(deze);
}

// The bottom bar's X window among the program's: as wide as the screen, a bar's height, low on it.
QString bottomBarWindow(qint64 pid, QSize screen)
{
    static const QRegularExpression field(uR"((Absolute upper-left Y|Width|Height):\s+(-?\d+))"_s);
    for (const QString& id :
        tool(u"xdotool"_s, { u"search"_s, u"--pid"_s, QString::number(pid) }).split(u'\n', Qt::SkipEmptyParts)) {
        QHash<QString, int> values;
        for (auto it = field.globalMatch(tool(u"xwininfo"_s, { u"-id"_s, id.trimmed() })); it.hasNext();) {
            const auto m = it.next();
            values.insert(m.captured(1), m.captured(2).toInt());
        }
        if (values.value(u"Width"_s) == screen.width() && values.value(u"Height"_s) >= 20
            && values.value(u"Height"_s) < 100 && values.value(u"Absolute upper-left Y"_s) > screen.height() / 2)
            return id.trimmed();
    }
    return {};
}

bool viewable(const QString& window)
{
    return tool(u"xwininfo"_s, { u"-id"_s, window }).contains(u"Map State: IsViewable"_s);
}

// "Hold Open" keeps the auto-hiding bar, once back, and the Start Menu shown while the pointer is
// away and a click lands elsewhere; closing the Settings window lets both go.
TEST_F(SettingsCards, HoldOpenKeepsTheBarAndTheStartMenuShownUntilTheWindowCloses)
{
    DezeProcess deze({}, environment());
    const QSize screen = screenSize();
    ASSERT_TRUE(findStartButton(deze));
    QString bar;
    ASSERT_TRUE(waitUntil([&] { return !(bar = bottomBarWindow(deze.pid(), screen)).isEmpty(); }, 10s));
    ASSERT_TRUE(goToRow(deze, u"auto hide deze taskbar"_s, u"search.autoHide"_s)) << log_.right(3000).toStdString();
    // Away from the bar, it hides once it auto-hides.
    tick(settledControl(deze, u"check:Auto Hide Deze Taskbar"_s));
    const QRect scrollBar = waitForControl(deze, u"settingsTabScrollBar"_s);
    movePointerTo(scrollBar.center());
    ASSERT_TRUE(waitUntil([&] { return !viewable(bar); }, 15s)) << "the bar did not hide";

    // "Hold Open" lies lower, with the Deze Menu & Button rows: the wheel brings it in.
    const qsizetype mark = logMark(deze);
    ASSERT_TRUE(waitUntil(
        [&] {
            movePointerTo(scrollBar.center());
            tool(u"xdotool"_s, { u"click"_s, u"--repeat"_s, u"3"_s, u"--delay"_s, u"30"_s, u"5"_s });
            return !waitForControl(deze, u"check:Hold Open"_s, 1s, mark).isEmpty();
        },
        30s))
        << log_.right(3000).toStdString();
    const QRect hold = settledControl(deze, u"check:Hold Open"_s, mark);
    ASSERT_FALSE(hold.isEmpty());
    screenshot(u"hold-open-bar-hidden"_s);
    tick(hold);
    // The bottom line brings the bar back; held, it stays when the pointer leaves.
    ASSERT_TRUE(waitUntil(
        [&] {
            movePointerTo(QPoint(startButton_.x() + 200, screen.height() - 1));
            return waitUntil([&] { return viewable(bar); }, 2s);
        },
        20s))
        << "the bar did not come back";

    // The Start Menu from the start button, then a click away from both: they stay.
    clickAt(startButton_, 1);
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"Start Menu"_s) && !windowHidden(u"Start Menu"_s); }, 10s))
        << "no Start Menu";
    pause(500ms); // the menu's opening
    clickAt(QPoint(screen.width() - 10, screen.height() / 3), 1);
    pause(3s); // well past the hide delay and the outside click's close
    EXPECT_FALSE(windowHidden(u"Start Menu"_s)) << "the Start Menu closed under Hold Open";
    EXPECT_TRUE(viewable(bar)) << "the bar hid under Hold Open";
    screenshot(u"hold-open-held"_s);

    // Closing the window ends the hold: a click away closes the Start Menu, and the bar hides
    // again once the pointer has passed over it and left.
    tool(u"wmctrl"_s, { u"-c"_s, u"Deze Settings"_s });
    ASSERT_TRUE(waitUntil([] { return windowHidden(u"Deze Settings"_s); }, 10s));
    clickAt(QPoint(screen.width() - 10, screen.height() / 3), 1);
    EXPECT_TRUE(waitUntil([] { return windowHidden(u"Start Menu"_s); }, 15s))
        << "the Start Menu stayed after the window closed";
    EXPECT_TRUE(waitUntil(
        [&] {
            movePointerTo(QPoint(screen.width() / 2, screen.height() - 5));
            pause(200ms);
            movePointerTo(QPoint(screen.width() / 2, screen.height() / 3));
            return waitUntil([&] { return !viewable(bar); }, 3s);
        },
        20s))
        << "the bar stayed after the window closed";
    screenshot(u"hold-open-let-go"_s);
    endsCleanly(deze);
}

// With the tabs at "Center", the auto-hiding bar's reveal plays the centre arrows across the row.
TEST_F(SettingsCards, ARevealOfCentredTabsPlaysTheCentreArrows)
{
    DezeProcess deze({}, environment());
    const QSize screen = screenSize();
    ASSERT_FALSE(tabOf(deze, u"alpha"_s).isEmpty());
    QString bar;
    ASSERT_TRUE(waitUntil([&] { return !(bar = bottomBarWindow(deze.pid(), screen)).isEmpty(); }, 10s));
    ASSERT_TRUE(goToRow(deze, u"tab location"_s, u"search.animation"_s)) << log_.right(3000).toStdString();
    ASSERT_TRUE(choose(deze, u"taskbarTabLocation"_s, u"Center"_s));
    ASSERT_TRUE(goToRow(deze, u"auto hide deze taskbar"_s, u"search.autoHide"_s)) << log_.right(3000).toStdString();
    tick(settledControl(deze, u"check:Auto Hide Deze Taskbar"_s));
    movePointerTo(waitForControl(deze, u"settingsTabScrollBar"_s).center());
    ASSERT_TRUE(waitUntil([&] { return !viewable(bar); }, 15s)) << "the bar did not hide";

    const qsizetype mark = logMark(deze);
    const auto played = [&] {
        log_ = QString::fromUtf8(deze.readOutput());
        return log_.indexOf(u"centre arrows play"_s, mark) >= 0;
    };
    EXPECT_FALSE(played()) << "the arrows played before the reveal";
    ASSERT_TRUE(waitUntil(
        [&] {
            movePointerTo(QPoint(screen.width() / 2, screen.height() - 1));
            return waitUntil([&] { return viewable(bar); }, 2s);
        },
        20s))
        << "the bar did not come back";
    // The run lasts half a second from the reveal's end: the picture is taken at once.
    screenshot(u"behavior-card-center-arrows"_s);
    EXPECT_TRUE(waitUntil(played, 10s)) << log_.mid(mark).right(3000).toStdString();
    endsCleanly(deze);
}

} // namespace
