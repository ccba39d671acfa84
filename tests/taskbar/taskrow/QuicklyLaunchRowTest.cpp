#include "launchers/QuicklyLaunchRow.h"
#include "../ShownMenuText.h"
#include "../TaskbarFixture.h"
#include "launchers/QuicklyLaunchIconEditor.h"
#include "support/CountedRequests.h"
#include "support/RecordingLaunchLists.h"
#include "taskbar/magnification/views/SwellProbe.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/taskrow/QuicklyLaunchRowRules.h"
#include "taskbar/taskrow/views/QuicklyLaunchView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QPainter>

#include <QDir>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

// The expected widths are 4 points of margin, the icons, and 1 point between neighbours: three
// 22-point icons make 4 + 66 + 2 = 72, eight 40-point ones 4 + 320 + 7 = 331. An empty row is
// wider than a row of one, 42 against 26, as it holds the hint.
TEST(QuicklyLaunchRowRules, WidthIsFortyTwoEmptyRoundsTheIconAndStopsAtThreeHundredForty)
{
    struct Case {
        double iconSize;
        int count;
        double width;
    };
    for (const Case& c : { Case { 22, 0, 42 }, Case { 22, 1, 26 }, Case { 22, 3, 72 },
             // 21.6 draws 22-point icons, and the width counts 22.
             Case { 21.6, 3, 72 }, Case { 21.4, 3, 69 },
             // Ten 40-point icons would need 413: the rest is cut off.
             Case { 40, 10, 340 }, Case { 40, 8, 331 } }) {
        // The size is rounded to a whole side before the width is worked out, so 21.4 counts as 21
        // and gives 4 + 63 + 2 = 69. Rounding the finished width instead would give another
        // result.
        const int side = quicklyLaunchIconSide(c.iconSize);
        EXPECT_EQ(quicklyLaunchRowWidth(c.count, side), c.width) << c.iconSize << " x " << c.count;
    }
}

TEST(QuicklyLaunchRowRules, CueHalvesMovesBadgeAndMirror)
{
    // The middle belongs to the second half: on an item 40 wide, 19.9 still means before and 20
    // already means after.
    EXPECT_EQ(quicklyLaunchDropCue(19.9, 40, u"a"_s), u"before:a"_s);
    EXPECT_EQ(quicklyLaunchDropCue(20, 40, u"a"_s), u"after:a"_s);
    EXPECT_TRUE(isQuicklyLaunchCueOf(u"after:a"_s, u"a"_s));
    // The whole id has to match. A test on the beginning alone would light up item a for a cue
    // that belongs to ab.
    EXPECT_FALSE(isQuicklyLaunchCueOf(u"after:ab"_s, u"a"_s));

    const QStringList ids { u"a"_s, u"b"_s, u"c"_s };
    struct Move {
        const char* id;
        bool rtl;
        bool left, right, first, last;
    };
    // The flags for left and right follow the screen, while first and last follow the list in both
    // directions: a, the first in the list, can never move to first, even when it stands at the
    // right end.
    for (const Move& m : { Move { "a", false, false, true, false, true },
             Move { "c", false, true, false, true, false }, Move { "b", false, true, true, true, true },
             // Right to left, "Left" moves later in the row: the ends swap.
             Move { "a", true, true, false, false, true }, Move { "c", true, false, true, true, false } }) {
        const QuicklyLaunchMoves got = quicklyLaunchMoves(ids, QString::fromLatin1(m.id), m.rtl);
        EXPECT_EQ(got.left, m.left) << m.id << m.rtl;
        EXPECT_EQ(got.right, m.right) << m.id << m.rtl;
        EXPECT_EQ(got.first, m.first) << m.id << m.rtl;
        EXPECT_EQ(got.last, m.last) << m.id << m.rtl;
        // The offset is counted in list positions: one step left is one earlier when reading left
        // to right, and one later when reading right to left.
        EXPECT_EQ(got.leftOffset, m.rtl ? 1 : -1);
    }

    struct Badge {
        const char* location;
        Qt::Alignment corner;
        bool flipped;
    };
    // Bars at the top put the badge in a bottom corner and flip it, on the right for the locations
    // ending in R. The other bars tried here, the one on the right side included, use the top left
    // corner unflipped.
    for (const Badge& b : { Badge { "topR", Qt::AlignBottom | Qt::AlignRight, true },
             Badge { "topOnTopR", Qt::AlignBottom | Qt::AlignRight, true },
             Badge { "topL", Qt::AlignBottom | Qt::AlignLeft, true },
             Badge { "bottomL", Qt::AlignTop | Qt::AlignLeft, false },
             Badge { "rightSide", Qt::AlignTop | Qt::AlignLeft, false } }) {
        const auto place = quicklyLaunchBadgePlace(QString::fromLatin1(b.location));
        EXPECT_EQ(place.corner, b.corner) << b.location;
        EXPECT_EQ(place.flipped, b.flipped) << b.location;
    }
    using K = QuicklyLaunchItem::Kind;
    // Both conditions are needed, the switcher's kind and a location on the right; each of the
    // other two lines breaks one of them.
    EXPECT_TRUE(mirrorsQuicklyLaunchIcon(K::piVo, u"bottomR"_s));
    EXPECT_FALSE(mirrorsQuicklyLaunchIcon(K::piVo, u"bottomL"_s));
    EXPECT_FALSE(mirrorsQuicklyLaunchIcon(K::finder, u"bottomR"_s));
    // The hold counts only with the first flag set and the second clear; the two lines below
    // change one flag at a time.
    EXPECT_TRUE(isShowDesktopHoldTarget(u"desktop"_s, true, false));
    EXPECT_FALSE(isShowDesktopHoldTarget(u"desktop"_s, false, false));
    EXPECT_FALSE(isShowDesktopHoldTarget(u"desktop"_s, true, true));
}

