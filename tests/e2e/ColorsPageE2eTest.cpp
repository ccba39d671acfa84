#include "e2e/ProgramControls.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The geometry of the newest visible window of `pid` that was not among `before`.
std::optional<QRect> newWindowOf(qint64 pid, const QStringList& before)
{
    const QStringList now = tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid) })
                                .split(u'\n', Qt::SkipEmptyParts);
    for (const QString& id : now) {
        if (before.contains(id))
            continue;
        const QString shape = tool(u"xdotool"_s, { u"getwindowgeometry"_s, u"--shell"_s, id });
        QMap<QString, int> values;
        for (const QString& line : shape.split(u'\n', Qt::SkipEmptyParts))
            values.insert(line.section(u'=', 0, 0), line.section(u'=', 1).toInt());
        if (values.value(u"WIDTH"_s) > 20 && values.value(u"HEIGHT"_s) > 20)
            return QRect(values.value(u"X"_s), values.value(u"Y"_s), values.value(u"WIDTH"_s), values.value(u"HEIGHT"_s));
    }
    return std::nullopt;
}

QStringList visibleWindowIds(qint64 pid)
{
    return tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid) })
        .split(u'\n', Qt::SkipEmptyParts);
}

// The pixels of `rect` near the picker's system grey (#8E8E93).
int greyPixels(const QImage& shot, const QRect& rect)
{
    int n = 0;
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            n += std::abs(c.red() - 142) < 30 && std::abs(c.green() - 142) < 30 && std::abs(c.blue() - 147) < 30
                    && std::abs(c.blue() - c.red()) < 20
                ? 1
                : 0;
        }
    return n;
}

// The pixels of `rect` that are plainly red, as the colour picked for the tab below tints it.
int redPixels(const QImage& shot, const QRect& rect)
{
    int n = 0;
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            n += c.red() > c.green() + 60 && c.red() > c.blue() + 60 ? 1 : 0;
        }
    return n;
}

class ColorsPageOnTheDesktop : public ProgramControls {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeSettingsEntries("<key>autoHideEnabled</key><false/><key>taskbarLocation</key>"
                                         "<string>bottomL</string><key>didSeedDefaultAppColors</key><true/>"));
    }
};

