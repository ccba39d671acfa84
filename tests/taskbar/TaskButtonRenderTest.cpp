/*
 * Builds task buttons from made-up tasks and checks them by the pixels they draw, the actions they
 * call and the geometry they report. The fixture supplies the model, the platform and a simulated
 * clock; time-dependent effects move on only when a test advances that clock. A test takes a
 * config, changes the few fields it is about, and constructs the button from it together with the
 * shared services. Some tests also save pictures for people to look at, but their checks read the
 * image in memory.
 */
#include "RecordingTaskCommands.h"
#include "ShownMenuText.h"
#include "TaskbarFixture.h"
#include "appearance/ColorValues.h"
#include "shell/views/FontCacheRelease.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/magnification/views/SwellOverlay.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/taskrow/views/RunningAppButton.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QEnterEvent>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

QImage appIcon(QColor colour, const QString& letter)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the rounded square leaves the corners unpainted, so
    // they must be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 14, 14);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, letter);
    return image;
}

// What a tab asked of its row, counted.
struct CountedButtonActions final : TaskButtonActions {
    // The counters are read after the button has acted, so tests keep their own shared pointer to
    // this object beside the one in the config.
    void click() override { ++clicks; }
    void close() override { ++closes; }
    void rescan() override { ++rescans; }
    // The single entry marks this menu, so that a test can tell it from the bulk close menu.
    void fillContextMenu(QMenu& menu) override { menu.addAction(QStringLiteral("The tab's menu")); }
    int clicks = 0;
    int closes = 0;
    int rescans = 0;
};

// A dark taskbar strip holding window task buttons for simulated tasks.
class TaskButtonHost : public test::TaskbarFixture {
protected:
    // services() dereferences the pulse, so it has to exist before a test body builds its first
    // button.
    void SetUp() override { pulse = std::make_unique<RevealPulse>(model(), sim.clock); }

    // Returned by value: the magnification tests set swell on their own copy and leave other
    // buttons without a coordinator.
    RunningAppButton::Services services() { return { model(), platform(), actions, *pulse, nullptr }; }

    // The width of 150 is what the tests' coordinates rest on: the tab's middle at 75 and the
    // close glyph's left edge at 139.
    RunningAppButton::Config config(
        const QString& id, const QString& title, QColor colour, const QString& location)
    {
        RunningAppButton::Config c;
        c.item = RunningAppItem { .id = id, .name = title, .icon = appIcon(colour, title.left(1)) };
        c.buttonWidth = 150;
        c.taskbarLocation = location;
        // The strip colours are read from the model on each call, so a setting changed later does
        // not reach a config already made. Both lookups are dereferenced, so the settings must
        // hold names that the lookup knows.
        c.activeWindowStripColor = *appearance::colorForTabColorName(model().activeWindowStripColor());
        c.lastWindowStripColor = *appearance::colorForTabColorName(model().lastWindowStripColor());
        return c;
    }

    // The order matters to the callers: the active task must come first, because its strip is
    // sampled at the first button's place, and the magnification picture uses only the first seven
    // of the ten tasks.
    QList<RunningAppButton::Config> sampleTasks(const QString& location)
    {
        QList<RunningAppButton::Config> tasks;
        auto active = config(u"w1"_s, u"Terminal — ~/src"_s, QColor(0x30, 0x30, 0x30), location);
        active.item.isActive = true;
        tasks << active;
        auto previous = config(u"w2"_s, u"Terminal — build"_s, QColor(0x30, 0x30, 0x30), location);
        previous.isPreviousWindow = true;
        tasks << previous;
        const QStringList styles { u"dot"_s, u"stripe"_s, u"triangle"_s, u"free"_s };
        const QList<QColor> colours { QColor(0x1E, 0x88, 0xE5), QColor(0x43, 0xA0, 0x47),
            QColor(0xE5, 0x39, 0x35), QColor(0x8E, 0x24, 0xAA) };
        for (qsizetype i = 0; i < styles.size(); ++i) {
            auto badged = config(u"b%1"_s.arg(i), u"Mail (%1)"_s.arg(styles[i]), colours[i], location);
            badged.item.hasNotificationBadge = true;
            badged.notificationBadgeStyle = styles[i];
            tasks << badged;
        }
        // A count of five beside the bare requests for attention above.
        auto counted = config(u"b5"_s, u"Mail (5 new)"_s, QColor(0x1E, 0x88, 0xE5), location);
        counted.item.hasNotificationBadge = true;
        counted.item.notificationBadgeLabel = u"5"_s;
        tasks << counted;
        auto coloured
            = config(u"c1"_s, u"Browser with a very long page title"_s, QColor(0xFB, 0x8C, 0x00), location);
        coloured.customColorName = u"Green"_s;
        tasks << coloured;
        auto custom = config(u"c2"_s, u"Editor"_s, QColor(0x00, 0x89, 0x7B), location);
        custom.customColorName = u"Custom:#2061F7"_s;
        custom.customColorOpacity = 0.7;
        tasks << custom;
        tasks << config(u"workspace:3"_s, u"Workspace 3"_s, QColor(0x5E, 0x35, 0xB1), location);
        return tasks;
    }