// Windows are matched to the item by application name, and one badged window is enough. The rule
// has the last word on that name.
TEST(QuicklyLaunchRowRules, ABadgeNeedsABadgedWindowOfTheItemsApplicationThatTheRuleLetsThrough)
{
    const auto window = [](const char* app, bool badge) {
        RunningAppItem w;
        w.id = QString::fromLatin1(app) + u"-1"_s;
        w.appName = QString::fromLatin1(app);
        w.hasNotificationBadge = badge;
        return w;
    };
    const auto allowAll = [](const QString&) { return true; };
    // Blocks just the name the item is looked up by, so the blocked case differs from the first
    // case in nothing but the rule.
    const auto blockMail = [](const QString& app) { return app != u"Mail"_s; };
    const struct {
        const char* what;
        TaskList running;
        std::function<bool(const QString&)> rule;
        bool badged;
    } cases[] = {
        { "a badged window of the item's application", { window("Mail", true) }, allowAll, true },
        { "one badged window among plain ones is enough",
            { window("Mail", false), window("Mail", true), window("Notes", false) }, allowAll, true },
        { "no window has a badge", { window("Mail", false) }, allowAll, false },
        { "another application's badge", { window("Notes", true) }, allowAll, false },
        { "the attention rule blocks the name", { window("Mail", true) }, blockMail, false },
        { "no rule at all", { window("Mail", true) }, nullptr, false },
        { "nothing runs", {}, allowAll, false },
    };
    // An empty rule counts as a refusal, not as leave for everything. It must be tested before it
    // is called, because calling an empty std::function throws.
    for (const auto& c : cases)
        EXPECT_EQ(quicklyLaunchItemBadged(c.running, u"Mail"_s, c.rule), c.badged) << c.what;
}

TEST(QuicklyLaunchRowRules, OnlyATopBarWithTheShadowOnCastsItBelowTheItems)
{
    const struct {
        const char* location;
        bool on;
        bool casts;
    } cases[] = { { "topL", true, true }, { "topOnTop", true, true }, { "topR", true, true },
        { "topOnTopR", true, true }, { "topL", false, false }, { "bottomL", true, false },
        { "bottomR", true, false }, { "leftSide", true, false } };
    for (const auto& c : cases) {
        const QuicklyLaunchItemShadow s
            = quicklyLaunchItemShadow(QString::fromLatin1(c.location), c.on, 0.3, 1.5, 2.0);
        EXPECT_EQ(s.enabled, c.casts) << c.location << c.on;
        // Opacity, blur and offset are compared only where a shadow is cast; for the other cases
        // the test sets no expectation on them.
        if (c.casts) {
            EXPECT_DOUBLE_EQ(s.opacity, 0.3);
            EXPECT_DOUBLE_EQ(s.blur, 1.5);
            EXPECT_EQ(s.offset, QPointF(0, 2.0)) << "cast below the item";
        }
    }
}

// The name equals the id, so a running window whose application is called a belongs to item a. The
// icon is one solid colour, which lets the drawing tests recognise it from a single pixel; the
// fill is needed because a new QImage has undefined contents.
QuicklyLaunchItem item(const QString& id, QuicklyLaunchItem::Kind kind = QuicklyLaunchItem::Kind::custom)
{
    QuicklyLaunchItem i;
    i.id = id;
    i.name = id;
    i.kind = kind;
    i.icon = QImage(32, 32, QImage::Format_ARGB32_Premultiplied);
    i.icon.fill(Qt::darkCyan);
    return i;
}

// The launchers as the row reaches them: its items, every request noted in `calls`.
class RecordingLaunchers final : public launchers::QuicklyLaunchRow {
public:
    QList<QuicklyLaunchItem> rowItems() override { return items; }
    // Looks the item up in the current list and returns nothing for an unknown id, which is how
    // dropped text that names no item can be told from an id.
    std::optional<QuicklyLaunchItem> rowItem(const QString& id) override
    {
        for (const auto& i : items)
            if (i.id == id)
                return i;
        return std::nullopt;
    }
    void runItem(const QuicklyLaunchItem& i) override { calls << u"run "_s + i.id; }
    // Notes the ids joined by commas, the target and the side, as in "place a b after". The tests
    // compare these lines word for word, so a change of the wording here has to be made there too.
    void placeItems(const QStringList& ids, const QString& target, bool after) override
    {
        calls << u"place %1 %2 %3"_s.arg(ids.join(u','), target, after ? u"after"_s : u"before"_s);
    }
    // The offset is in list positions, positive towards the end: "step a 1" moves a one place
    // later.
    void moveItemOneStep(const QString& id, int offset) override
    {
        calls << u"step %1 %2"_s.arg(id).arg(offset);
    }
    void moveItemToEdge(const QString& id, bool first) override
    {
        calls << u"edge "_s + id + (first ? u" first"_s : u" last"_s);
    }
    void addDroppedPath(const QString& path) override { calls << u"add "_s + path; }
    void showDesktop() override { calls << u"desktop"_s; }
    // A null image, so the red that the badge test looks for cannot come from a custom picture.
    QImage customBadgeImage() override { return {}; }
    void onItemsChanged(QObject*, std::function<void()> changed) override
    {
        // Only the latest registration is kept, and the object passed with it is ignored, so
        // nothing here ends it when the row goes. Call it only while the row that registered it is
        // alive.
        itemsChanged = std::move(changed);
    }

    QList<QuicklyLaunchItem> items;
    QStringList calls;
    std::function<void()> itemsChanged; // what the row asked to be told
};

// The fixture shares its name with the launchers::QuicklyLaunchRow interface, so the interface has
// to be written with its namespace here.
class QuicklyLaunchRow : public test::TaskbarFixture {
protected:
    QuicklyLaunchRow()
    {
        // Two plain items and the desktop item. The desktop one is needed for the hold over Show
        // Desktop, and the order a, b, desktop is what the move and drop tests count on.
        items = { item(u"a"_s), item(u"b"_s), item(u"desktop"_s, QuicklyLaunchItem::Kind::desktop) };
    }

    // Each row made in a test reads the same recorded launchers and the same model. Without `with`
    // there is no combined list, and the menu entries that need it come out disabled.
    std::unique_ptr<QuicklyLaunchView> makeRow(
        appearance::TaskbarPalette ink = {}, launchers::LaunchListMoves* with = nullptr)
    {
        return std::make_unique<QuicklyLaunchView>(
            model(), platform().scheduler, launchers, requests, platform().draggedFiles, ink, with);
    }