// The xterm's "Change Icon" on the page, the picker menu driven by the keyboard to the first
// glyph: the xterm's tab then shows that glyph in the picker's grey, and in light mode in the
// text colour.
TEST_F(ColorsPageOnTheDesktop, AGlyphPickedForXtermShowsOnItsTab)
{
    DezeProcess deze({},
        { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.taskbar.debug=true;deze.appearance.debug=true;"
          "deze.shell.debug=true"_s });
    // Task buttons are noted by their title alone.
    const QRect tab = waitForControl(deze, [](const QString& note) { return note == u"alpha"_s; }, 60s);
    ASSERT_FALSE(tab.isEmpty()) << log_.right(3000).toStdString();
    pause(1500ms); // the windows' first changes rebuild the row
    const QRect icon(tab.topLeft(), QSize(tab.height(), tab.height()));
    const int greyBefore = greyPixels(QImage(screenshot(u"colors-page-xterm-before"_s)), icon);

    ASSERT_TRUE(openSettingsTab(deze, u"Icons & Colors"_s)) << log_.right(3000).toStdString();
    // The open application's row of xterm, scrolled to with the wheel over the column.
    const QRect first = waitForControl(deze, u"changeIcon:theme:dezeIcon"_s, 30s);
    ASSERT_FALSE(first.isEmpty()) << log_.right(4000).toStdString();
    const auto xtermRow = [](const QString& note) {
        return note.startsWith(u"[changeIcon:open:"_s) && note.contains(u"xterm"_s);
    };
    QRect change;
    for (int turn = 0; turn < 60 && change.isEmpty(); ++turn) {
        change = waitForControl(deze, xtermRow, 500ms);
        if (change.isEmpty()) {
            tool(u"xdotool"_s, { u"mousemove"_s, QString::number(first.center().x() + 200),
                                   QString::number(first.center().y()), u"click"_s, u"5"_s });
        }
    }
    ASSERT_FALSE(change.isEmpty()) << log_.right(4000).toStdString();
    // The newest place, once the wheel has stopped.
    pause(500ms);
    change = waitForControl(deze, xtermRow, 5s);
    screenshot(u"colors-page-open"_s);
    const QStringList before = visibleWindowIds(deze.pid());
    clickAt(change.center(), 1);
    std::optional<QRect> menu;
    ASSERT_TRUE(waitUntil([&] { return (menu = newWindowOf(deze.pid(), before)).has_value(); }, 10s));
    pause(300ms); // the menu takes the keyboard once it is mapped
    // Its four entries: "Type or Paste", "Emoji", "Glyph", "Choose Image / Crop…". The pointer on
    // "Glyph", then on its first category, then a click on that category's first glyph.
    const int itemHeight = menu->height() / 4;
    const auto hover = [](QPoint at) {
        tool(u"xdotool"_s, { u"mousemove"_s, QString::number(at.x()), QString::number(at.y()) });
    };
    QStringList shown = visibleWindowIds(deze.pid());
    hover({ menu->center().x(), menu->top() + itemHeight * 5 / 2 });
    std::optional<QRect> categories;
    ASSERT_TRUE(waitUntil([&] { return (categories = newWindowOf(deze.pid(), shown)).has_value(); }, 10s));
    shown = visibleWindowIds(deze.pid());
    hover({ categories->left() + 40, categories->top() + itemHeight / 2 + 2 });
    std::optional<QRect> glyphs;
    ASSERT_TRUE(waitUntil([&] { return (glyphs = newWindowOf(deze.pid(), shown)).has_value(); }, 10s));
    pause(300ms);
    hover({ glyphs->left() + 40, glyphs->top() + itemHeight / 2 + 2 });
    pause(300ms);
    screenshot(u"colors-page-glyph-menu"_s);
    clickAt(QPoint(glyphs->left() + 40, glyphs->top() + itemHeight / 2 + 2), 1);
    ASSERT_TRUE(waitUntil([&] { return visibleWindowIds(deze.pid()).size() <= before.size(); }, 10s));

    // The tab takes the glyph: grey where the application's own icon was.
    int greyAfter = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            greyAfter = greyPixels(QImage(screenshot(u"colors-page-xterm-glyph"_s)), icon);
            return greyAfter > greyBefore + 20;
        },
        20s))
        << greyBefore << " then " << greyAfter;
    screenshot(u"colors-page-after-pick"_s);
    ASSERT_TRUE(deze.terminate(10s).has_value());

    // In light mode the picked glyph takes the text colour: it was picked in the grey that marks
    // icons for recolouring.
    ASSERT_TRUE(writeSettingsEntries("<key>autoHideEnabled</key><false/><key>taskbarLocation</key>"
                                     "<string>bottomL</string><key>didSeedDefaultAppColors</key><true/>"
                                     "<key>useLightColorMode</key><true/><key>lightModeTextColor</key>"
                                     "<string>#FF0000</string><key>textItemOpacity</key><real>1.0</real>"));
    DezeProcess light({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
    const QRect lightTab = waitForControl(light, [](const QString& note) { return note == u"alpha"_s; }, 60s);
    ASSERT_FALSE(lightTab.isEmpty());
    const QRect lightIcon(lightTab.topLeft(), QSize(lightTab.height(), lightTab.height()));
    int red = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            const QImage shot(screenshot(u"colors-page-xterm-glyph-light"_s));
            red = 0;
            const QRect inside = lightIcon.intersected(shot.rect());
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    red += c.red() > 180 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
                }
            return red > 20;
        },
        20s))
        << red << " red pixels in the icon";
    ASSERT_TRUE(light.terminate(10s).has_value());
}

