#include "model/AppModel.h"
#include "support/SimModelFixture.h"
#include "switcher/PivoSwitcherState.h"
#include "switcher/SwitcherStrips.h"
#include "switcher/views/PivoSwitcherView.h"
#include "switcher/views/SwitcherGroupCard.h"
#include "switcher/views/SwitcherListContent.h"
#include "switcher/views/SwitcherWindowRow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace deze;
using namespace deze::switcher;
using namespace Qt::StringLiterals;

namespace {

struct CardCase {
    const char* name;
    QSizeF panel;
    PivoPreviewMode mode;
    double thumbnail;
    QSizeF card;
};

class CardSize : public ::testing::TestWithParam<CardCase> { };

TEST_P(CardSize, FollowsThePanelTheModeAndTheThumbnailSize)
{
    const auto& c = GetParam();
    EXPECT_EQ(PivoSwitcherView::cardSize(c.panel, c.mode, c.thumbnail), c.card);
}

INSTANTIATE_TEST_SUITE_P(Rule, CardSize,
    ::testing::Values(
        CardCase { "TilesRoomForFourTiles", { 1280, 800 }, PivoPreviewMode::tiles, 200, { 928, 620 } },
        CardCase { "TilesAtLeast900", { 1280, 800 }, PivoPreviewMode::tiles, 128, { 900, 620 } },
        CardCase { "ListModes720", { 1280, 800 }, PivoPreviewMode::noPreview, 200, { 720, 620 } },
        CardCase { "NarrowScreen440", { 500, 800 }, PivoPreviewMode::tiles, 200, { 440, 620 } },
        CardCase { "NarrowListScreen440", { 500, 800 }, PivoPreviewMode::thumbnails, 200, { 440, 620 } },
        CardCase { "TallCapped620", { 1280, 900 }, PivoPreviewMode::focusWindow, 128, { 720, 620 } },
        CardCase { "LowRaised360", { 1280, 400 }, PivoPreviewMode::noPreview, 128, { 720, 360 } }),
    [](const auto& param) { return std::string(param.param.name); });

RunningAppItem window(const QString& id, const QString& title, bool active = false)
{
    RunningAppItem item;
    item.id = id;
    item.name = title;
    item.appName = u"Editor"_s;
    item.isActive = active;
    return item;
}

RunningAppGroup group(const QString& id, TaskList windows)
{
    RunningAppGroup g;
    g.id = id;
    g.appName = id;
    g.windows = std::move(windows);
    return g;
}

// The view on its own, with callbacks that record what they were asked.
class SwitcherView : public test::SimModelFixture {
protected:
    void SetUp() override { model().set(state::screenCaptureTrusted, true); }
    std::unique_ptr<PivoSwitcherView> make()
    {
        actions.selectWindow = [this](const QString& id) { calls.append(u"select "_s + id); };
        actions.openWindow = [this](const QString& id) { calls.append(u"open "_s + id); };
        actions.selectApplication = [this](const QString& id) { calls.append(u"selectApp "_s + id); };
        actions.openApplication = [this](const QString& id) { calls.append(u"openApp "_s + id); };
        actions.toggleExpansion = [this](const QString& id) {
            calls.append(u"toggle "_s + id);
            state.setExpansionOverride(id, !state.isApplicationExpanded(id));
        };
        actions.setPreviewMode = [this](PivoPreviewMode mode) { calls.append(u"mode "_s + rawValue(mode)); };
        actions.isActiveStripWindow = [](const RunningAppItem& w) { return w.isActive; };
        actions.isPreviousTaskEntry = [this](const RunningAppItem& w) { return previous.contains(w.id); };
        auto view = std::make_unique<PivoSwitcherView>(
            PivoSwitcherView::Inputs { model(), state, actions, {}, {} });
        view->resize(1280, 800);
        return view;
    }
    // The model announces its changes on the next turn, the view redraws on the one after.
    void flush()
    {
        for (int i = 0; i < 3; ++i) {
            sim.clock.runDue();
            QCoreApplication::processEvents();
        }
    }