    // Lays the buttons out as the taskbar does and saves the picture under build/artifacts/.
    QImage render(const QString& location)
    {
        // The location goes into the model as well as into each config, so that both agree while
        // the buttons are built and drawn.
        model().set(setting::taskbarLocation, location);
        const bool side = isSideLocation(location);
        QWidget bar;
        bar.setAutoFillBackground(true);
        QPalette palette = bar.palette();
        palette.setColor(QPalette::Window, QColor(0x26, 0x29, 0x30));
        bar.setPalette(palette);
        const auto tasks = sampleTasks(location);
        std::vector<RunningAppButton*> buttons;
        // Taken by value, since the list is const and each config is changed before use. The bar
        // is the buttons' parent and deletes them, so the plain pointers must not be used once it
        // is gone.
        for (auto task : tasks) {
            // Keeps the strip on the bottom edge at every location, top bars included, which is
            // where the caller samples it.
            task.blueStripAtTop = false;
            buttons.push_back(new RunningAppButton(services(), task, &bar));
        }
        if (side) {
            QList<double> heights(qsizetype(buttons.size()), 28.0);
            const auto placed = placeVerticalSubviews(QRectF(4, 4, 150, 2000), heights, false, 4);
            for (std::size_t i = 0; i < buttons.size(); ++i)
                buttons[i]->move(placed[qsizetype(i)].topLeft().toPoint());
            // The width is the 150 of a tab plus a margin of 4 on either side; the height follows
            // from where the last tab ended.
            bar.resize(158, int(placed.last().bottom()) + 4);
        } else {
            int x = 4;
            for (auto* b : buttons) {
                b->move(x, 4);
                x += b->width() + 4;
            }
            // After the loop x already includes the gap behind the last tab: ten tabs of 150 give
            // 4 + 10 × 154 = 1544. The height is 28 plus two margins of 4.
            bar.resize(x, 36);
        }
        bar.show();
        // Twice the size, so the small marks can be looked at.
        QImage image(bar.size() * 2, QImage::Format_ARGB32_Premultiplied);
        // With this ratio the bar paints in its own points while the image holds four pixels for
        // each, so pixel reads must double their coordinates.
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        bar.render(&image);
        const QString folder = QStringLiteral(DEZE_TEST_ARTIFACTS);
        // QImage::save does not create missing folders.
        QDir().mkpath(folder);
        image.save(folder + u"/task-buttons-"_s + location + u".png"_s);
        return image;
    }

    test::RecordingTaskCommands actions;
    std::unique_ptr<RevealPulse> pulse;
};

TEST_F(TaskButtonHost, RendersWindowTaskButtonsForEveryLocation)
{
    for (const QString& location : { u"bottomL"_s, u"bottomR"_s, u"topL"_s, u"topR"_s, u"topOnTop"_s,
             u"leftSide"_s, u"rightSide"_s, u"leftAlt"_s }) {
        const QImage image = render(location);
        ASSERT_FALSE(image.isNull()) << location.toStdString();
        // The active task's strip is drawn in the current-window colour along its bottom edge.
        const QColor strip = image.pixelColor(2 * (4 + 75), 2 * (4 + 27) + 1);
        EXPECT_GT(strip.blue(), strip.red()) << location.toStdString();
    }
}