    // The row on a bar along the screen's bottom, its items handed to the magnifier.
    std::unique_ptr<QuicklyLaunchView> magnifiedRow(QWidget& bar, TaskbarSwellCoordinator& swell)
    {
        // The tests declare the coordinator, then the bar, then the row, so the row is destroyed
        // first. That order matters: the bar becomes the row's parent, and a bar destroyed earlier
        // would delete a row that the unique_ptr still owns.
        swell.setMagnificationEnabled(true);
        // The bar's top is at 860 on the screen, which is why the tests add (0, 860) to a point in
        // the bar to get the pointer's place.
        bar.setGeometry(0, 860, 1440, 40);
        auto row = makeRow();
        row->setParent(&bar);
        row->move(40, 6);
        row->magnifyWith(swell);
        bar.show();
        // Gives the work scheduled by showing the bar and handing over the items time to run
        // before the test looks at them.
        advance(0.05);
        return row;
    }

    // The row at four times its size on a dark bar, saved under build/artifacts/ to be looked at.
    static QImage render(QuicklyLaunchView& row, const QString& name)
    {
        QWidget bar;
        bar.setAutoFillBackground(true);
        QPalette palette = bar.palette();
        palette.setColor(QPalette::Window, QColor(0x26, 0x29, 0x30));
        bar.setPalette(palette);
        row.setParent(&bar);
        row.move(0, 0);
        // The bar is made exactly as large as the row, so a point of the picture is a point of the
        // row.
        bar.resize(row.size());
        bar.show();
        QImage image(bar.size() * 4, QImage::Format_ARGB32_Premultiplied);
        // With this ratio the painting is still done in points while the picture holds four pixels
        // to a point each way; at() multiplies by the same 4, so the two have to change together.
        image.setDevicePixelRatio(4);
        image.fill(Qt::transparent);
        bar.render(&image);
        // The row must leave the bar before the bar goes out of scope. Otherwise the bar would
        // delete its child, which the caller still owns.
        row.setParent(nullptr);
        const QString folder = QStringLiteral(DEZE_TEST_ARTIFACTS);
        QDir().mkpath(folder);
        image.save(folder + u"/quickly-launch-"_s + name + u".png"_s);
        return image;
    }
    // The colour at a point of the row (in points) of a picture `render` made.
    static QColor at(const QImage& image, QPointF point) { return image.pixelColor((point * 4).toPoint()); }

    static std::unique_ptr<QMimeData> text(const QString& t)
    {
        auto m = std::make_unique<QMimeData>();
        m->setText(t);
        return m;
    }
    static std::unique_ptr<QMimeData> files(const QStringList& paths)
    {
        auto m = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        m->setUrls(urls);
        return m;
    }

    RecordingLaunchers launchers;
    test::CountedRequests requests;
    // Short names for the recorder's own lists, not copies: a change to items is what the row
    // reads next. They must stay declared after launchers, which they are bound to.
    QList<QuicklyLaunchItem>& items = launchers.items;
    QStringList& calls = launchers.calls;
};

TEST_F(QuicklyLaunchRow, ShowsOneButtonPerItemAndTheHintWhileEmpty)
{
    auto row = makeRow();
    EXPECT_EQ(row->itemButtons().size(), 3);
    // Three 22-point icons by the width rule: 4 + 66 + 2 = 72.
    EXPECT_EQ(row->width(), 72);
    EXPECT_EQ(row->height(), 27);
    // The list changes without a word to the row, so the row still shows the old items until the
    // published change below makes it read them again.
    items.clear();
    model().set(state::taskbarIsHidden, true); // any published change
    advance(0.01);
    EXPECT_TRUE(row->itemButtons().isEmpty());
    EXPECT_EQ(row->width(), 42);
}

// An item the launchers tell of later (its application was not known at start) joins the row by
// the row's own update: its buttons and width follow, and the bar is asked to lay it out again.
TEST_F(QuicklyLaunchRow, AnItemToldOfLaterJoinsTheRow)
{
    auto row = makeRow();
    // The row has to register for changes while it is being made; calling an empty function below
    // would throw.
    ASSERT_TRUE(launchers.itemsChanged);
    int widths = 0;
    QObject::connect(row.get(), &QuicklyLaunchView::widthChanged, [&] { ++widths; });
    // Put in the middle, so the test also shows that the row keeps the launchers' order and does
    // not just append what is new.
    items.insert(1, item(u"finder"_s, QuicklyLaunchItem::Kind::finder));
    launchers.itemsChanged();
    EXPECT_EQ(row->itemIDs(), (QStringList { u"a"_s, u"finder"_s, u"b"_s, u"desktop"_s }));
    EXPECT_EQ(row->itemButtons().size(), 4);
    // Taken from the rule at the model's icon size; with 22-point icons that is 4 + 88 + 3 = 95.
    EXPECT_EQ(row->width(), quicklyLaunchRowWidth(4, quicklyLaunchIconSide(model().quicklyLaunchIconSize())));
    // One signal for the whole update, not one for each button that was rebuilt.
    EXPECT_EQ(widths, 1);
}

// Every item, also one added later, hands its icon to the bar's magnifier, and hides behind the
// swelling copy under the pointer; with magnification off none does.
TEST_F(QuicklyLaunchRow, ItsItemsSwellUnderThePointerWhileMagnificationIsOn)
{
    const struct {
        const char* method;
        bool magnified;
    } cases[] = { { "Swell", true }, { "None", false } };
    for (const auto& c : cases) {
        // magnifiedRow turns the coordinator on in both cases, so it is the mode alone that keeps
        // the items out of the magnifier in the second one.
        model().set(setting::taskbarMagnificationMode, QString::fromLatin1(c.method));
        TaskbarSwellCoordinator swell(model(), platform());
        QWidget bar;
        auto row = magnifiedRow(bar, swell);
        // Added after the row was handed to the coordinator, so its button can only get a probe if
        // the row remembers the coordinator and passes on buttons made later.
        items.append(item(u"late"_s));
        // Any published change rebuilds the row.
        model().set(state::taskbarIsHidden, true);
        advance(0.05);
        model().set(state::taskbarIsHidden, false);
        advance(0.05);
        // Fetched after the rebuilds, since pointers to buttons taken before them might no longer
        // be valid.
        const auto buttons = row->itemButtons();
        ASSERT_EQ(buttons.size(), items.size()) << c.method;
        for (const auto* b : buttons)
            EXPECT_EQ(b->swellProbe() != nullptr, c.magnified)
                << c.method << " " << b->item().id.toStdString();
        if (!c.magnified)
            continue;
        const auto* late = buttons.back();
        // The pointer is simulated in screen coordinates: the button's middle within the bar, plus
        // the bar's 860 points from the top.
        sim.desktop.pointer = QPointF(late->mapTo(&bar, late->rect().center())) + QPointF(0, 860);
        // Moving the simulated pointer alone tells the coordinator nothing; it has to be asked to
        // look again.
        swell.scheduleUpdate();
        advance(0.3);
        const auto copy = swell.copyOf(*late->swellProbe());
        ASSERT_TRUE(copy) << c.method;
        EXPECT_GT(copy->scaleY, 1.0);
        EXPECT_TRUE(late->iconCovered());

        // Far above the bar, at 600 against 860. The copy shrinks back before it goes, so the wait
        // is longer than for growing, and only then may the item show its own icon again.
        sim.desktop.pointer = QPointF(20, 600);
        swell.scheduleUpdate();
        advance(1.5);
        EXPECT_FALSE(swell.copyOf(*late->swellProbe()));
        EXPECT_FALSE(late->iconCovered());
    }
}