    PivoSwitcherState state;
    SwitcherViewActions actions;
    QStringList calls;
    StringSet previous;
};

TEST_F(SwitcherView, TheTitleIsThePermissionBannerWhileScreenCaptureIsNotAllowed)
{
    auto view = make();
    EXPECT_EQ(view->findChild<QLabel*>(u"title"_s)->text(), u"Pivo Switcher"_s);
    model().set(state::screenCaptureTrusted, false);
    flush();
    EXPECT_EQ(
        view->findChild<QLabel*>(u"title"_s)->text(), u"Pivo Switcher \u2014 Screen permission required"_s);
    EXPECT_EQ(view->findChild<QLabel*>(u"footerHint"_s)->text(), PivoSwitcherView::footerText);
}

TEST_F(SwitcherView, TwoScrollRequestsInOneTurnScrollOnceToTheSecondTarget)
{
    TaskList many;
    for (int i = 0; i < 30; ++i)
        many.append(window(u"w"_s + QString::number(i), u"Window "_s + QString::number(i)));
    state.prepareForShow({}, { group(u"auto:a"_s, many) });
    state.setSelection({ u"auto:a"_s, std::nullopt });
    auto view = make();
    view->show();
    flush();
    QSignalSpy scrolled(view.get(), &PivoSwitcherView::scrolled);
    state.requestScroll(u"pivo-window:w3"_s);
    state.requestScroll(u"pivo-window:w29"_s);
    flush();
    ASSERT_EQ(scrolled.size(), 1);
    EXPECT_EQ(scrolled.first().first().toString(), u"pivo-window:w29"_s);
    EXPECT_GT(view->scrollArea()->verticalScrollBar()->value(), 0);
    // A target no element carries scrolls nothing.
    state.requestScroll(u"pivo-window:gone"_s);
    flush();
    EXPECT_EQ(scrolled.size(), 1);
}

TEST_F(SwitcherView, AnEmptyShowListsTheSectionsWithTheirPlaceholders)
{
    state.setPreviewMode(PivoPreviewMode::noPreview);
    state.prepareForShow({}, {});
    auto view = make();
    EXPECT_EQ(view->list()->texts(),
        (QStringList {
            u"PREVIOUS STRIPS"_s, u"None"_s, u"RECENT TABS"_s, u"No running application windows"_s }));
    EXPECT_NE(view->list()->element(pivo::lock), nullptr);
    EXPECT_NE(view->list()->element(u"pivo-recent-window:pivo-special:show-desktop"_s), nullptr);
}

TEST_F(SwitcherView, PriorityGroupsComeFirstUnderTheirHeaderAndOnlyTheSelectedCardIsExpanded)
{
    state.prepareForShow({ group(u"custom:p"_s, { window(u"p1"_s, u"P"_s) }) },
        { group(u"auto:a"_s, { window(u"a1"_s, u"A1"_s), window(u"a2"_s, u"A2"_s) }) });
    state.setLists({ window(u"a1"_s, u"A1"_s) }, {}, { window(u"a2"_s, u"A2"_s) });
    state.setSelection({ u"auto:a"_s, u"a2"_s });
    auto view = make();
    auto* list = view->list();
    EXPECT_TRUE(list->texts().contains(u"PRIORITY"_s));
    EXPECT_FALSE(list->texts().contains(u"None"_s));
    // The same window in three places, selected only where it was selected.
    auto* inGroup = qobject_cast<SwitcherWindowRow*>(list->element(u"pivo-window:a2"_s));
    auto* inRecent = qobject_cast<SwitcherWindowRow*>(list->element(u"pivo-recent-window:a2"_s));
    ASSERT_TRUE(inGroup && inRecent);
    EXPECT_TRUE(inGroup->look().selected);
    EXPECT_FALSE(inRecent->look().selected);
    EXPECT_NE(list->element(u"pivo-previous-window:a1"_s), nullptr);
    EXPECT_EQ(list->element(u"pivo-window:p1"_s), nullptr) << "the unselected card is collapsed";
    EXPECT_NE(list->element(u"pivo-app:custom:p"_s), nullptr);
}

TEST_F(SwitcherView, TheChevronExpandsACardWithoutSelectingItAndCollapsesItAgain)
{
    state.prepareForShow({}, { group(u"auto:a"_s, { window(u"a1"_s, u"A1"_s) }) });
    auto view = make();
    auto* card = qobject_cast<SwitcherGroupCard*>(view->list()->element(u"pivo-app:auto:a"_s));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->look().expanded);
    QTest::mouseClick(card->chevron(), Qt::LeftButton);
    view->sync();
    EXPECT_EQ(calls, QStringList { u"toggle auto:a"_s });
    EXPECT_NE(view->list()->element(u"pivo-window:a1"_s), nullptr);
    EXPECT_EQ(state.selection(), Selection {});
    card = qobject_cast<SwitcherGroupCard*>(view->list()->element(u"pivo-app:auto:a"_s));
    QTest::mouseClick(card->chevron(), Qt::LeftButton);
    view->sync();
    EXPECT_EQ(view->list()->element(u"pivo-window:a1"_s), nullptr);
}