// The tab drops its laid-out title with the font cache: the title it draws next is laid out anew,
// and looks the same.
TEST_F(TaskButtonHost, TheTitleIsTheSameOnceTheFontCacheWasEmptied)
{
    RunningAppButton button(
        services(), config(u"w1"_s, u"a title to lay out"_s, Qt::darkGreen, u"bottomL"_s));
    // Drawing the children alone leaves out the widget's own background, so the fill stays the
    // same in each picture. The copy starts at x 40, past the icon, to compare the title's part of
    // the tab.
    const auto draw = [&](bool withTitle) {
        QImage tab(button.size(), QImage::Format_ARGB32_Premultiplied);
        tab.fill(QColor(0x20, 0x22, 0x28));
        if (withTitle)
            button.render(&tab, {}, {}, QWidget::DrawChildren);
        return tab.copy(40, 0, 100, 28);
    };
    // This first drawing must come before the release, so that there is a laid-out title to drop.
    const QImage before = draw(true);
    shell::releaseFontCache();
    EXPECT_EQ(draw(true), before);
    // Without this check the test would also pass if no title were drawn at all, as two empty
    // pictures are equal.
    EXPECT_NE(before, draw(false)) << "the title is drawn";
}

TEST_F(TaskButtonHost, AClickRunsTheActionAndTheCloseGlyphCloses)
{
    auto counted = std::make_shared<CountedButtonActions>();
    auto c = config(u"w1"_s, u"Terminal"_s, Qt::darkGray, u"bottomL"_s);
    c.actions = counted;
    RunningAppButton button(services(), c);
    button.click();
    EXPECT_EQ(counted->clicks, 1);
    EXPECT_EQ(button.closeGlyphRect(), QRect(150 - 11, 0, 11, 11)) << "top-trailing corner";
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.closeGlyphRect().center());
    EXPECT_EQ(counted->closes, 1);
    // Still one from the click above: the press on the glyph closed the task and did not count as
    // a click on the tab too.
    EXPECT_EQ(counted->clicks, 1);
}

// The glyph is drawn and hit by the tab: a press there is the glyph's alone, and a disabled tab
// takes none.
TEST_F(TaskButtonHost, TheCloseGlyphTakesItsOwnPressesOnly)
{
    // Each row gives the layout direction, the enabled state, where the mouse goes down and up,
    // and the calls expected. Where the press lands decides: from the glyph it closes or does
    // nothing, from the tab it clicks even if let go on the glyph.
    const struct {
        const char* what;
        bool rightToLeft;
        bool enabled;
        bool pressOnGlyph;
        bool releaseOnGlyph;
        int closes;
        int clicks;
    } cases[] = {
        { "pressed and released on the glyph", false, true, true, true, 1, 0 },
        { "right to left, in the leading corner", true, true, true, true, 1, 0 },
        { "let go away from the glyph", false, true, true, false, 0, 0 },
        { "pressed on the tab, released on the glyph", false, true, false, true, 0, 1 },
        { "a disabled tab", false, false, true, true, 0, 0 },
    };
    for (const auto& c : cases) {
        auto counted = std::make_shared<CountedButtonActions>();
        // The trailing underscore is needed: a variable named config would hide the fixture's
        // method inside its own initialiser.
        auto config_ = config(u"w1"_s, u"Terminal"_s, Qt::darkGray, u"bottomL"_s);
        config_.actions = counted;
        RunningAppButton button(services(), config_);
        if (c.rightToLeft)
            button.setLayoutDirection(Qt::RightToLeft);
        button.setEnabled(c.enabled);
        // Asked for only after the layout direction is set, because the glyph changes corners with
        // it: x 0 from right to left, 139 otherwise.
        const QRect glyph = button.closeGlyphRect();
        EXPECT_EQ(glyph, QRect(c.rightToLeft ? 0 : 150 - 11, 0, 11, 11)) << c.what;
        // A disabled tab still reports the glyph's rectangle, but no point counts as being on it.
        EXPECT_EQ(button.closeGlyphAt(glyph.center()), c.enabled) << c.what;
        // Inside the tab's icon, wherever the glyph sits.
        const QPoint onGlyph = glyph.center();
        // Row 20 lies below the glyph's 11 rows, so this point misses it in either corner.
        const QPoint onTab(75, 20);
        QTest::mousePress(&button, Qt::LeftButton, {}, c.pressOnGlyph ? onGlyph : onTab);
        // A press on the glyph must not put the button itself into its pressed state, or the
        // release would also click the tab.
        EXPECT_EQ(button.isDown(), c.enabled && !c.pressOnGlyph) << c.what;
        QTest::mouseRelease(&button, Qt::LeftButton, {}, c.releaseOnGlyph ? onGlyph : onTab);
        EXPECT_EQ(counted->closes, c.closes) << c.what;
        EXPECT_EQ(counted->clicks, c.clicks) << c.what;
    }
}