// The first item's icon square in the row: 2 points in, centred in the 27-point height.
constexpr QRectF firstIcon(2, 2.5, 22, 22);

TEST_F(QuicklyLaunchRow, ABadgedItemShowsItsBadgeInTheCornerOfItsPlaceUpsideDownOnATopBar)
{
    RunningAppItem mail;
    mail.id = u"w1"_s;
    mail.appName = u"a"_s; // the first item's name
    mail.hasNotificationBadge = true;
    model().set(state::runningApps, TaskList { mail });
    // Loose limits, so smoothed edges of the badge still count as red while the bar's grey and the
    // dark cyan icon do not.
    const auto red = [](QColor c) { return c.red() > 180 && c.green() < 110 && c.blue() < 110; };
    // The two points lie 6.5 points in from the icon's left corners: (2 + 6.5, 2.5 + 6.5) = (8.5,
    // 9) at the top and (8.5, 24.5 - 6.5) = (8.5, 18) at the bottom. Both are read in each case,
    // so a badge in the wrong corner is noticed too.
    const QPointF topCorner = firstIcon.topLeft() + QPointF(6.5, 6.5);
    const QPointF bottomCorner = firstIcon.bottomLeft() + QPointF(6.5, -6.5);
    const struct {
        const char* location;
        bool attention;
        bool top, bottom;
    } cases[] = {
        { "bottomL", true, true, false },
        { "topL", true, false, true },
        { "bottomL", false, false, false },
    };
    for (const auto& c : cases) {
        model().set(setting::taskbarLocation, QString::fromLatin1(c.location));
        model().set(setting::showAttentionApps, c.attention);
        auto row = makeRow();
        const QImage image
            = render(*row, u"badge-"_s + QString::fromLatin1(c.location) + (c.attention ? u""_s : u"-off"_s));
        EXPECT_EQ(row->itemButtons()[0]->badged(), c.attention) << c.location;
        EXPECT_FALSE(row->itemButtons()[1]->badged()) << "another application";
        EXPECT_EQ(red(at(image, topCorner)), c.top) << c.location << c.attention;
        EXPECT_EQ(red(at(image, bottomCorner)), c.bottom) << c.location << c.attention;
    }
    // The badge goes with the window's.
    mail.hasNotificationBadge = false;
    model().set(state::runningApps, TaskList { mail });
    model().set(setting::showAttentionApps, true);
    auto row = makeRow();
    EXPECT_FALSE(red(at(render(*row, u"badge-gone"_s), bottomCorner)));
}

// Windows come and go all the time: only an item whose badge came or went paints again.
TEST_F(QuicklyLaunchRow, AWindowChangeRepaintsOnlyTheItemsWhoseBadgeChanged)
{
    // Without this setting no item takes a badge, and the steps below would have nothing to
    // repaint.
    model().set(setting::showAttentionApps, true);
    auto row = makeRow();
    // Pointer and row are kept apart because an item under the pointer could repaint for reasons
    // other than its badge.
    QCursor::setPos(0, 0);
    row->move(600, 600); // away from the pointer
    row->show();
    // Lets the first paints after show() pass before the counting starts.
    for (int i = 0; i < 3; ++i) {
        advance(0.05);
        QCoreApplication::processEvents();
    }
    struct PaintCount final : QObject {
        QMap<QString, int> paints;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // The cast holds because the filter is installed on the row's item buttons and nowhere
            // else.
            if (e->type() == QEvent::Paint)
                ++paints[static_cast<QuicklyLaunchItemButton*>(o)->item().id];
            // The event goes on to the button; returning true would swallow the paint.
            return false;
        }
    } count;
    for (auto* b : row->itemButtons())
        b->installEventFilter(&count);
    const auto window = [](const char* id, const char* app, bool badge) {
        RunningAppItem w;
        w.id = QString::fromLatin1(id);
        w.appName = QString::fromLatin1(app);
        w.hasNotificationBadge = badge;
        return w;
    };
    const struct {
        const char* what;
        TaskList running;
        QStringList painted;
    } steps[] = {
        { "a window without a badge opens", { window("w1", "a", false) }, {} },
        { "the first item's window gets a badge", { window("w1", "a", true) }, { u"a"_s } },
        { "another application's window opens", { window("w1", "a", true), window("w2", "x", true) }, {} },
        { "the badged window closes", { window("w2", "x", true) }, { u"a"_s } },
        { "a window of the second item opens badged", { window("w2", "x", true), window("w3", "b", true) },
            { u"b"_s } },
    };
    for (const auto& s : steps) {
        // Each step counts only its own paints, while the row and its badges carry over from the
        // step before.
        count.paints.clear();
        model().set(state::runningApps, s.running);
        advance(0.05);
        QCoreApplication::processEvents();
        // A QMap returns its keys sorted, so the list does not depend on the order of painting. An
        // item painted twice in a step appears once.
        QStringList painted = count.paints.keys();
        EXPECT_EQ(painted, s.painted) << s.what;
    }
    EXPECT_TRUE(row->itemButtons()[1]->badged());
    EXPECT_FALSE(row->itemButtons()[0]->badged());
}