// "Change Icon…" of a Quickly Launch item's menu opens Settings on the page, scrolled to that
// item's row, which lights up.
TEST_F(ColorsPageOnTheDesktop, ChangeIconOfAQuicklyLaunchItemOpensThePageAtItsRowLit)
{
    DezeProcess deze({},
        { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.taskbar.debug=true;deze.appearance.debug=true"_s });
    QString item;
    const QRect button = waitForControl(
        deze,
        [&](const QString& note) {
            if (!note.startsWith(u"[quicklyLaunchItem:"_s))
                return false;
            item = note.mid(19, note.size() - 20);
            return true;
        },
        60s);
    ASSERT_FALSE(button.isEmpty()) << log_.right(3000).toStdString();
    pause(1500ms); // the windows' first changes rebuild the row
    const qsizetype mark = logMark(deze);
    // The menu: the item's own name, then "Change Icon…".
    ASSERT_TRUE(pickFromMenu(deze.pid(), waitForControl(deze, u"quicklyLaunchItem:"_s + item).center(), 2));
    ASSERT_TRUE(logged(deze, u"shows tab Icons & Colors"_s)) << log_.right(3000).toStdString();
    const QRect lit = waitForControl(deze, u"rowLit:ql-local:"_s + item, 20s, mark);
    ASSERT_FALSE(lit.isEmpty()) << log_.right(4000).toStdString();
    screenshot(u"colors-page-launch-row-lit"_s);
    // The row stands inside the page's window, its Change Icon link beside it.
    const QRect link = waitForControl(deze, u"changeIcon:ql-local:"_s + item, 5s, mark);
    EXPECT_TRUE(lit.contains(link.center())) << "the lit row is the item's own";
    // Three flashes, then nothing stays lit: each flash noted anew.
    EXPECT_TRUE(waitUntil(
        [&] {
            log_ = QString::fromUtf8(deze.readOutput());
            return log_.mid(mark).count(u"[rowLit:ql-local:"_s + item + u']') >= 3;
        },
        20s))
        << log_.mid(mark).count(u"[rowLit:ql-local:"_s + item + u']');
    ASSERT_TRUE(deze.terminate(10s).has_value());
}

// The xterm tab's "Color & Icon Settings Menu" opens Settings on the page; a colour typed into the
// colour panel from the xterm's open-window row tints the xterm's tab on the bar.
TEST_F(ColorsPageOnTheDesktop, AColorPickedForTheXtermWindowRowTintsItsTab)
{
    DezeProcess deze({},
        { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.taskbar.debug=true;deze.appearance.debug=true;"
          "deze.shell.debug=true"_s });
    const QRect tab = waitForControl(deze, [](const QString& note) { return note == u"alpha"_s; }, 60s);
    ASSERT_FALSE(tab.isEmpty()) << log_.right(3000).toStdString();
    pause(1500ms); // the windows' first changes rebuild the row
    const int redBefore = redPixels(QImage(screenshot(u"colors-page-window-before"_s)), tab);

    // The tab's menu from its end: Close Tab, Quit, Minimize Window, then the settings entry.
    const QString menu = deze::e2e::clickOpening(
        deze.pid(), waitForControl(deze, [](const QString& note) { return note == u"alpha"_s; }).center(), 3);
    ASSERT_FALSE(menu.isEmpty()) << "no tab menu";
    keysToWindow(menu, { u"Up"_s, u"Up"_s, u"Up"_s, u"Up"_s });
    pause(300ms); // only for the picture
    screenshot(u"colors-page-window-tab-menu"_s);
    keysToWindow(menu, { u"Return"_s });
    ASSERT_TRUE(logged(deze, u"shows tab Icons & Colors"_s)) << log_.right(3000).toStdString();

    // The xterm's row under "Open Windows (Temporary)".
    const QRect first = waitForControl(deze, u"changeIcon:theme:dezeIcon"_s, 30s);
    ASSERT_FALSE(first.isEmpty()) << log_.right(4000).toStdString();
    const auto alphaRow = [](const QString& note) {
        return note.startsWith(u"[openWindowColor:"_s) && note.endsWith(u":alpha]"_s);
    };
    // The column's scroll bar's down arrow, a step at a time, until a sliver of the row shows
    // (its swatch is noted then), then four steps more.
    QRect bar;
    QRect sliver;
    for (int turn = 0; turn < 150 && sliver.isEmpty(); ++turn) {
        bar = waitForControl(deze, u"colorsRowsScrollBar"_s, 5s);
        sliver = waitForControl(deze, alphaRow, 300ms);
        if (sliver.isEmpty())
            clickAt(QPoint(bar.center().x(), bar.bottom() - bar.width() / 2), 1);
    }
    ASSERT_FALSE(sliver.isEmpty()) << log_.right(4000).toStdString();
    constexpr int steps = 4;
    const qsizetype stepped = logMark(deze);
    for (int step = 0; step < steps; ++step)
        clickAt(QPoint(bar.center().x(), bar.bottom() - bar.width() / 2), 1);
    // A scrolled row is moved, not painted again; its new place is noted all the same. The
    // newest place once it stays put (a step is 20 pixels; the sliver may have been noted a step
    // late).
    const QPoint expected = sliver.center() - QPoint(0, 20 * steps);
    QRect swatch;
    QRect last;
    ASSERT_TRUE(waitUntil(
        [&] {
            swatch = waitForControl(deze, alphaRow, 1s, stepped);
            const bool settled = !swatch.isEmpty() && swatch == last;
            last = swatch;
            if (!settled)
                pause(300ms);
            return settled;
        },
        20s))
        << "the swatch was not noted near " << expected.y();
    ASSERT_TRUE(swatch.top() >= bar.top() && swatch.bottom() <= bar.bottom())
        << "the swatch stands at " << swatch.y() << ", outside the column";
    screenshot(u"colors-page-window-row"_s);

    // The swatch opens the colour panel; its hex field takes the colour, which is kept at once.
    const qsizetype mark = logMark(deze);
    clickAt(swatch.center(), 1);
    const QRect hex = waitForControl(deze, u"colorPanelHex"_s, 20s, mark);
    ASSERT_FALSE(hex.isEmpty()) << log_.right(4000).toStdString();
    ASSERT_TRUE(activateWindowTitled(u"Select Color"_s)) << "the colour panel did not come up";
    clickAt(waitForControl(deze, u"colorPanelHex"_s, 5s, mark).center(), 1);
    pause(300ms); // the field takes the keyboard once it is clicked
    pressKeys({ u"ctrl+a"_s });
    typeText(u"#E01010"_s);
    screenshot(u"colors-page-window-panel"_s);

    int redAfter = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            const QRect now = waitForControl(deze, [](const QString& note) { return note == u"alpha"_s; });
            redAfter = redPixels(QImage(screenshot(u"colors-page-window-tinted"_s)), now);
            return redAfter > redBefore + now.width() * now.height() / 4;
        },
        20s))
        << redBefore << " then " << redAfter << " red pixels in the tab";
    ASSERT_TRUE(deze.terminate(10s).has_value());
}

} // namespace