// A right click on the glyph offers the bulk close menu, anywhere else the tab's own menu.
TEST_F(TaskButtonHost, TheCloseGlyphsMenuClosesInBulk)
{
    auto c = config(u"w1"_s, u"Terminal"_s, Qt::darkGray, u"bottomL"_s);
    c.actions = std::make_shared<CountedButtonActions>();
    RunningAppButton button(services(), c);
    const auto menuAt = [&](QPoint at) {
        QStringList titles;
        // Queued before the event is sent, because the open menu holds up sendEvent until it
        // closes. The timer then fires inside the menu's event loop, reads the titles and closes
        // it. If no popup is open the list stays empty and the expectations fail.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                titles = test::shownTitles(*menu);
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, button.mapToGlobal(at));
        QCoreApplication::sendEvent(&button, &event);
        return titles;
    };
    const QStringList bulk = menuAt(button.closeGlyphRect().center());
    EXPECT_TRUE(bulk.contains(u"Close Tabs Only"_s)) << bulk.join(u", "_s).toStdString();
    // The whole list is compared, so nothing from the bulk menu may slip into the tab's own.
    EXPECT_EQ(menuAt({ 75, 20 }), QStringList { u"The tab's menu"_s });
}

TEST_F(TaskButtonHost, AnchorFrameIsOnScreenInsideAnOffsetPanel)
{
    // A second screen to the right of the first; the taskbar panel sits on it, offset.
    QWidget panel;
    panel.setGeometry(1440 + 200, 860, 800, 40);
    // Declared after its parent, so it is destroyed first and leaves the parent's child list; the
    // other way round the panel would delete an object on the stack.
    RunningAppButton button(services(), config(u"w1"_s, u"Terminal"_s, Qt::darkGray, u"bottomL"_s), &panel);
    button.move(30, 6);
    panel.show();
    // Layer (1670, 866, 150, 28) → bottom-left points on a 900-high primary screen.
    EXPECT_EQ(button.anchorFrameOnScreen(), QRectF(1670, 900 - 866 - 28, 150, 28));
}

TEST_F(TaskButtonHost, MagnifiedButtonsRegisterAndCoverTheirLabel)
{
    model().set(setting::taskbarMagnificationMode, u"Swell"_s);
    // Declared before the button, which is given a pointer to it, so that the coordinator outlives
    // the button.
    TaskbarSwellCoordinator swell(model(), platform());
    swell.setMagnificationEnabled(true);
    QWidget bar;
    bar.setGeometry(0, 860, 800, 40);
    auto s = services();
    s.swell = &swell;
    auto c = config(u"w1"_s, u"Terminal"_s, Qt::darkGray, u"bottomL"_s);
    c.zoomTaskbarTexts = true; // the whole label is magnified, so the tab hides behind its copy
    RunningAppButton button(s, c, &bar);
    button.move(100, 6);
    bar.show();
    // Lets work that is due on the simulated clock run before the button is asked whether it is
    // magnified.
    sim.clock.runDue();
    ASSERT_TRUE(button.isMagnified());
    // The middle of the tab, 100 + 75, at half the bar's height, 860 + 20. The update is only
    // scheduled, so the button is covered after the clock has moved on.
    sim.desktop.pointer = QPointF(175, 880);
    swell.scheduleUpdate();
    advance(0.05);
    EXPECT_TRUE(button.isCoveredByMagnification());

    model().set(state::taskbarIsHidden, true);
    // Applying the unchanged config again makes the button take the new hidden state into account.
    button.setConfig(button.config());
    EXPECT_FALSE(button.isMagnified()) << "no magnification while the taskbar is hidden";
}