TEST_F(QuicklyLaunchRow, OnATopBarTheItemsCastTheirShadowBelowThem)
{
    model().set(setting::topBufferShadowOpacity, 0.6);
    model().set(setting::topBufferShadowHeight, 2.0);
    // Just below the icon, inside the row: the shadow's place.
    const QPointF below(firstIcon.center().x(), firstIcon.bottom() + 1.2);
    const struct {
        const char* location;
        bool on;
        bool shadow;
    } cases[] = { { "topL", true, true }, { "topL", false, false }, { "bottomL", true, false } };
    for (const auto& c : cases) {
        model().set(setting::taskbarLocation, QString::fromLatin1(c.location));
        model().set(setting::topBufferShadowEnabled, c.on);
        auto row = makeRow();
        const QImage image
            = render(*row, u"shadow-"_s + QString::fromLatin1(c.location) + (c.on ? u""_s : u"-off"_s));
        // The bar's colour has a lightness of (0x26 + 0x30) / 2 = 43, and the limit below is 0x26
        // - 8 = 30, so a faint rounding difference does not pass for a shadow. Without a shadow
        // the colour has to be exactly the bar's.
        const QColor under = at(image, below);
        if (c.shadow)
            EXPECT_LT(under.lightness(), 0x26 - 8) << c.location << ": darker than the bar";
        else
            EXPECT_EQ(under, QColor(0x26, 0x29, 0x30)) << c.location << c.on;
    }
}

// The shadowed picture is kept between paints: a change of the item's picture or of the shadow
// draws what a new row draws.
TEST_F(QuicklyLaunchRow, AKeptRowsShadowFollowsItsItemsAndTheShadowSettings)
{
    model().set(setting::taskbarLocation, u"topL"_s);
    model().set(setting::topBufferShadowEnabled, true);
    model().set(setting::topBufferShadowOpacity, 0.6);
    model().set(setting::topBufferShadowHeight, 2.0);
    // This one row lives through all the changes, and each time a new row made under the same
    // settings serves as the reference.
    auto kept = makeRow();
    const QImage first = kept->grab().toImage();
    // The second grab may use the kept picture, and must look no different from the first.
    EXPECT_EQ(kept->grab().toImage(), first) << "drawn again the same";
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        { "the shadow's opacity", [this] { model().set(setting::topBufferShadowOpacity, 0.9); } },
        { "the shadow's height", [this] { model().set(setting::topBufferShadowHeight, 4.0); } },
        { "the icons tilt",
            [this] {
                // All three settings change in one step because the icons tilt only with the
                // feature on, an angle set and this area taking part.
                model().set(setting::tiltIconsEnabled, true);
                model().set(setting::tiltIconsDegrees, 30.0);
                model().set(setting::tiltIconsQuicklyLaunch, true);
            } },
        { "the icons' opacity", [this] { model().set(setting::iconElementOpacity, 0.5); } },
    };
    QImage before = first;
    for (const auto& c : cases) {
        c.change();
        QCoreApplication::processEvents();
        const QImage now = kept->grab().toImage();
        // Both checks are needed: this one shows that the change is visible at all, the next that
        // the kept row drew it correctly. A setting without effect would pass the second alone.
        EXPECT_NE(now, before) << c.what;
        EXPECT_EQ(now, makeRow()->grab().toImage()) << c.what << ": as a new row draws it";
        // The changes pile up, so each picture is compared with the one just before it, not with
        // the first.
        before = now;
    }
}

TEST_F(QuicklyLaunchRow, TheIconsTiltOnlyWhileTheQuicklyLaunchAreaTakesPart)
{
    model().set(setting::tiltIconsEnabled, true);
    model().set(setting::tiltIconsDegrees, 30.0);
    // A corner of the square icon leaves its place when the square turns.
    const QPointF corner = firstIcon.topLeft() + QPointF(1, 1);
    // The colour the item helper fills its icons with.
    const QColor cyan(Qt::darkCyan);
    for (const bool area : { true, false }) {
        model().set(setting::tiltIconsQuicklyLaunch, area);
        auto row = makeRow();
        const QImage image = render(*row, area ? u"tilted"_s : u"upright"_s);
        // The point lies 10 points from the middle each way, within the upright square's 11.
        // Turned by 30 degrees, the square reaches it no more: along one of its axes the point is
        // 10 x 0.866 + 10 x 0.5 = 13.7 away. So it is cyan exactly when the icon is upright.
        EXPECT_EQ(at(image, corner) == cyan, !area) << area;
        EXPECT_EQ(at(image, firstIcon.center()), cyan) << "the middle stays";
    }
}

// A black shape (a template image) draws in the bar's text colour, scaled to fill, and is tinted
// once per colour; its magnified copy is told it is a shape.
TEST_F(QuicklyLaunchRow, ShapesTakeTheBarsTextColourAndAreTintedOncePerColour)
{
    QImage shape(64, 64, QImage::Format_ARGB32_Premultiplied);
    // The transparent surroundings matter: what makes the picture a shape is black on clear
    // ground, unlike the solid cyan square of the second item.
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(2, 2, 60, 60));
    }
    items[0].kind = QuicklyLaunchItem::Kind::finder; // otherwise drawn as its bitmap
    items[0].icon = shape;
    const struct {
        const char* what;
        appearance::TaskbarPalette ink;
        QColor expected;
    } cases[] = {
        { "white on a dark bar", {}, QColor(Qt::white) },
        { "the light-mode colour", { .light = true, .storedColor = u"#C00000"_s }, QColor(0xC0, 0, 0) },
    };
    for (const auto& c : cases) {
        auto row = makeRow(c.ink);
        const auto* button = row->itemButtons()[0];
        ASSERT_TRUE(button->templateIcon()) << c.what;
        EXPECT_FALSE(row->itemButtons()[1]->templateIcon()) << "a cyan square is a picture";
        const QImage image = render(*row, u"shape-"_s + (c.ink.light ? u"light"_s : u"dark"_s));
        EXPECT_EQ(at(image, firstIcon.center()), c.expected) << c.what;
        row->itemButtons()[0]->repaint();
        // Paints the row again in a new bar, at the same size and colour, so the tinted copy has
        // to be reused for the count to stay at one.
        render(*row, u"shape-again"_s);
        EXPECT_EQ(button->templateImage().tintings(), 1)
            << c.what << ": the same colour and size reuse the copy";
    }

    model().set(setting::taskbarMagnificationMode, u"Swell"_s);
    TaskbarSwellCoordinator swell(model(), platform());
    auto row = makeRow();
    // No bar is shown here: the values the probe hands to the magnifier can be read without a copy
    // ever appearing.
    row->magnifyWith(swell);
    const auto* probe = row->itemButtons()[0]->swellProbe();
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->values().imageIsTemplate);
    EXPECT_FALSE(probe->values().smoothMinification) << "a shape is filled, not shrunk in steps";
    EXPECT_FALSE(row->itemButtons()[1]->swellProbe()->values().smoothMinification) << "so do custom files";
}