TEST_F(SwitcherView, AClickSelectsADoubleClickFirstSelectsThenOpens)
{
    state.prepareForShow({}, { group(u"auto:a"_s, { window(u"a1"_s, u"A1"_s) }) });
    state.setSelection({ u"auto:a"_s, std::nullopt });
    auto view = make();
    auto* row = view->list()->element(u"pivo-window:a1"_s);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(calls, QStringList { u"select a1"_s });
    calls.clear();
    // A double click: its first click, then the second one.
    QTest::mouseClick(row, Qt::LeftButton);
    QTest::mouseDClick(row, Qt::LeftButton);
    EXPECT_EQ(calls, (QStringList { u"select a1"_s, u"open a1"_s }));
    calls.clear();
    auto* card = qobject_cast<SwitcherGroupCard*>(view->list()->element(u"pivo-app:auto:a"_s));
    QTest::mouseClick(card->header(), Qt::LeftButton);
    QTest::mouseDClick(card->header(), Qt::LeftButton);
    EXPECT_EQ(calls, (QStringList { u"selectApp auto:a"_s, u"openApp auto:a"_s }));
}

TEST_F(SwitcherView, RowsCountTheirWindowsAndOfferTheWindowMenu)
{
    EXPECT_EQ(SwitcherGroupCard::windowCountText(1), u"1 window"_s);
    EXPECT_EQ(SwitcherGroupCard::windowCountText(2), u"2 windows"_s);
    EXPECT_EQ(SwitcherGroupCard::windowCountText(0), u"0 windows"_s);
    SwitcherWindowRow row(window(u"a1"_s, u"A1"_s), {}, {}, {}, actions);
    EXPECT_EQ(row.menuTitles(),
        (QStringList { u"Open"_s, u"Minimize"_s, QString(), u"Quit Editor"_s, u"Close"_s }));
    EXPECT_EQ(row.toolTip(), u"A1"_s);
}

TEST_F(SwitcherView, AModeChosenElsewhereReachesTheControllerButNotTheFirstValue)
{
    auto view = make();
    flush();
    EXPECT_TRUE(calls.isEmpty());
    model().set(setting::piVoPreviewMode, u"Thumbnails"_s);
    flush();
    EXPECT_EQ(calls, QStringList { u"mode Thumbnails"_s });
}

TEST_F(SwitcherView, TheActiveStripWinsAndFocusWindowKeepsTheStripsOfTheShow)
{
    model().set(setting::activeWindowStripColor, u"Default"_s);
    model().set(setting::lastWindowStripColor, u"Custom:#336699"_s);
    auto view = make();
    SwitcherStrips strips(model(), state, actions.isActiveStripWindow, actions.isPreviousTaskEntry);
    const auto active = window(u"a1"_s, u"A1"_s, true);
    const auto other = window(u"a2"_s, u"A2"_s);
    previous = { u"a1"_s, u"a2"_s };
    // Both active and previous: only the active strip, in the default colour at 0.95.
    auto strip = strips.windowStrip(active);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->rgb(), SwitcherStrips::defaultActive.rgb());
    EXPECT_NEAR(strip->alphaF(), 0.95, 0.01);
    strip = strips.windowStrip(other);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->name(), u"#336699"_s);
    EXPECT_NEAR(strip->alphaF(), 0.72, 0.01);
    // A header shows the active strip only, never the previous colour.
    EXPECT_TRUE(strips.groupStrip(group(u"g"_s, TaskList { active })));
    EXPECT_FALSE(strips.groupStrip(group(u"g"_s, TaskList { other })));
    EXPECT_FALSE(strips.groupStrip(group(u"g"_s, {})));

    // In Focus Window the frozen sets decide, whatever the live model now says.
    state.setPreviewMode(PivoPreviewMode::focusWindow);
    state.setFrozenStripWindowIDs({ u"a2"_s }, {});
    EXPECT_EQ(strips.windowStrip(other)->rgb(), SwitcherStrips::defaultActive.rgb());
    EXPECT_FALSE(strips.windowStrip(active));

    model().set(setting::blueStripsEnabled, false);
    EXPECT_FALSE(strips.windowStrip(other));
}

} // namespace