// The colour at the bottom centre of a button's tab, where the strips lie.
QColor stripPixel(RunningAppButton& button)
{
    // Paints the tab alone, at one pixel per point, over black, so that a missing strip leaves a
    // dark pixel. The row read is the last one, 27 for a tab 28 high.
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    button.paintTab(painter, false);
    painter.end();
    return image.pixelColor(button.width() / 2, button.height() - 1);
}

TEST_F(TaskButtonHost, StripsFollowTheTasksState)
{
    const QColor current(0, 0, 255);
    const QColor previous(255, 0, 0);
    struct Case {
        const char* name;
        bool active, suppress, previousWindow, stripsOn;
        // Empty means that neither strip may show. With the highlight suppressed, a task that is
        // both current and previous gets the previous colour; with strips off, it gets none.
        std::optional<QColor> expected;
    };
    const Case cases[] = {
        { "current", true, false, false, true, current },
        { "suppressed current, previous", true, true, true, true, previous },
        { "suppressed current", true, true, false, true, std::nullopt },
        { "previous", false, false, true, true, previous },
        { "strips off", true, false, true, false, std::nullopt },
    };
    for (const Case& c : cases) {
        auto config_ = config(u"w1"_s, u"Terminal"_s, Qt::darkGray, u"bottomL"_s);
        config_.item.isActive = c.active;
        config_.suppressActiveHighlight = c.suppress;
        config_.isPreviousWindow = c.previousWindow;
        config_.blueStripEnabled = c.stripsOn;
        config_.activeWindowStripColor = current;
        config_.lastWindowStripColor = previous;
        RunningAppButton button(services(), config_);
        const QColor pixel = stripPixel(button);
        if (!c.expected) {
            // Both channels are tested, as either strip colour would raise one of them.
            EXPECT_LT(std::max({ pixel.red(), pixel.blue() }), 60) << c.name;
        } else if (*c.expected == current) {
            EXPECT_GT(pixel.blue(), 200) << c.name;
            EXPECT_LT(pixel.red(), 60) << c.name;
        } else {
            // The bound is lower than the 200 for the current strip, so the previous one may be
            // drawn fainter.
            EXPECT_GT(pixel.red(), 120) << c.name;
            EXPECT_LT(pixel.blue(), 60) << c.name;
        }
    }
}

TEST_F(TaskButtonHost, AStaleTaskIsNearlyInvisibleButOutlined)
{
    auto c = config(u"w1"_s, u"Terminal"_s, QColor(0, 200, 0), u"bottomL"_s);
    c.stale = true;
    auto counted = std::make_shared<CountedButtonActions>();
    c.actions = counted;
    RunningAppButton button(services(), c);
    auto draw = [&] {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    // Row 3 is scanned over 130 columns. Dashes of 3 on and 3 off light about 65 of them, so a
    // limit of 40 leaves room for softened dash ends, yet a few stray bright pixels do not pass.
    auto outlined = [](const QImage& image) {
        int lit = 0;
        for (int x = 10; x < 140; ++x)
            lit += image.pixelColor(x, 3).red() > 60 ? 1 : 0;
        return lit > 40; // dashes of 3 on, 3 off
    };
    // Set explicitly both times, so the test does not depend on the default's initial value. The
    // same button is drawn again after the switch without a new config, so it has to follow the
    // setting by itself.
    setDefault(u"expertHeavyLoadMethodTwo"_s, false);
    QImage image = draw();
    // The point is 3 into the icon, which starts at x 7. At 1 % its green of 200 adds about 2 to
    // the black, well under 10.
    EXPECT_LT(image.pixelColor(7 + 3, 14).green(), 10) << "the icon at 1 %";
    EXPECT_TRUE(outlined(image)) << "the dashed outline along the top";
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&button, &enter);
    EXPECT_EQ(counted->rescans, 0);

    setDefault(u"expertHeavyLoadMethodTwo"_s, true);
    image = draw();
    EXPECT_GT(image.pixelColor(7 + 3, 14).green(), 150) << "method two keeps it visible";
    EXPECT_TRUE(outlined(image));
    // The same enter event again, with no leave in between: only the setting differs from the
    // first hover, which did not rescan.
    QCoreApplication::sendEvent(&button, &enter);
    EXPECT_EQ(counted->rescans, 1) << "and rescans on hover";
}