// Under the pointer an item's copy turns to the Swell area's tilt as it grows, over the profile's
// duration; the switcher's mirrored copy turns the other way.
TEST_F(QuicklyLaunchRow, ItsMagnifiedCopyTurnsToTheSwellTiltAsItGrows)
{
    model().set(setting::taskbarMagnificationMode, u"Swell"_s);
    model().set(setting::tiltIconsEnabled, true);
    model().set(setting::tiltIconsDegrees, 20.0);
    // A location on the right, because the switcher's icon is mirrored only there; the second case
    // depends on it.
    model().set(setting::taskbarLocation, u"bottomR"_s);
    items = { item(u"a"_s), item(u"pivo"_s, QuicklyLaunchItem::Kind::piVo) };
    // "left" turns anticlockwise on screen: positive in the copies' layer, whose y runs up.
    const double angle = 20.0 * std::numbers::pi / 180.0;
    // The same 20 degrees, about 0.349 radians, with opposite signs: index 0 is the plain item,
    // index 1 the mirrored switcher.
    for (const auto& [index, turn] : { std::pair { 0, angle }, std::pair { 1, -angle } }) {
        TaskbarSwellCoordinator swell(model(), platform());
        QWidget bar;
        auto row = magnifiedRow(bar, swell);
        const auto* button = row->itemButtons()[index];
        EXPECT_EQ(button->swellProbe()->values().flippedX, index == 1);
        sim.desktop.pointer = QPointF(button->mapTo(&bar, button->rect().center())) + QPointF(0, 860);
        swell.scheduleUpdate();
        // Short enough to catch the copy partway, where the tilt has left zero but not reached its
        // full angle. A copy that jumped to the angle would fail here.
        advance(0.02);
        const auto early = swell.copyOf(*button->swellProbe());
        ASSERT_TRUE(early) << index;
        EXPECT_GT(std::abs(early->tilt), 0.0) << index;
        EXPECT_LT(std::abs(early->tilt), angle) << index << ": still turning";
        // Long enough for the turn to finish, so the tilt is compared with the exact angle, sign
        // included.
        advance(1.0);
        EXPECT_NEAR(swell.copyOf(*button->swellProbe())->tilt, turn, 1e-9) << index;
        // The simulated pointer outlives this round's row, so it is taken off the bar before the
        // next round builds its own.
        sim.desktop.pointer = QPointF(20, 600);
        swell.scheduleUpdate();
        advance(1.5);
    }
}

TEST_F(QuicklyLaunchRow, ADragEndedAnywhereForgetsItsItem)
{
    auto row = makeRow();
    // Dragged out of the row and released elsewhere: no drop on an item ever came.
    row->beginItemDrag(u"a"_s);
    // At 5 of 22 points the pointer is in the item's first half, which ends at 11, hence the cue
    // before b.
    row->moveOverItem(u"b"_s, *text(u"a"_s), 5, 22);
    EXPECT_EQ(row->dropCue(), u"before:b"_s);
    // The end of the drag has to clear both the remembered item and the cue; a leftover item would
    // be moved by the next drop.
    row->endItemDrag();
    EXPECT_FALSE(row->draggedItemID());
    EXPECT_FALSE(row->dropCue());
    // A later drop without text of its own moves nothing stale.
    auto none = std::make_unique<QMimeData>();
    // The drop is still taken although it carries nothing, so only the empty list of calls shows
    // that a was not moved.
    EXPECT_TRUE(row->dropOnItem(u"b"_s, *none, 20, 22));
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u" | ").toStdString();
}

TEST_F(QuicklyLaunchRow, DropsOnAnItemPlaceMoveFavoritesAndAddFiles)
{
    struct Case {
        // A function rather than the data itself, so each case makes its own when it runs.
        std::function<std::unique_ptr<QMimeData>()> data;
        std::optional<QString> dragged;
        double x;
        QStringList calls;
    };
    const Case cases[] = {
        { [] { return text(u"a"_s); }, u"a"_s, 15, { u"place a b after"_s } },
        { [] { return text(u"a"_s); }, u"a"_s, 5, { u"place a b before"_s } },
        // Dropped on itself: the order stays.
        { [] { return text(u"b"_s); }, u"b"_s, 5, {} },
        // Text naming nothing changes nothing.
        { [] { return text(u"nothing"_s); }, std::nullopt, 15, {} },
        // Files land where the launchers append them; the target plays no part.
        { [] {
             return files({ u"/opt/x.desktop"_s, u"/opt/y.desktop"_s });
         },
            std::nullopt, 5, { u"add /opt/x.desktop"_s, u"add /opt/y.desktop"_s } },
    };
    for (const Case& c : cases) {
        calls.clear();
        auto row = makeRow();
        // Only drags that start in the row announce their item; text and files without one go
        // through the same calls without it.
        if (c.dragged)
            row->beginItemDrag(*c.dragged);
        const auto data = c.data();
        row->enterItem(u"b"_s, *data, c.x, 22);
        // Taken even where no call follows, such as an item dropped on itself. With 22-point
        // items, 15 is past the middle at 11 and means after, 5 means before.
        EXPECT_TRUE(row->dropOnItem(u"b"_s, *data, c.x, 22));
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(row->dropCue());
        EXPECT_FALSE(row->draggedItemID());
    }
    // On the row beside the items, files are added and text is taken without a change.
    calls.clear();
    auto row = makeRow();
    EXPECT_TRUE(row->dropOnRow(*files({ u"/opt/z.desktop"_s })));
    // Beside the items there is no target to place a next to, so the text is accepted and the
    // order stays.
    EXPECT_TRUE(row->dropOnRow(*text(u"a"_s)));
    EXPECT_EQ(calls, QStringList { u"add /opt/z.desktop"_s });
}

// A drag from another program: its files are asked of its source once however often the drag
// moves, taken when they come, and a drop before they came is refused, with nothing added. Its
// text is never read, and links to elsewhere hold no item open once the source told.
TEST_F(QuicklyLaunchRow, ADragFromAnotherProgramIsAskedOnceAndADropBeforeItsFilesCameIsRefused)
{
    using Source = sim::SimDraggedFiles::Source;
    auto& dragged = sim.draggedFiles;
    dragged.otherProgram = true;
    // Needed for the link at the end: without it a held item would not open anyway, and the empty
    // list of calls would prove nothing.
    model().set(setting::hoverQuicklyLaunchItemToOpen, true);
    struct Case {
        const char* name;
        Source source;
        // Whether the test lets the source answer before the drop. The source that never answers
        // is told to as well, and must still end in a refusal.
        bool answered;
        std::optional<Qt::DropAction> action;
        QStringList calls;
    };
    const Case cases[] = {
        { "answers at once", Source::AnswersAtOnce, false, Qt::CopyAction, { u"add /opt/x.desktop"_s } },
        { "answers while the drag moves", Source::AnswersWhenTold, true, Qt::CopyAction,
            { u"add /opt/x.desktop"_s } },
        { "not answered by the drop", Source::AnswersWhenTold, false, std::nullopt, {} },
        { "never answers", Source::NeverAnswers, true, std::nullopt, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        dragged.source = c.source;
        // The source is shared by all the cases, so its count starts again for each row.
        dragged.asks = 0;
        auto row = makeRow();
        const auto data = files({ u"/opt/x.desktop"_s });
        row->enterItem(u"b"_s, *data, 5, 22);
        // While the answer is open the row still offers to copy; the refusal comes only with the
        // drop. The moves must not ask again, which the count of one below checks.
        for (int step = 0; step < 3; ++step)
            EXPECT_EQ(row->moveOverItem(u"b"_s, *data, 5 + step, 22), Qt::CopyAction);
        if (c.answered)
            dragged.answer();
        // An empty action is a refusal, unlike the drops above that are taken without a change.
        EXPECT_EQ(row->dropOnItem(u"b"_s, *data, 8, 22), c.action);
        EXPECT_EQ(dragged.asks, 1);
        EXPECT_EQ(calls, c.calls);
        calls.clear();
        // Beside the items alike.
        const auto more = files({ u"/opt/x.desktop"_s });
        // This drop has no enter before it, so the test asks for the files itself. The unanswered
        // case goes straight to the drop and is refused.
        if (c.answered) {
            dragged.ask(*more);
            dragged.answer();
        }
        EXPECT_EQ(row->dropOnRow(*more), c.action);
        EXPECT_EQ(calls, c.calls);
    }

    // Text from another program names none of the items.
    calls.clear();
    dragged.source = Source::AnswersAtOnce;
    auto row = makeRow();
    // Within the program this text at 15 would place a after b. From another program the row takes
    // the drop as a move but does not read the text, so nothing is placed.
    EXPECT_EQ(row->dropOnItem(u"b"_s, *text(u"a"_s), 15, 22), Qt::MoveAction);
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u" | ").toStdString();

    // A link to elsewhere: held over an item until the source says it is no file.
    dragged.source = Source::AnswersWhenTold;
    auto link = std::make_unique<QMimeData>();
    link->setUrls({ QUrl(u"https://example.org/"_s) });
    // Until the source answers, the link could still be a file, so entering the item starts the
    // hold.
    row->enterItem(u"a"_s, *link, 5, 22);
    dragged.answer();
    EXPECT_EQ(row->moveOverItem(u"a"_s, *link, 6, 22), Qt::MoveAction) << "text, no files";
    // As long as the hold needs in the tests below, so an item still held would have opened by
    // now.
    advance(1.1);
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u" | ").toStdString();
}

TEST_F(QuicklyLaunchRow, AFileHeldOverShowDesktopShowsItOnlyWhileItStillApplies)
{
    struct Case {
        std::function<void(AppModel&)> meanwhile;
        bool shown;
    };
    const Case cases[] = {
        { [](AppModel&) {}, true },
        { [](AppModel& m) { m.set(state::taskbarIsHidden, true); }, false },
        { [](AppModel& m) { m.set(setting::quicklyLaunchDesktop, false); }, false },
    };
    for (const Case& c : cases) {
        calls.clear();
        // The cases leave the bar hidden or the desktop item off, so both are put back before each
        // row is made.
        model().set(state::taskbarIsHidden, false);
        model().set(setting::quicklyLaunchDesktop, true);
        auto row = makeRow();
        const auto data = files({ u"/tmp/f.txt"_s });
        row->enterItem(u"desktop"_s, *data, 5, 22);
        EXPECT_FALSE(row->dropCue()) << "no cue for file drags";
        // The change comes in the middle of the hold, which takes more than 0.5 and at most 1.1
        // seconds. It must be judged again when the time is up, not only when the file enters.
        advance(0.5);
        c.meanwhile(model());
        advance(0.6);
        EXPECT_EQ(calls.contains(u"desktop"_s), c.shown);
    }
}

TEST_F(QuicklyLaunchRow, AFileHeldOverAnItemOpensItOnlyWithTheSettingAndUntilItLeaves)
{
    for (const bool setting : { false, true }) {
        calls.clear();
        model().set(setting::hoverQuicklyLaunchItemToOpen, setting);
        auto row = makeRow();
        const auto data = files({ u"/tmp/f.txt"_s });
        row->enterItem(u"a"_s, *data, 5, 22);
        advance(1.1);
        // The setting decides over ordinary items only; the desktop item in the test before shows
        // the desktop without it being turned on.
        EXPECT_EQ(calls, setting ? QStringList { u"run a"_s } : QStringList {});
        calls.clear();
        row->enterItem(u"b"_s, *data, 5, 22);
        // Leaving must cancel the hold at once: with the setting on, b would otherwise run during
        // the wait below.
        row->exitItem(u"b"_s);
        advance(1.1);
        EXPECT_TRUE(calls.isEmpty());
    }
}