double brightness(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += image.pixelColor(x, y).lightnessF();
    return sum / (image.width() * image.height());
}

// The dot of a badged tab shows the badge's count, "5" for five, where a bare request for
// attention shows "!"; the rest of the tab is the same.
TEST_F(TaskButtonHost, TheBadgeDotShowsTheCount)
{
    auto draw = [this](const QString& label) {
        auto c = config(u"w1"_s, u"Mail"_s, QColor(0x30, 0x60, 0x90), u"bottomL"_s);
        c.item.hasNotificationBadge = true;
        c.item.notificationBadgeLabel = label;
        RunningAppButton button(services(), c);
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    // The part of the tab the dot is drawn in: columns 2 to 14 and rows 0 to 12.
    const QRect dot(2, 0, 13, 13);
    const QImage five = draw(u"5"_s);
    const QImage urgent = draw(u"!"_s);
    EXPECT_NE(five.copy(dot), urgent.copy(dot)) << "a count is not drawn as \"!\"";
    EXPECT_EQ(draw(QString()).copy(dot), urgent.copy(dot)) << "a badge without a count shows \"!\"";
    EXPECT_NE(draw(u"7"_s).copy(dot), five.copy(dot)) << "each count its own number";
    // Copies, because the dot is about to be painted over: QImage detaches on the first write, so
    // the two originals keep their dots for the files saved below.
    QImage outside = five;
    QImage outsideUrgent = urgent;
    // The temporary painter ends with the statement, so the image is finished before it is
    // compared. With the dot blacked out in both, every remaining pixel has to match.
    QPainter(&outside).fillRect(dot, Qt::black);
    QPainter(&outsideUrgent).fillRect(dot, Qt::black);
    EXPECT_EQ(outside, outsideUrgent);
    const QString folder = QStringLiteral(DEZE_ARTIFACTS);
    QDir().mkpath(folder);
    EXPECT_TRUE(five.scaled(five.size() * 4).save(folder + u"/badge-count-5.png"_s));
    EXPECT_TRUE(urgent.scaled(urgent.size() * 4).save(folder + u"/badge-urgent.png"_s));
}

TEST_F(TaskButtonHost, ARevealFlashesABadgedTaskAndGrowsTheCurrentStrip)
{
    auto c = config(u"w1"_s, u"Terminal"_s, QColor(0x30, 0x60, 0x90), u"bottomL"_s);
    c.item.isActive = true;
    c.activeWindowStripColor = QColor(0, 0, 255);
    // Built before the badge is set on c, so this tab has none and serves as the one that must not
    // flash.
    RunningAppButton plain(services(), c);
    // A tab that shows its badge only with a later config flashes as well.
    RunningAppButton later(services(), c);
    c.item.hasNotificationBadge = true;
    RunningAppButton badged(services(), c);
    later.setConfig(c);
    auto draw = [](RunningAppButton& button) {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    // Counts strongly blue rows in the middle column, which gives the height of the current strip
    // in points.
    auto stripRows = [](const QImage& image) {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QColor p = image.pixelColor(image.width() / 2, y);
            rows += p.blue() > 200 && p.red() < 80 ? 1 : 0;
        }
        return rows;
    };
    // The picture at rest, taken before the reveal starts. It serves as the measure for all three
    // tabs, so the looser tolerance of 0.05 for the plain tab has to cover its missing badge.
    const QImage before = draw(badged);
    EXPECT_EQ(stripRows(draw(plain)), 2);
    reveal();
    advance(0.09);
    EXPECT_GT(brightness(draw(badged)), brightness(before) + 0.1) << "burst";
    EXPECT_GT(brightness(draw(later)), brightness(before) + 0.1) << "a badge that came later";
    EXPECT_NEAR(brightness(draw(plain)), brightness(before), 0.05) << "only badged tasks flash";
    // Now 0.18 s after the reveal: the strip has grown from 2 rows to 6. The flash is checked
    // earlier, at 0.09 s.
    advance(0.09);
    EXPECT_EQ(stripRows(draw(plain)), 6) << "the strip three times its height";
    // More than a second after the reveal both effects must be over, with the strip back at 2
    // rows.
    advance(1.0);
    EXPECT_NEAR(brightness(draw(badged)), brightness(before), 0.01);
    EXPECT_EQ(stripRows(draw(plain)), 2);
}

// The taskbar with the Swell copies above it, as the overlay draws them, for people to look at.
TEST_F(TaskButtonHost, RendersAMagnificationFrame)
{
    for (const QString& location : { u"bottomL"_s, u"topL"_s }) {
        model().set(setting::taskbarMagnificationMode, u"Swell"_s);
        model().set(setting::taskbarLocation, location);
        // Comes before the bar, so that at the end of each pass the bar and its buttons are
        // destroyed while the coordinator still exists.
        TaskbarSwellCoordinator swell(model(), platform());
        swell.setMagnificationEnabled(true);
        QWidget bar;
        bar.setAutoFillBackground(true);
        QPalette palette = bar.palette();
        palette.setColor(QPalette::Window, QColor(0x26, 0x29, 0x30));
        bar.setPalette(palette);
        const int y = location.startsWith(u"top"_s) ? 100 : 800;
        // Room for seven tabs of 150, each followed by a gap of 4, and the leading margin: 7 × 154
        // + 4 = 1082.
        bar.setGeometry(0, y, 7 * 154 + 4, 40);
        auto s = services();
        s.swell = &swell;
        const auto tasks = sampleTasks(location);
        for (int i = 0; i < 7; ++i) {
            auto c = tasks[i];
            // Even tabs magnify the whole label and odd ones the icon, which is why the two
            // targets below, 2 and 3, show one kind each.
            c.zoomTaskbarTexts = i % 2 == 0;
            auto* b = new RunningAppButton(s, c, &bar);
            b->move(4 + 154 * i, 6);
        }
        bar.show();
        sim.clock.runDue();
        const int target = location.startsWith(u"top"_s) ? 2 : 3; // a label copy, an icon copy
        // 40 points into the target tab, at half the bar's height: for tab 3 of the bottom bar 4 +
        // 462 + 40 = 506, and y 820.
        sim.desktop.pointer = QPointF(4 + 154 * target + 40, y + 20);
        swell.scheduleUpdate();
        advance(0.05);
        advance(0.2);
        SwellOverlay* overlay = nullptr;
        // The overlay is a window of its own, not a child of the bar, so it has to be looked for
        // among the top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* o = qobject_cast<SwellOverlay*>(w); o && o->isVisible())
                overlay = o;
        }
        ASSERT_TRUE(overlay) << location.toStdString();
        // The smallest rectangle that holds both windows. Each is drawn at its own position less
        // this corner, which keeps the copies in their true place over the tabs.
        const QRect area = overlay->geometry().united(bar.geometry());
        QImage image(area.size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(QColor(0x80, 0x88, 0x90));
        bar.render(&image, bar.geometry().topLeft() - area.topLeft());
        QImage copies(overlay->size() * 2, QImage::Format_ARGB32_Premultiplied);
        copies.setDevicePixelRatio(2);
        copies.fill(Qt::transparent);
        // Drawing only the children leaves out the overlay's background, so the area around the
        // copies stays transparent and the bar shows through when this picture is laid over it.
        overlay->render(&copies, QPoint(), QRegion(), QWidget::DrawChildren);
        QPainter(&image).drawImage(overlay->geometry().topLeft() - area.topLeft(), copies);
        image.save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u"/task-buttons-swell-"_s + location + u".png"_s);
        // Takes this pass's surfaces down before the next location searches the top-level widgets
        // for its own overlay.
        swell.removeAllSurfaces();
    }
}

} // namespace
} // namespace deze