TEST_F(QuicklyLaunchRow, TheMenuOffersWhatExistsAndMovesByTheLayoutDirection)
{
    auto row = makeRow();
    QMenu menu;
    row->itemButtons().front()->fillMenu(menu);
    EXPECT_EQ(test::shownTitles(menu),
        (QStringList { u"a"_s, u"—"_s, u"Change Icon…"_s, u"Remove a"_s, u"Copy to Favorites"_s, u"—"_s,
            u"Move"_s, u"—"_s, u"Edit List"_s }));
    // Their owners are not there: shown disabled. The list's editor is the Settings window's.
    for (const QString& title : { u"Change Icon…"_s, u"Remove a"_s, u"Copy to Favorites"_s })
        EXPECT_FALSE(test::shownAction(menu, title)->isEnabled()) << title.toStdString();
    EXPECT_TRUE(test::shownAction(menu, u"Edit List"_s)->isEnabled());
    QMenu* move = nullptr;
    for (QAction* a : menu.actions())
        if (a->menu())
            move = a->menu();
    ASSERT_TRUE(move);
    // Item a is the first in the list, so there is nothing to its left and nowhere earlier to go.
    EXPECT_FALSE(test::shownAction(*move, u"Left"_s)->isEnabled());
    EXPECT_FALSE(test::shownAction(*move, u"First"_s)->isEnabled());
    test::shownAction(*move, u"Right"_s)->trigger();
    test::shownAction(*move, u"Last"_s)->trigger();
    EXPECT_EQ(calls, (QStringList { u"step a 1"_s, u"edge a last"_s }));

    row->setLayoutDirection(Qt::RightToLeft);
    QMenu rtl;
    row->itemButtons().front()->fillMenu(rtl);
    // The pointer has to be taken from the new menu; the old submenu was filled for the other
    // direction.
    for (QAction* a : rtl.actions())
        if (a->menu())
            move = a->menu();
    EXPECT_TRUE(test::shownAction(*move, u"Left"_s)->isEnabled());
    EXPECT_FALSE(test::shownAction(*move, u"Right"_s)->isEnabled());
    calls.clear();
    test::shownAction(*move, u"Left"_s)->trigger();
    // The same request that Right made before: for a row read right to left, one step left is one
    // place later in the list.
    EXPECT_EQ(calls, QStringList { u"step a 1"_s });
}

// With the icon settings there, "Change Icon…" opens them at the item once the menu has closed.
TEST_F(QuicklyLaunchRow, ChangeIconOpensTheIconSettingsAtTheItem)
{
    auto row = makeRow();
    struct Editor final : launchers::QuicklyLaunchIconEditor {
        void editQuicklyLaunchItemIcon(const QuicklyLaunchItem& item) override { edited.append(item.id); }
        QStringList edited;
    } editor;
    QStringList& edited = editor.edited;
    // Must be set before the menu is filled, which is when the entry is enabled or disabled.
    row->iconEditor = &editor;
    QMenu menu;
    row->itemButtons().front()->fillMenu(menu);
    QAction* change = test::shownAction(menu, u"Change Icon…"_s);
    ASSERT_TRUE(change && change->isEnabled());
    change->trigger();
    // Choosing the entry only queues the request; it runs with the next round of events, when the
    // menu has closed.
    EXPECT_TRUE(edited.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(edited, QStringList { u"a"_s });
}

// With the combined list there, the item's removal asks through it once the menu has closed, its
// copy goes to the favorites, and a favorite dropped on the row moves into it where it lands.
TEST_F(QuicklyLaunchRow, RemovalCopiesAndFavoriteDropsGoThroughTheCombinedList)
{
    test::RecordingLaunchLists lists;
    // The favorites the list knows. The drops below depend on it, since text is taken for a
    // favorite only if it is found here.
    lists.favorites = { u"ql:web:w"_s };
    auto row = makeRow({}, &lists);
    QMenu menu;
    row->itemButtons().front()->fillMenu(menu);
    for (const QString& title : { u"Remove a"_s, u"Copy to Favorites"_s })
        EXPECT_TRUE(test::shownAction(menu, title)->isEnabled()) << title.toStdString();
    // "Edit List" opens the list's tab of the Settings window once the menu has closed.
    test::shownAction(menu, u"Edit List"_s)->trigger();
    EXPECT_TRUE(requests.settingsTabs.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(requests.settingsTabs, QList { shell::LaunchListTab::quicklyLaunch });
    test::shownAction(menu, u"Copy to Favorites"_s)->trigger();
    test::shownAction(menu, u"Remove a"_s)->trigger();
    // The copy is made at once, while the removal, which may ask the user, waits for the events to
    // be processed. So the order of the calls is not the order of a queue.
    EXPECT_EQ(lists.calls, QStringList { u"copy to favorites a <top>"_s });
    QCoreApplication::processEvents();
    EXPECT_EQ(lists.calls, (QStringList { u"copy to favorites a <top>"_s, u"remove items a"_s }));

    lists.calls.clear();
    const auto favorite = text(u"ql:web:w"_s);
    row->enterItem(u"b"_s, *favorite, 15, 22);
    EXPECT_TRUE(row->dropOnItem(u"b"_s, *favorite, 15, 22));
    // Beside the items there is no target, so the favorite goes to the end, noted as <end>; on b
    // at 15 of 22 points it goes after b.
    EXPECT_TRUE(row->dropOnRow(*favorite));
    EXPECT_TRUE(row->dropOnRow(*text(u"not a favorite"_s)));
    EXPECT_TRUE(lists.calls.isEmpty()); // after the drag, whose source goes with the favorite
    QCoreApplication::processEvents();
    EXPECT_EQ(lists.calls, (QStringList { u"to row ql:web:w b after"_s, u"to row ql:web:w <end> after"_s }));
    // With the combined list there, none of this may also reach the launchers, or a change would
    // be made twice.
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(QuicklyLaunchRow, AFolderClickTogglesItsPopUpAndTheSwitcherOpensItself)
{
    auto row = makeRow();
    const QuicklyLaunchItem f = item(u"folder:1"_s, QuicklyLaunchItem::Kind::folder);
    const QuicklyLaunchItem g = item(u"folder:2"_s, QuicklyLaunchItem::Kind::folder);
    // These folders are not among the row's items: running one needs only the item handed over,
    // and the open pop-up is remembered by its id.
    row->runItem(f);
    EXPECT_EQ(row->openFolderID(), u"folder:1"_s);
    row->runItem(g);
    EXPECT_EQ(row->openFolderID(), u"folder:2"_s);
    // Running the open folder again closes it, while running another one, as above, replaces the
    // open pop-up without a close in between.
    row->runItem(g);
    EXPECT_FALSE(row->openFolderID());
    row->runItem(item(u"piVo"_s, QuicklyLaunchItem::Kind::piVo));
    EXPECT_EQ(requests.switcherOpened, 1);
    // Folders and the switcher are handled by the row itself, so no run request may reach the
    // launchers.
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace
} // namespace deze
