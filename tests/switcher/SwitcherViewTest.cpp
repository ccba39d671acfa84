/*
 * Tests the switcher's view, panel and menu controls without a controller: a state object and the
 * model go in, and widgets, their looks and recorded action calls come out. A test fills the state
 * with prepareForShow, setLists and setSelection, makes the view, then finds elements by string
 * keys whose prefix names the place, such as pivo-window or pivo-recent-window. Changes reach the
 * widgets either at once through sync() or through flush(), which runs the queued turns. The
 * recording actions note most calls without carrying them out, so a click leaves the selection as
 * it was.
 */
#include "appearance/ColorValues.h"
#include "appearance/TaskTimeTexts.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/AppModel.h"
#include "shell/views/ThinScrollBars.h"
#include "support/SimModelFixture.h"
#include "switcher/PivoSwitcherState.h"
#include "switcher/SwitcherStrips.h"
#include "switcher/views/PivoSwitcherPanel.h"
#include "switcher/views/PivoSwitcherView.h"
#include "switcher/views/PivoViewControls.h"
#include "switcher/views/SwitcherGroupCard.h"
#include "switcher/views/SwitcherListContent.h"
#include "switcher/views/SwitcherPreviewBox.h"
#include "switcher/views/SwitcherTilesContent.h"
#include "switcher/views/SwitcherWindowRow.h"
#include "switcher/views/SwitcherWindowTile.h"
#include "switcher/views/SwitcherWorkspaceEntry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPixmapCache>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace deze;
using namespace deze::switcher;
using namespace Qt::StringLiterals;

namespace {

// One row of the size rule: the panel's size, the preview mode and the thumbnail size go in, the
// card's size comes out.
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

// In Tiles a thumbnail of 200 makes a tile of 212, and 928 is four of those plus 80; with 128 the
// same sum is 640, so the floor of 900 holds. The other modes give 720. A panel 500 wide gives 440
// in both kinds of mode. Heights of 800 and 900 both end at 620, a height of 400 at 360.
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

// The application name is fixed, which is why the row menu further down is expected to read "Quit
// Editor".
RunningAppItem window(const QString& id, const QString& title, bool active = false)
{
    RunningAppItem item;
    item.id = id;
    item.name = title;
    item.appName = u"Editor"_s;
    item.isActive = active;
    return item;
}

// The id doubles as the application name. The windows are taken by value and moved in, so a
// caller's list such as `many` stays usable.
RunningAppGroup group(const QString& id, TaskList windows)
{
    RunningAppGroup g;
    g.id = id;
    g.appName = id;
    g.windows = std::move(windows);
    return g;
}

// The switcher's actions as the view reaches them: each call noted in `calls` (the tiles' reports
// in `tileReports`), the reads answered from the items themselves.
class RecordingViewActions final : public SwitcherViewActions {
public:
    // Keeps a reference, so the state must outlive these actions.
    explicit RecordingViewActions(PivoSwitcherState& state) : state_(state) { }

    void toggleLock() override { calls.append(u"lock"_s); }
    void openApplication(const QString& id) override { calls.append(u"openApp "_s + id); }
    void openWindow(const QString& id) override { calls.append(u"open "_s + id); }
    void selectApplication(const QString& id) override { calls.append(u"selectApp "_s + id); }
    void selectWindow(const QString& id) override { calls.append(u"select "_s + id); }
    void selectSpecialWindow(const QString& id, const QString& section) override
    {
        // Both the window and its section are noted, since the same window may be clicked in more
        // than one place.
        calls.append(u"special "_s + id + u' ' + section);
    }
    void selectWorkspace(const QString& id) override { calls.append(u"selectWs "_s + id); }
    void openWorkspace(const QString& id) override { calls.append(u"openWs "_s + id); }
    void quitWorkspace(const ManagedWorkspaceTask& w) override { calls.append(u"quitWs "_s + w.id); }
    void closeWorkspace(const ManagedWorkspaceTask& w) override { calls.append(u"closeWs "_s + w.id); }
    void setLiveTabColor(const QString& key, const std::optional<QString>& color) override
    {
        calls.append(u"color "_s + key + u' ' + color.value_or(u"none"_s));
    }
    void selectShowDesktop() override { calls.append(u"selectDesktop"_s); }
    void openShowDesktop() override { calls.append(u"openDesktop"_s); }
    void hideAllWindows() override { calls.append(u"hideAll"_s); }
    void closeAllWindows() override { calls.append(u"closeAll"_s); }
    void refreshList() override { calls.append(u"refresh"_s); }
    void closeWindow(const RunningAppItem& w) override { calls.append(u"close "_s + w.id); }
    void quitWindow(const RunningAppItem& w) override { calls.append(u"quit "_s + w.id); }
    void minimizeWindow(const RunningAppItem& w) override { calls.append(u"minimize "_s + w.id); }
    void setPreviewMode(PivoPreviewMode mode) override { calls.append(u"mode "_s + rawValue(mode)); }
    void setTileVisible(const RunningAppItem& w, bool on) override
    {
        // Kept apart from `calls`, so tiles coming on screen don't disturb the exact comparisons
        // of clicks. "+w0" means w0 came on, "-w0" that it went off.
        tileReports.append((on ? u"+"_s : u"-"_s) + w.id);
    }
    void toggleExpansion(const QString& id) override
    {
        calls.append(u"toggle "_s + id);
        // Unlike the other recorded actions this one also changes the state, writing the opposite
        // of what is now in effect, so that the next redraw really opens or closes the card.
        state_.setExpansionOverride(id, !state_.isApplicationExpanded(id));
    }
    void dismissSwitcher() override { calls.append(u"dismiss"_s); }
    // Counted rather than listed, so a closing menu doesn't show up among the expected calls.
    void menuClosed() override { ++menusClosed; }
    void resetPermissionAccess() override { calls.append(u"resetAccess"_s); }
    void permissionReset() override { calls.append(u"reset"_s); }
    void openPrivacySettings() override { calls.append(u"privacy"_s); }
    bool permissionResetAvailable() const override { return resetAvailable; }
    // A test sets this before it makes the controls, to play a platform without permissions to
    // reset.
    bool resetAvailable = true;
    void hideApplicationsWithWindows() override { calls.append(u"hideApps"_s); }
    void showDesktop() override { calls.append(u"desktop"_s); }

    bool isPreviousTaskEntry(const RunningAppItem& w) const override { return previous.contains(w.id); }
    bool isActiveStripWindow(const RunningAppItem& w) const override { return w.isActive; }
    bool showsAttentionIndicator(const RunningAppItem& w) const override { return w.hasNotificationBadge; }
    bool groupShowsAttentionIndicator(const RunningAppGroup& g) const override
    {
        // One badged window is enough to mark its group; a group without windows gives false.
        return std::ranges::any_of(g.windows, &RunningAppItem::hasNotificationBadge);
    }
    // Differs from the workspace's own name on purpose of comparison: an entry reading "Title one"
    // must have asked the actions for its title.
    QString workspaceTitle(const ManagedWorkspaceTask& w) const override { return u"Title "_s + w.id; }
    QImage workspaceIcon() const override { return {}; }
    std::optional<QImage> workspaceApplicationIcon(const ManagedWorkspaceTask&) const override
    {
        return std::nullopt;
    }
    bool isPreviousWorkspace(const ManagedWorkspaceTask& w) const override
    {
        return previousWorkspaces.contains(w.id);
    }

    QStringList calls;
    QStringList tileReports;
    int menusClosed = 0;
    // The windows and workspaces that count as the previous ones.
    StringSet previous;
    StringSet previousWorkspaces;

private:
    PivoSwitcherState& state_;
};

// The view on its own, over actions that record what they were asked.
class SwitcherView : public test::SimModelFixture {
protected:
    void SetUp() override
    {
        // With the permission granted the title is the plain one, and No Preview gives the list
        // content; tests wanting another mode set it before or after making the view.
        model().set(state::screenCaptureTrusted, true);
        state.setPreviewMode(PivoPreviewMode::noPreview);
    }
    std::unique_ptr<PivoSwitcherView> make()
    {
        // The view holds on to the fixture's state, picker and actions by way of these inputs, so
        // it must not outlive the fixture. The scheduler is the platform's, which lets tests run
        // out hover delays with advance() instead of waiting.
        auto view = std::make_unique<PivoSwitcherView>(PivoSwitcherView::Inputs {
            model(), state, colorPicker, actions, {}, {}, {}, true, &platform().scheduler });
        // Gives the view a size but doesn't show it. Tests that depend on visibility, scrolling or
        // menus call show() themselves.
        view->resize(1280, 800);
        return view;
    }
    // The model announces its changes on the next turn, the view redraws on the one after.
    void flush()
    {
        // Two turns are needed as said above; the third is to spare. Within a turn the simulated
        // clock goes first, so that Qt events it posts are handled in the same round.
        for (int i = 0; i < 3; ++i) {
            sim.clock.runDue();
            QCoreApplication::processEvents();
        }
    }

    // The order of these members matters: `actions` binds to `state`, and `calls` to a list inside
    // `actions`, so each must be constructed after the one it refers to.
    PivoSwitcherState state;
    appearance::TabSystemColorPicker colorPicker;
    RecordingViewActions actions { state };
    // An alias, not a copy: calls.clear() empties the list the actions write to, which lets a test
    // check one step at a time.
    QStringList& calls = actions.calls;
};

TEST_F(SwitcherView, TheTitleIsThePermissionBannerWhileScreenCaptureIsNotAllowed)
{
    auto view = make();
    EXPECT_EQ(view->findChild<QLabel*>(u"title"_s)->text(), u"Pivo Switcher"_s);
    // Taken away while the view exists, so this checks that an open switcher changes its title,
    // not just a newly made one.
    model().set(state::screenCaptureTrusted, false);
    flush();
    EXPECT_EQ(
        view->findChild<QLabel*>(u"title"_s)->text(), u"Pivo Switcher \u2014 Screen permission required"_s);
    // The banner replaces the title alone; the footer keeps its usual hint.
    EXPECT_EQ(view->findChild<QLabel*>(u"footerHint"_s)->text(), PivoSwitcherView::footerText);
}

// The program's icon is an application icon (drawn at 64 points), the switcher's a cached
// picture kept at 128 of its 512 points: both fill their 30-point places whole.
TEST_F(SwitcherView, TheHeaderShowsBothIconsWholeAtThirtyPoints)
{
    // The same 128 pixels stand for different sizes in points: at ratio 2 they are 128 / 2 = 64
    // points, at ratio 0.25 they are 128 / 0.25 = 512.
    const auto icon = [](double ratio, QColor color) {
        QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
        image.fill(color);
        image.setDevicePixelRatio(ratio);
        return image;
    };
    PivoSwitcherView view(PivoSwitcherView::Inputs { model(), state, colorPicker, actions,
        icon(2, QColor(0, 0, 255)), icon(0.25, QColor(0, 255, 0)), {}, true, &platform().scheduler });
    QList<QPixmap> shown;
    // The icon labels are picked out by having a picture and by their 30 by 30 size, since other
    // labels in the view hold text.
    for (const QLabel* label : view.findChildren<QLabel*>())
        if (!label->pixmap().isNull() && label->size() == QSize(30, 30))
            shown.append(label->pixmap());
    // Stops the test here on any other count, because shown[0] and shown[1] are read below.
    ASSERT_EQ(shown.size(), 2);
    // The size in points is the pixel size divided by the ratio, so 30 by 30 must come out
    // whatever ratio the view scaled the picture for.
    for (const QPixmap& pixmap : shown)
        EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(30, 30));
    // The corner pixel has the icon's colour only if the picture reaches the corner; a picture
    // drawn too small would leave it empty. Blue first and green second also fixes which input
    // goes where.
    EXPECT_EQ(shown[0].toImage().pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(shown[1].toImage().pixelColor(0, 0), QColor(0, 255, 0));
}

TEST_F(SwitcherView, TwoScrollRequestsInOneTurnScrollOnceToTheSecondTarget)
{
    TaskList many;
    // Thirty rows are more than the card can show at once, so reaching w29 needs a real scroll.
    for (int i = 0; i < 30; ++i)
        many.append(window(u"w"_s + QString::number(i), u"Window "_s + QString::number(i)));
    state.prepareForShow({}, { group(u"auto:a"_s, many) });
    // Selecting the group expands its card. Without that the window rows would not exist and there
    // would be nothing to scroll to.
    state.setSelection({ u"auto:a"_s, std::nullopt });
    auto view = make();
    view->show();
    flush();
    // Watches from here on, after the first layout has settled, so scrolling done while opening
    // isn't counted.
    QSignalSpy scrolled(view.get(), &PivoSwitcherView::scrolled);
    // Both requests fall into one turn, as no flush stands between them; the later one replaces
    // the earlier.
    state.requestScroll(u"pivo-window:w3"_s);
    state.requestScroll(u"pivo-window:w29"_s);
    flush();
    ASSERT_EQ(scrolled.size(), 1);
    EXPECT_EQ(scrolled.first().first().toString(), u"pivo-window:w29"_s);
    EXPECT_GT(view->scrollArea()->verticalScrollBar()->value(), 0);
    // A thin bar without arrow boxes.
    EXPECT_EQ(view->scrollArea()->verticalScrollBar()->width(), shell::thinScrollBarExtent);
    // Saving a picture doesn't create missing directories. The picture is kept for looking at and
    // is compared with nothing.
    QDir().mkpath(QStringLiteral(DEZE_ARTIFACTS));
    view->grab().save(QStringLiteral(DEZE_ARTIFACTS "/switcher-scrolled-list.png"));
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
    // The whole list is compared, so a PRIORITY header without priority groups would fail here.
    // "None" stands for the empty previous strip.
    EXPECT_EQ(view->mode()->texts(),
        (QStringList {
            u"PREVIOUS STRIPS"_s, u"None"_s, u"RECENT TABS"_s, u"No running application windows"_s }));
    // The lock row and the show-desktop entry are there even with nothing to switch to; they are
    // looked up by key because their wording isn't part of the texts above.
    EXPECT_NE(view->mode()->element(pivo::lock), nullptr);
    EXPECT_NE(view->mode()->element(u"pivo-recent-window:pivo-special:show-desktop"_s), nullptr);
}

TEST_F(SwitcherView, PriorityGroupsComeFirstUnderTheirHeaderAndOnlyTheSelectedCardIsExpanded)
{
    // The first list holds the priority groups, the second the others.
    state.prepareForShow({ group(u"custom:p"_s, { window(u"p1"_s, u"P"_s) }) },
        { group(u"auto:a"_s, { window(u"a1"_s, u"A1"_s), window(u"a2"_s, u"A2"_s) }) });
    // The three lists are the previous strip, the workspaces and the recent tabs. Here a2 is in
    // its group and in the recent tabs, a1 in its group and in the strip.
    state.setLists({ window(u"a1"_s, u"A1"_s) }, {}, { window(u"a2"_s, u"A2"_s) });
    // The selection names the group together with the window, so the copy of a2 in the group is
    // marked and the one in the recent tabs is not.
    state.setSelection({ u"auto:a"_s, u"a2"_s });
    auto view = make();
    auto* list = view->mode();
    EXPECT_TRUE(list->texts().contains(u"PRIORITY"_s));
    EXPECT_FALSE(list->texts().contains(u"None"_s));
    // The same window in three places, selected only where it was selected.
    auto* inGroup = qobject_cast<SwitcherWindowRow*>(list->element(u"pivo-window:a2"_s));
    auto* inRecent = qobject_cast<SwitcherWindowRow*>(list->element(u"pivo-recent-window:a2"_s));
    ASSERT_TRUE(inGroup && inRecent);
    EXPECT_TRUE(inGroup->look().selected);
    EXPECT_FALSE(inRecent->look().selected);
    EXPECT_NE(list->element(u"pivo-previous-window:a1"_s), nullptr);
    // A collapsed card builds no rows, so the window's key finds nothing while the card's own key
    // still does.
    EXPECT_EQ(list->element(u"pivo-window:p1"_s), nullptr) << "the unselected card is collapsed";
    EXPECT_NE(list->element(u"pivo-app:custom:p"_s), nullptr);
}

TEST_F(SwitcherView, TheChevronExpandsACardWithoutSelectingItAndCollapsesItAgain)
{
    state.prepareForShow({}, { group(u"auto:a"_s, { window(u"a1"_s, u"A1"_s) }) });
    auto view = make();
    auto* card = qobject_cast<SwitcherGroupCard*>(view->mode()->element(u"pivo-app:auto:a"_s));
    ASSERT_NE(card, nullptr);
    // Nothing is selected after the show, so the card begins collapsed.
    EXPECT_FALSE(card->look().expanded);
    QTest::mouseClick(card->chevron(), Qt::LeftButton);
    // Redraws now from the override that the recorded toggle has written, without waiting for
    // queued turns.
    view->sync();
    EXPECT_EQ(calls, QStringList { u"toggle auto:a"_s });
    EXPECT_NE(view->mode()->element(u"pivo-window:a1"_s), nullptr);
    // Expanding must leave the selection empty: the chevron sits inside the card, but a click on
    // it may not count as a click on the card.
    EXPECT_EQ(state.selection(), Selection {});
    // Looked up again because the redraw may have put another widget in the card's place.
    card = qobject_cast<SwitcherGroupCard*>(view->mode()->element(u"pivo-app:auto:a"_s));
    QTest::mouseClick(card->chevron(), Qt::LeftButton);
    view->sync();
    EXPECT_EQ(view->mode()->element(u"pivo-window:a1"_s), nullptr);
}

TEST_F(SwitcherView, AClickSelectsADoubleClickFirstSelectsThenOpens)
{
    state.prepareForShow({}, { group(u"auto:a"_s, { window(u"a1"_s, u"A1"_s) }) });
    // Expands the card so that the row exists; a group alone is selected, no window yet.
    state.setSelection({ u"auto:a"_s, std::nullopt });
    auto view = make();
    auto* row = view->mode()->element(u"pivo-window:a1"_s);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(calls, QStringList { u"select a1"_s });
    calls.clear();
    // A double click: its first click, then the second one.
    QTest::mouseClick(row, Qt::LeftButton);
    QTest::mouseDClick(row, Qt::LeftButton);
    // Two entries for the whole gesture: the first click selects, the double click opens without
    // selecting a second time.
    EXPECT_EQ(calls, (QStringList { u"select a1"_s, u"open a1"_s }));
    calls.clear();
    auto* card = qobject_cast<SwitcherGroupCard*>(view->mode()->element(u"pivo-app:auto:a"_s));
    // The header answers like a row, but with the calls for applications, so the card's key is
    // passed on instead of a window's.
    QTest::mouseClick(card->header(), Qt::LeftButton);
    QTest::mouseDClick(card->header(), Qt::LeftButton);
    EXPECT_EQ(calls, (QStringList { u"selectApp auto:a"_s, u"openApp auto:a"_s }));
}

// Sends just the entering of a drag, with neither a move, a leave nor a drop after it, so the
// place goes on believing a file is held over it. The mime data lives on the stack: sendEvent
// returns after the event was handled, and a receiver may not keep the pointer.
void holdFileOver(QWidget* place)
{
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(u"/tmp/a.txt"_s) });
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(place, &enter);
}

// The preview modes shown as a list share its content, so a change between them keeps the rows;
// Tiles has a content of its own.
TEST_F(SwitcherView, ThePreviewModesOfTheListKeepItsRowsAndTilesBuildTheirOwn)
{
    state.prepareForShow({}, { group(u"auto:a"_s, { window(u"a1"_s, u"A1"_s), window(u"a2"_s, u"A2"_s) }) });
    state.setSelection({ u"auto:a"_s, std::nullopt });
    state.setPreviewMode(PivoPreviewMode::thumbnails);
    auto view = make();
    // A QPointer turns null when its widget is deleted, so it tells a kept row from a new one
    // built under the same key.
    QPointer<QWidget> row = view->mode()->element(u"pivo-window:a1"_s);
    ASSERT_TRUE(row);
    for (const PivoPreviewMode mode : { PivoPreviewMode::focusWindow, PivoPreviewMode::noPreview }) {
        state.setPreviewMode(mode);
        flush();
        EXPECT_EQ(view->mode()->element(u"pivo-window:a1"_s), row.data()) << rawValue(mode).toStdString();
    }
    state.setPreviewMode(PivoPreviewMode::tiles);
    flush();
    EXPECT_TRUE(qobject_cast<SwitcherTilesContent*>(view->mode()));
    // Null means the list's row was destroyed with its content; the next line finds a different
    // widget under the same key.
    EXPECT_FALSE(row);
    EXPECT_TRUE(view->mode()->element(u"pivo-window:a1"_s));
    EXPECT_FALSE(view->mode()->windowTiles().isEmpty());
}

TEST_F(SwitcherView, AFileHeldOnARowOpensWhatItShowsWhileTheListIsRestyledUnderIt)
{
    state.prepareForShow({}, { group(u"auto:a"_s, { window(u"a1"_s, u"A1"_s), window(u"a2"_s, u"A2"_s) }) });
    state.setSelection({ u"auto:a"_s, std::nullopt });
    auto view = make();
    // Read from the model, so the test holds for whatever delay is set there.
    const double delay = model().dragHoverActivationSeconds();
    QPointer<QWidget> row = view->mode()->element(u"pivo-window:a1"_s);
    ASSERT_TRUE(row);
    holdFileOver(row);
    // The selection and a setting change under the held file: the same row, restyled.
    state.setSelection({ u"auto:a"_s, u"a2"_s });
    // Written as the opposite of the present value, so it is a real change whichever default the
    // model has.
    model().set(setting::blueStripsEnabled, !model().blueStripsEnabled());
    flush();
    ASSERT_TRUE(row);
    EXPECT_EQ(view->mode()->element(u"pivo-window:a1"_s), row.data());
    // Shows that the redraw did take place: a2 is now marked, so keeping the row of a1 wasn't due
    // to nothing having happened.
    EXPECT_TRUE(
        qobject_cast<SwitcherWindowRow*>(view->mode()->element(u"pivo-window:a2"_s))->look().selected);
    // Stops 0.1 s short of the delay, then goes the remaining 0.1 s. The flush before took no
    // simulated time, so the total since the file arrived is exactly the delay.
    advance(delay - 0.1);
    EXPECT_TRUE(calls.isEmpty());
    advance(0.1);
    EXPECT_EQ(calls, QStringList { u"open a1"_s });

    calls.clear();
    auto* card = qobject_cast<SwitcherGroupCard*>(view->mode()->element(u"pivo-app:auto:a"_s));
    // A file held on the header opens the application after the same delay, not one of its
    // windows.
    holdFileOver(card->header());
    advance(delay);
    EXPECT_EQ(calls, QStringList { u"openApp auto:a"_s });

    // Another window listed: new rows, and a drag held on an old one opens nothing.
    calls.clear();
    holdFileOver(row);
    // Going from two windows to three changes the list's structure, not merely its styling, so the
    // rows are built anew and the held one goes.
    state.setGroups({},
        { group(
            u"auto:a"_s, { window(u"a1"_s, u"A1"_s), window(u"a2"_s, u"A2"_s), window(u"a3"_s, u"A3"_s) }) });
    flush();
    EXPECT_FALSE(row);
    EXPECT_NE(view->mode()->element(u"pivo-window:a3"_s), nullptr);
    // The full delay passes after the row has gone: its pending opening must not fire, even though
    // a1 is still listed.
    advance(delay);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(SwitcherView, RowsShowTheTimeColumnOnlyForWindowsWithARecordedTime)
{
    const QDateTime when(QDate(2026, 3, 2), QTime(13, 7));
    // Times are stored by window id, so one entry serves each place that shows a1, while a2 has
    // none.
    model().set(state::tabCreationOrModificationTimes, DateMap { { u"a1"_s, when } });
    state.prepareForShow({}, { group(u"auto:a"_s, { window(u"a1"_s, u"A1"_s), window(u"a2"_s, u"A2"_s) }) });
    state.setLists({}, {}, { window(u"a1"_s, u"A1"_s) });
    state.setSelection({ u"auto:a"_s, std::nullopt });
    auto view = make();
    for (const char* id : { "pivo-window:a1", "pivo-recent-window:a1" }) {
        auto* timed = qobject_cast<SwitcherWindowRow*>(view->element(QString::fromLatin1(id)));
        ASSERT_NE(timed, nullptr) << id;
        // 13:07 reads as "1:07pm": twelve-hour clock, no leading zero on the hour, two digits for
        // the minutes.
        EXPECT_EQ(timed->look().time, u"1:07pm"_s) << id;
        EXPECT_EQ(timed->look().day, appearance::taskDayText(when)) << id;
        EXPECT_GT(timed->timeColumnWidth(), 0) << id;
    }
    auto* untimed = qobject_cast<SwitcherWindowRow*>(view->element(u"pivo-window:a2"_s));
    // Without a recorded time both texts are absent rather than empty, and the column takes up no
    // width.
    EXPECT_FALSE(untimed->look().time);
    EXPECT_FALSE(untimed->look().day);
    EXPECT_EQ(untimed->timeColumnWidth(), 0);
}

// What one badge style gives on a row and on a card's header; the style's name also names the
// test.
struct BadgeCase {
    const char* style;
    std::optional<QSizeF> rowFrame; // none: the style draws nothing
    std::optional<QSizeF> headerFrame;
};

class SwitcherBadges : public SwitcherView, public ::testing::WithParamInterface<BadgeCase> { };

TEST_P(SwitcherBadges, RowsAndHeadersCarryTheTaskbarsBadgeInTheModelsStyleWhereAttentionIsShown)
{
    const auto& c = GetParam();
    model().set(setting::notificationBadgeStyle, QString::fromLatin1(c.style));
    // Marks a1 alone. The card's header still counts as marked, since the recording actions answer
    // for a group when one of its windows is.
    auto badged = window(u"a1"_s, u"A1"_s);
    badged.hasNotificationBadge = true;
    state.prepareForShow({}, { group(u"auto:a"_s, { badged, window(u"a2"_s, u"A2"_s) }) });
    state.setSelection({ u"auto:a"_s, std::nullopt });
    auto view = make();
    const auto* row = qobject_cast<SwitcherWindowRow*>(view->element(u"pivo-window:a1"_s));
    const auto* card = qobject_cast<SwitcherGroupCard*>(view->element(u"pivo-app:auto:a"_s));
    ASSERT_TRUE(row && card);
    // Compares presence first, so a style that draws nothing is checked too; the frame is compared
    // where one is expected.
    EXPECT_EQ(row->look().badge.has_value(), c.rowFrame.has_value());
    if (c.rowFrame) {
        EXPECT_EQ(row->look().badge->layout.frame, *c.rowFrame);
    }
    EXPECT_EQ(card->look().badge.has_value(), c.headerFrame.has_value());
    if (c.headerFrame) {
        EXPECT_EQ(card->look().badge->layout.frame, *c.headerFrame);
    }
    // No attention, no badge, whatever the style.
    EXPECT_FALSE(qobject_cast<SwitcherWindowRow*>(view->element(u"pivo-window:a2"_s))->look().badge);
}

// The triangle and the stripe measure 9 on a row and 11 on a header, while the dot measures 13 in
// both places.
INSTANTIATE_TEST_SUITE_P(Style, SwitcherBadges,
    ::testing::Values(BadgeCase { "triangle", QSizeF(9, 9), QSizeF(11, 11) },
        BadgeCase { "stripe", QSizeF(9, 9), QSizeF(11, 11) },
        BadgeCase { "dot", QSizeF(13, 13), QSizeF(13, 13) },
        BadgeCase { "nothing", std::nullopt, std::nullopt }),
    [](const auto& param) { return std::string(param.param.style); });

// Whether windows are composited, and whether the panel is then expected to place a shield over
// the screen.
struct ShieldCase {
    const char* name;
    bool compositing;
    bool shielded;
};

class SwitcherClickShield : public SwitcherView, public ::testing::WithParamInterface<ShieldCase> { };

TEST_P(SwitcherClickShield, WithoutACompositorClicksBesideTheCardAreTakenWhileItIsShown)
{
    const auto& c = GetParam();
    // Set before the panel is made, so that the panel meets the setting from its start.
    sim.panelWindows.compositing = c.compositing;
    state.prepareForShow({}, {});
    PivoSwitcherPanel panel(
        PivoSwitcherView::Inputs { model(), state, colorPicker, actions, {}, {} }, sim.panelWindows);
    const QRectF screen(0, 0, 1280, 800);
    panel.showOnScreen(screen);
    // A widget has a window handle once its native window exists, so this can be asked for after
    // the show and not before. The shields are kept under that handle.
    QWindow* window = panel.windowHandle();
    ASSERT_NE(window, nullptr);
    // Two ways to the same end: without a compositor the window is cut down to the card and a
    // shield of the screen's size takes the clicks beside it; with one the window itself covers
    // the screen and needs no shield.
    if (c.shielded) {
        ASSERT_TRUE(sim.panelWindows.shields.contains(window));
        EXPECT_EQ(sim.panelWindows.shields.at(window), screen.toRect());
        EXPECT_LT(panel.width(), 1280) << "the window is only the card";
    } else {
        EXPECT_FALSE(sim.panelWindows.shields.contains(window));
        EXPECT_EQ(panel.geometry(), screen.toRect());
    }
    // Emptied by hand so that what is found next was put there by orderFront and isn't left from
    // the show.
    sim.panelWindows.shields.clear();
    panel.orderFront();
    EXPECT_EQ(sim.panelWindows.shields.contains(window), c.shielded) << "raised together";
    panel.orderOut();
    // A shield that outlived the panel would go on taking clicks over the whole screen.
    EXPECT_FALSE(sim.panelWindows.shields.contains(window));
}

// The styled controls of a shown switcher leave a picture in Qt's pixmap cache at each paint,
// under a key no later paint asks for: they go when it closes.
TEST_F(SwitcherView, WhatItsControlsDrewGoesWhenItCloses)
{
    state.prepareForShow({}, {});
    PivoSwitcherPanel panel(
        PivoSwitcherView::Inputs { model(), state, colorPicker, actions, {}, {} }, sim.panelWindows);
    panel.showOnScreen(QRectF(0, 0, 1280, 800));
    QPixmap drawn(16, 16);
    drawn.fill(Qt::red);
    const QString key = u"drawn while the switcher showed"_s;
    // Must succeed, or the last check would hold merely because the picture had never been in the
    // cache.
    ASSERT_TRUE(QPixmapCache::insert(key, drawn));
    panel.orderOut();
    EXPECT_FALSE(QPixmapCache::find(key, &drawn));
}

TEST_F(SwitcherView, WithoutACompositorThePanelFollowsTheCardOfTheModeWhileShown)
{
    sim.panelWindows.compositing = false;
    state.prepareForShow({}, {});
    state.setPreviewMode(PivoPreviewMode::tiles);
    PivoSwitcherPanel panel(
        PivoSwitcherView::Inputs { model(), state, colorPicker, actions, {}, {} }, sim.panelWindows);
    panel.showOnScreen(QRectF(0, 0, 1280, 800));
    // The card is centred: (1280 - 900) / 2 = 190 and (800 - 620) / 2 = 90.
    EXPECT_EQ(panel.geometry(), QRect(190, 90, 900, 620));
    state.setPreviewMode(PivoPreviewMode::noPreview);
    flush();
    // A change of mode while shown moves the window along with the narrower card: (1280 - 720) / 2
    // = 280, with the top unchanged.
    EXPECT_EQ(panel.geometry(), QRect(280, 90, 720, 620));
    // The mask is in the panel's own coordinates, so it starts at 0, 0. It must shrink with the
    // window, having been cut for the wider card before.
    EXPECT_EQ(panel.mask().boundingRect(), QRect(0, 0, 720, 620));
}

INSTANTIATE_TEST_SUITE_P(Compositor, SwitcherClickShield,
    ::testing::Values(ShieldCase { "Without", false, true }, ShieldCase { "With", true, false }),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SwitcherView, AClosingMenuOfTheViewIsReportedOnceItsWholeChainHasGone)
{
    // A reference to the live count, so each check below reads the newest value.
    const int& closed = actions.menusClosed;
    state.prepareForShow({}, { group(u"auto:a"_s, { window(u"a1"_s, u"A1"_s) }) });
    state.setSelection({ u"auto:a"_s, std::nullopt });
    auto view = make();
    view->show();
    // The row as parent is what makes this a menu of the view. Declared after the view, the menu
    // is destroyed first, so the row doesn't try to delete an object on the stack.
    QMenu menu(view->element(u"pivo-window:a1"_s));
    menu.addAction(u"Open"_s);
    QMenu* sub = menu.addMenu(u"More"_s);
    sub->addAction(u"Later"_s);
    menu.popup(QPoint(10, 10));
    sub->popup(QPoint(40, 40));
    // Hides the submenu alone. Its parent still being open, this is a step within the menu and not
    // the end of it.
    sub->hide();
    flush();
    EXPECT_EQ(closed, 0) << "its parent menu is still open";
    menu.hide();
    flush();
    // Two menus have closed by now, yet the chain is reported as one.
    EXPECT_EQ(closed, 1);
    // Menus of other windows are not the view's.
    QWidget elsewhere;
    QMenu other(&elsewhere);
    other.addAction(u"Other"_s);
    other.popup(QPoint(10, 10));
    other.hide();
    flush();
    EXPECT_EQ(closed, 1);
}

TEST_F(SwitcherView, RowsCountTheirWindowsAndOfferTheWindowMenu)
{
    EXPECT_EQ(SwitcherGroupCard::windowCountText(1), u"1 window"_s);
    EXPECT_EQ(SwitcherGroupCard::windowCountText(2), u"2 windows"_s);
    // Zero takes the plural, so 1 is the single special case.
    EXPECT_EQ(SwitcherGroupCard::windowCountText(0), u"0 windows"_s);
    SwitcherWindowRow row(window(u"a1"_s, u"A1"_s), {}, {}, {}, actions);
    // The empty string is a divider. The quit entry names the application, the others act on the
    // window alone.
    EXPECT_EQ(row.menuTitles(),
        (QStringList { u"Open"_s, u"Minimize"_s, QString(), u"Quit Editor"_s, u"Close"_s }));
    EXPECT_EQ(row.toolTip(), u"A1"_s);
}

TEST_F(SwitcherView, AModeChosenElsewhereReachesTheControllerButNotTheFirstValue)
{
    auto view = make();
    flush();
    // Making the view reads the present mode without reporting it; otherwise each opening would
    // tell the controller to set the mode it already has.
    EXPECT_TRUE(calls.isEmpty());
    model().set(setting::piVoPreviewMode, u"Thumbnails"_s);
    flush();
    // The model stores the mode as text and the action takes the enum value, so the recorded name
    // has gone from text to value and back.
    EXPECT_EQ(calls, QStringList { u"mode Thumbnails"_s });
}

TEST_F(SwitcherView, TheActiveStripWinsAndFocusWindowKeepsTheStripsOfTheShow)
{
    model().set(setting::activeWindowStripColor, u"Default"_s);
    model().set(setting::lastWindowStripColor, u"Custom:#336699"_s);
    auto view = make();
    // Asks the rule object directly, without going through a row, so colours and opacities can be
    // compared before anything is drawn.
    SwitcherStrips strips(model(), state, actions);
    const auto active = window(u"a1"_s, u"A1"_s, true);
    const auto other = window(u"a2"_s, u"A2"_s);
    actions.previous = { u"a1"_s, u"a2"_s };
    // Both active and previous: only the active strip, in the default colour at 0.95.
    auto strip = strips.windowStrip(active);
    ASSERT_TRUE(strip);
    // rgb() leaves the opacity out, so colour and opacity are checked apart. The opacity gets a
    // tolerance because QColor doesn't store it as a double.
    EXPECT_EQ(strip->rgb(), SwitcherStrips::defaultActive.rgb());
    EXPECT_NEAR(strip->alphaF(), 0.95, 0.01);
    strip = strips.windowStrip(other);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->name(), u"#336699"_s);
    // The previous strip keeps its custom colour but is drawn fainter than the active one, 0.72
    // against 0.95.
    EXPECT_NEAR(strip->alphaF(), 0.72, 0.01);
    // A header shows the active strip only, never the previous colour.
    EXPECT_TRUE(strips.groupStrip(group(u"g"_s, TaskList { active })));
    EXPECT_FALSE(strips.groupStrip(group(u"g"_s, TaskList { other })));
    EXPECT_FALSE(strips.groupStrip(group(u"g"_s, {})));

    // In Focus Window the frozen sets decide, whatever the live model now says.
    state.setPreviewMode(PivoPreviewMode::focusWindow);
    // The first set holds the windows frozen as active, the second those frozen as previous. It is
    // deliberately the reverse of the live items, in which a1 is the active one.
    state.setFrozenStripWindowIDs({ u"a2"_s }, {});
    EXPECT_EQ(strips.windowStrip(other)->rgb(), SwitcherStrips::defaultActive.rgb());
    // a1 is active and listed as previous in the live answers, but in neither frozen set, so it
    // gets no strip.
    EXPECT_FALSE(strips.windowStrip(active));

    // Switching strips off wins over the frozen sets as well.
    model().set(setting::blueStripsEnabled, false);
    EXPECT_FALSE(strips.windowStrip(other));
}

} // namespace

namespace {

// The id is also the name; entries nevertheless show the title that the actions give.
ManagedWorkspaceTask space(const QString& id, bool current)
{
    ManagedWorkspaceTask w;
    w.id = id;
    w.name = id;
    w.isCurrent = current;
    return w;
}

// Adds three workspaces to the view fixture, one for each kind of mark: "one" is current, "two"
// previous and "three" neither.
class SwitcherWorkspaces : public SwitcherView {
protected:
    std::unique_ptr<PivoSwitcherView> makeWithSpaces()
    {
        actions.previousWorkspaces = { u"two"_s };
        model().set(setting::activeWindowStripColor, u"Default"_s);
        model().set(setting::lastWindowStripColor, u"Default"_s);
        state.prepareForShow({}, {});
        // The workspaces go in after prepareForShow, as the middle list; the strip and the recent
        // tabs stay empty.
        state.setLists({}, { space(u"one"_s, true), space(u"two"_s, false), space(u"three"_s, false) }, {});
        return make();
    }
    SwitcherWorkspaceEntry* entry(PivoSwitcherView& view, const QString& id)
    {
        // Gives null when nothing carries the key or when the element is of another type. Tests
        // call it again after a redraw instead of keeping the pointer.
        return qobject_cast<SwitcherWorkspaceEntry*>(view.mode()->element(u"pivo-workspace:"_s + id));
    }
};

TEST_F(SwitcherWorkspaces, TheSectionStandsBetweenTheStripAndTheRecentTabsWithItsMarks)
{
    auto view = makeWithSpaces();
    const QStringList texts = view->mode()->texts();
    ASSERT_GE(texts.size(), 4);
    // Only the first four texts are compared, hence the check of the length before. The entries'
    // own titles aren't among these texts, so WORKSPACES is followed directly by the next header.
    EXPECT_EQ(texts.mid(0, 4),
        (QStringList { u"PREVIOUS STRIPS"_s, u"None"_s, u"WORKSPACES"_s, u"RECENT TABS"_s }));
    auto* one = entry(*view, u"one"_s);
    auto* two = entry(*view, u"two"_s);
    auto* three = entry(*view, u"three"_s);
    ASSERT_TRUE(one && two && three);
    EXPECT_EQ(one->look().title, u"Title one"_s);
    EXPECT_EQ(SwitcherWorkspaceEntry::subtitle(one->workspace().isCurrent), u"Current Workspace"_s);
    EXPECT_EQ(SwitcherWorkspaceEntry::subtitle(two->workspace().isCurrent), u"Workspace"_s);
    // The current one carries the current strip, the previous one the previous strip, others none.
    ASSERT_TRUE(one->look().strip && two->look().strip);
    EXPECT_EQ(one->look().strip->rgb(), SwitcherStrips::defaultActive.rgb());
    EXPECT_NEAR(one->look().strip->alphaF(), 0.95, 0.01);
    EXPECT_EQ(two->look().strip->rgb(), SwitcherStrips::defaultPrevious.rgb());
    EXPECT_NEAR(two->look().strip->alphaF(), 0.72, 0.01);
    EXPECT_FALSE(three->look().strip);
    model().set(setting::blueStripsEnabled, false);
    // The strips are part of the look worked out at a redraw, so the setting shows after this
    // call.
    view->sync();
    for (const char* id : { "one", "two", "three" })
        EXPECT_FALSE(entry(*view, QString::fromLatin1(id))->look().strip) << id;
}

TEST_F(SwitcherWorkspaces, ATemporaryColourFillsTheEntryAtTheTabOpacityElseTheSelectionColours)
{
    // An accent unlike any colour in the table, so a fill that wrongly fell back to it would be
    // noticed.
    const QColor accent(10, 20, 200);
    struct Case {
        std::optional<QString> name;
        bool selected;
        double resting;
        QColor fill;
    };
    // #336699 is 51, 102 and 153 of 255, thus 0.2, 0.4 and 0.6. A usable colour wins even over the
    // selection and takes the tab opacity, here 0.3. "Default", an unreadable name and no name at
    // all count as no colour: then a selected entry gets the accent at 0.34, and one not selected
    // gets white at the resting opacity passed in.
    const Case cases[] = {
        { u"Custom:#336699"_s, true, 0.025, QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.3f) },
        { u"Red"_s, false, 0.04,
            [] {
                // Takes the named colour from the appearance table, then replaces its opacity by
                // the tab opacity used in the loop below.
                QColor c = *appearance::color(appearance::LiveTabColor::red);
                c.setAlphaF(0.3f);
                return c;
            }() },
        { u"Default"_s, true, 0.025,
            QColor::fromRgbF(accent.redF(), accent.greenF(), accent.blueF(), 0.34f) },
        { u"not a colour"_s, false, 0.025, QColor::fromRgbF(1, 1, 1, 0.025f) },
        { std::nullopt, false, 0.04, QColor::fromRgbF(1, 1, 1, 0.04f) },
    };
    for (const Case& c : cases) {
        const QColor fill = SwitcherStrips::workspaceFill(c.name, 0.3, c.selected, c.resting, accent);
        EXPECT_EQ(fill.rgb(), c.fill.rgb()) << c.name.value_or(u"none"_s).toStdString();
        EXPECT_NEAR(fill.alphaF(), c.fill.alphaF(), 0.01) << c.name.value_or(u"none"_s).toStdString();
    }
    // From the model's live colours under the workspace's key, at once on the next drawing.
    auto view = makeWithSpaces();
    model().set(setting::tabColorOpacity, 0.5);
    // Workspace colours share the map with the windows' colours, so their keys carry the prefix
    // "workspace:" before the id.
    model().set(state::liveTabColors, StringMap { { u"workspace:two"_s, u"Custom:#336699"_s } });
    view->sync();
    EXPECT_EQ(entry(*view, u"two"_s)->look().fill.name(), u"#336699"_s);
    EXPECT_NEAR(entry(*view, u"two"_s)->look().fill.alphaF(), 0.5, 0.01);
}

TEST_F(SwitcherWorkspaces, AClickSelectsADoubleClickSwitchesAndTheMenuActsAfterItCloses)
{
    auto view = makeWithSpaces();
    auto* two = entry(*view, u"two"_s);
    QTest::mouseClick(two, Qt::LeftButton);
    QTest::mouseDClick(two, Qt::LeftButton);
    // As with windows, the double click adds an opening and no second selection.
    EXPECT_EQ(calls, (QStringList { u"selectWs two"_s, u"openWs two"_s }));
    // For a workspace the selection's application part holds the fixed key of the section and its
    // window part the workspace's id.
    state.setSelection({ pivo::workspaces, u"two"_s });
    view->sync();
    EXPECT_TRUE(entry(*view, u"two"_s)->look().selected);
    EXPECT_FALSE(entry(*view, u"one"_s)->look().selected);

    // Dividers count as places: 0 is Open, 1 a divider, 2 Quit, 3 Close, 4 a divider and 5 the
    // colour. The numbers given to choose() below follow from this.
    EXPECT_EQ(SwitcherWorkspaceEntry::menuTitles(),
        (QStringList {
            u"Open"_s, QString(), u"Quit"_s, u"Close"_s, QString(), u"Set Temporary Color\u2026"_s }));
    calls.clear();
    for (int item : { 0, 2, 3 })
        entry(*view, u"three"_s)->choose(item);
    EXPECT_TRUE(calls.isEmpty()) << "nothing before the menu has closed";
    // The choices were queued, not carried out in place. One round of events runs them, in the
    // order they were made.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, (QStringList { u"openWs three"_s, u"quitWs three"_s, u"closeWs three"_s }));
}

TEST_F(SwitcherWorkspaces, ATileOf160IsAPreviewOf160By90WithItsIconsFittedToIt)
{
    SwitcherWorkspaceEntry::Look look;
    // The remaining sizes all follow from this one value.
    look.thumbnailSize = 160;
    SwitcherWorkspaceEntry tile(
        SwitcherWorkspaceEntry::Form::tile, space(u"one"_s, true), look, actions, colorPicker, {});
    // The tile is 12 wider than its thumbnail: 160 + 12 = 172.
    EXPECT_EQ(tile.width(), 172);
    // Sixteen to nine: 160 * 9 / 16 = 90. The icon sides below are 0.42 and 0.18 of that height,
    // 37.8 and 16.2.
    EXPECT_EQ(SwitcherWorkspaceEntry::previewSize(160), QSizeF(160, 90));
    EXPECT_NEAR(SwitcherWorkspaceEntry::iconSide(160), 37.8, 1e-9);
    EXPECT_NEAR(SwitcherWorkspaceEntry::applicationIconSide(160), 16.2, 1e-9);
}

TEST_F(SwitcherView, TheLockRowSaysWhetherItIsLockedAndAClickTogglesIt)
{
    // The unlocked note doesn't say "Unlocked" but tells how the switcher closes.
    EXPECT_EQ(SwitcherListContent::lockNote(true), u"Locked"_s);
    EXPECT_EQ(SwitcherListContent::lockNote(false), u"Control escape closes"_s);
    auto view = make();
    auto* lock = view->mode()->element(pivo::lock);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->height(), 44);
    QTest::mouseClick(lock, Qt::LeftButton);
    // A single click acts at once here; other rows take a click as a selection.
    EXPECT_EQ(calls, QStringList { u"lock"_s });
}

} // namespace

namespace {

// The view in Tiles mode with a thumbnail size of 160, so the tiles are 172 wide and their
// pictures 160 by 90.
class SwitcherTiles : public SwitcherView {
protected:
    std::unique_ptr<PivoSwitcherView> makeTiles()
    {
        // Both values are set before the view is made, so it builds its tiles straight away and no
        // list content comes first.
        state.setPreviewMode(PivoPreviewMode::tiles);
        model().set(setting::piVoThumbnailSize, 160.0);
        return make();
    }
    // Refers to the live list, so a test that wants to compare with an earlier moment must take a
    // copy.
    const QStringList& reports = actions.tileReports;
};

TEST_F(SwitcherTiles, AnEmptyShowHasNoLockRowAndOnlyTheShowDesktopTile)
{
    state.prepareForShow({}, {});
    auto view = makeTiles();
    ASSERT_TRUE(qobject_cast<SwitcherTilesContent*>(view->mode()));
    EXPECT_EQ(view->mode()->texts(),
        (QStringList {
            u"PREVIOUS STRIPS"_s, u"None"_s, u"RECENT TABS"_s, u"No running application windows"_s }));
    // The lock row belongs to the list content; Tiles has no element under its key.
    EXPECT_EQ(view->element(pivo::lock), nullptr);
    ASSERT_NE(view->element(u"pivo-recent-window:pivo-special:show-desktop"_s), nullptr);
    EXPECT_EQ(view->element(u"pivo-recent-window:pivo-special:show-desktop"_s)->width(), 172);
    // The glyph follows the picture's height, not the thumbnail's width: 0.42 of 90 is 37.8.
    EXPECT_NEAR(SwitcherTilesContent::desktopGlyphSize(160), 0.42 * 90, 1e-9);
    // With only a recent tab and no groups the text is not shown.
    state.setLists({}, {}, { window(u"r1"_s, u"R1"_s) });
    view->sync();
    // The placeholder needs both to be empty, the groups and the recent tabs; one recent window is
    // enough to remove it.
    EXPECT_FALSE(view->mode()->texts().contains(u"No running application windows"_s));
}

TEST_F(SwitcherTiles, ATileIsSelectedOnlyWhereItsSectionOrOwningGroupIsSelected)
{
    state.prepareForShow({}, { group(u"auto:a"_s, { window(u"a1"_s, u"A1"_s), window(u"a2"_s, u"A2"_s) }) });
    // Puts a2 in two places, the recent tabs and its group's part of the grid, to see which of the
    // two tiles is marked.
    state.setLists({}, {}, { window(u"a2"_s, u"A2"_s) });
    state.setSelection({ u"auto:a"_s, u"a2"_s });
    auto view = makeTiles();
    // WINDOWS is the header of the grid, which comes after all the sections.
    EXPECT_EQ(view->mode()->texts().last(), u"WINDOWS"_s);
    auto* inWindows = qobject_cast<SwitcherWindowTile*>(view->element(u"pivo-window:a2"_s));
    auto* inRecent = qobject_cast<SwitcherWindowTile*>(view->element(u"pivo-recent-window:a2"_s));
    ASSERT_TRUE(inWindows && inRecent);
    EXPECT_TRUE(inWindows->look().selected);
    EXPECT_FALSE(inRecent->look().selected);
    // The height adds up to 122, of which 90 is the picture's height at a thumbnail size of 160.
    EXPECT_EQ(inWindows->size(), QSize(172, 6 + 90 + 4 + 16 + 6));
    EXPECT_EQ(SwitcherWindowTile::imageBox(160).size(), QSizeF(160, 90));
    // A click in a section selects it there, in the grid through its group; two clicks open.
    QTest::mouseClick(inRecent, Qt::LeftButton);
    QTest::mouseClick(view->element(u"pivo-window:a1"_s), Qt::LeftButton);
    QTest::mouseDClick(view->element(u"pivo-window:a1"_s), Qt::LeftButton);
    // The tile in the recent tabs reports its section along with the window. The tiles in the grid
    // use the ordinary calls for windows, without a section.
    EXPECT_EQ(
        calls, (QStringList { u"special a2 pivo-special:recent-tabs"_s, u"select a1"_s, u"open a1"_s }));
    // A picture that arrived shows in every tile of its window.
    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The picture is stored by window id and not by tile, so the tile in the recent tabs receives
    // it too.
    state.setTileImage(u"a2"_s, picture);
    view->sync();
    EXPECT_EQ(
        qobject_cast<SwitcherWindowTile*>(view->element(u"pivo-recent-window:a2"_s))->look().image, picture);
}

TEST_F(SwitcherTiles, PicturesArriveOnTheSameTilesSoAFileHeldOnOneOpensItsWindow)
{
    state.prepareForShow({}, { group(u"auto:a"_s, { window(u"a1"_s, u"A1"_s), window(u"a2"_s, u"A2"_s) }) });
    auto view = makeTiles();
    // Found although no group is selected: unlike a card of the list, the grid needs no expansion
    // to show its windows.
    QPointer<QWidget> tile = view->element(u"pivo-window:a1"_s);
    ASSERT_TRUE(tile);
    holdFileOver(tile);
    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // First a neighbour's picture, then the held tile's own; neither may rebuild the tiles, or the
    // pending opening would be lost.
    state.setTileImage(u"a2"_s, picture);
    state.setTileImage(u"a1"_s, picture);
    flush();
    ASSERT_TRUE(tile) << "the tile stays";
    EXPECT_EQ(qobject_cast<SwitcherWindowTile*>(tile.data())->look().image, picture);
    advance(model().dragHoverActivationSeconds());
    EXPECT_EQ(calls, QStringList { u"open a1"_s });
    // Another size lays the tiles out anew.
    model().set(setting::piVoThumbnailSize, 96.0);
    flush();
    EXPECT_FALSE(tile);
    // The same 12 extra as at 160: a thumbnail of 96 gives a tile of 108.
    EXPECT_EQ(view->element(u"pivo-window:a1"_s)->width(), 96 + 12);
}

TEST_F(SwitcherTiles, TilesEndTheirCaptionWithTheTimeColumnOnlyForWindowsWithARecordedTime)
{
    const QDateTime when(QDate(2026, 3, 2), QTime(9, 30));
    model().set(state::tabCreationOrModificationTimes, DateMap { { u"a1"_s, when } });
    state.prepareForShow({}, { group(u"auto:a"_s, { window(u"a1"_s, u"A1"_s), window(u"a2"_s, u"A2"_s) }) });
    auto view = makeTiles();
    const auto* timed = qobject_cast<SwitcherWindowTile*>(view->element(u"pivo-window:a1"_s));
    const auto* untimed = qobject_cast<SwitcherWindowTile*>(view->element(u"pivo-window:a2"_s));
    ASSERT_TRUE(timed && untimed);
    // Before noon the text ends in "am", again without a leading zero.
    EXPECT_EQ(timed->look().time, u"9:30am"_s);
    EXPECT_EQ(timed->look().day, appearance::taskDayText(when));
    EXPECT_FALSE(untimed->look().time);
    EXPECT_FALSE(untimed->look().day);
}

TEST_F(SwitcherTiles, TilesReportComingOnAndOffScreenOnceAndNothingOutsideTilesMode)
{
    TaskList many;
    // Forty tiles don't fit on the screen, so some must start out of sight.
    for (int i = 0; i < 40; ++i)
        many.append(window(u"w"_s + QString::number(i), u"Window "_s + QString::number(i)));
    state.prepareForShow({}, { group(u"auto:a"_s, many) });
    auto view = makeTiles();
    // Without a show no tile would be on screen and there would be nothing to report.
    view->show();
    flush();
    // A copy, because `reports` goes on growing; it is compared again after the redraw.
    const QStringList first = reports;
    ASSERT_FALSE(first.isEmpty());
    EXPECT_LT(first.size(), 40) << "only the tiles on screen";
    EXPECT_TRUE(first.contains(u"+w0"_s));
    // Redrawn in place: nothing new to report.
    state.setSelection({ u"auto:a"_s, u"w1"_s });
    flush();
    EXPECT_EQ(reports, first);
    // Scrolled to the end: the first ones leave once, the last ones come.
    view->scrollArea()->verticalScrollBar()->setValue(view->scrollArea()->verticalScrollBar()->maximum());
    flush();
    // Exactly one, though the scroll and the flush may lay out the tiles more than once.
    EXPECT_EQ(reports.count(u"-w0"_s), 1);
    EXPECT_TRUE(reports.contains(u"+w39"_s));
    // Another mode: the tiles go without a word.
    const auto before = reports.size();
    // Leaving Tiles removes the tiles without sending a "-" for each; the set of visible tiles is
    // emptied all the same.
    state.setPreviewMode(PivoPreviewMode::noPreview);
    flush();
    EXPECT_EQ(reports.size(), before);
    EXPECT_TRUE(view->visibleTileIDs().isEmpty());
}

TEST_F(SwitcherView, ThePreviewBoxIsTHighAndAsWideAsItsPictureWithinTAnd2_5T)
{
    const double t = 100;
    // No picture yet: the box takes 1.78125 times its height, so it has a sensible width before
    // one arrives.
    EXPECT_DOUBLE_EQ(SwitcherPreviewBox::boxWidth({}, t), 178.125);
    // Width over height times t, held between t and 2.5 t: 1600 / 400 gives 400, cut to 250; 300 /
    // 600 gives 50, raised to 100; 160 / 100 gives 160 and stays.
    EXPECT_DOUBLE_EQ(SwitcherPreviewBox::boxWidth(QImage(1600, 400, QImage::Format_RGB32), t), 250);
    EXPECT_DOUBLE_EQ(SwitcherPreviewBox::boxWidth(QImage(300, 600, QImage::Format_RGB32), t), 100);
    EXPECT_DOUBLE_EQ(SwitcherPreviewBox::boxWidth(QImage(160, 100, QImage::Format_RGB32), t), 160);
    // Thumbnails mode: shown in the footer, from the selection's picture.
    state.setPreviewMode(PivoPreviewMode::thumbnails);
    // The thumbnail size serves as the box's height in this mode.
    model().set(setting::piVoThumbnailSize, t);
    state.prepareForShow({}, { group(u"auto:a"_s, { window(u"a1"_s, u"A1"_s) }) });
    state.setSelection({ u"auto:a"_s, u"a1"_s });
    state.setThumbnailImage(QImage(1600, 400, QImage::Format_RGB32));
    auto view = make();
    view->show();
    flush();
    EXPECT_TRUE(view->previewBox()->isVisible());
    EXPECT_EQ(view->previewBox()->size(), QSize(250, 100));
    state.setPreviewMode(PivoPreviewMode::noPreview);
    flush();
    // The picture is still in the state, but No Preview hides the box regardless.
    EXPECT_FALSE(view->previewBox()->isVisible());
}

class Controls : public SwitcherView {
protected:
    // Without a displayed mode the controls go by the model's setting; with one, the displayed
    // mode takes its place.
    std::unique_ptr<PivoViewControls> makeControls(std::optional<PivoPreviewMode> displayed)
    {
        return std::make_unique<PivoViewControls>(PivoViewControls::Fields {
            .model = model(),
            .actions = &actions,
            .displayedMode = displayed,
            .settingsStyle = false,
        });
    }
    // Finds an entry by its exact text, in the given submenu or else in the top menu. The first
    // match wins, and null means that there is none.
    QAction* entry(PivoViewControls& controls, const QString& title, QMenu* in = nullptr)
    {
        for (QAction* action : (in ? in : controls.menu())->actions())
            if (action->text() == title)
                return action;
        return nullptr;
    }
};

TEST_F(Controls, TheMenuShowsTheEffectiveModeAndOffersSizesOnlyWhereTheyCount)
{
    model().set(setting::piVoPreviewMode, u"No Preview"_s);
    auto controls = makeControls(std::nullopt);
    EXPECT_EQ(controls->menuButton()->text(), u"No Preview"_s);
    // In No Preview there is no Size entry. The last title is the mark for the permission, a tick
    // while it is granted.
    EXPECT_EQ(controls->menuTitles(),
        (QStringList { u"Lock Pivo Open"_s, QString(), u"Tiles"_s, u"Thumbnails"_s, u"Focus Window"_s,
            u"No Preview"_s, QString(), u"Reset Permission Access"_s, u"\u2705"_s }));
    EXPECT_TRUE(entry(*controls, u"Tiles"_s)->icon().isNull()) << "only the effective mode is marked";
    EXPECT_FALSE(entry(*controls, u"No Preview"_s)->icon().isNull());

    // Now model and display disagree on purpose: the button must name the displayed mode,
    // Thumbnails, and not the model's Tiles.
    model().set(setting::piVoPreviewMode, u"Tiles"_s);
    controls->setDisplayedMode(PivoPreviewMode::thumbnails);
    EXPECT_EQ(controls->menuButton()->text(), u"Thumbnails"_s);
    const QStringList titles = controls->menuTitles();
    const auto size = titles.indexOf(u"Size"_s);
    // The position is used to reach the titles after it, so a missing entry ends the test here.
    ASSERT_GE(size, 0);
    // menuTitles puts the submenu's entries right after Size, set in by two spaces. The actions
    // themselves bear the plain text, such as "96 px".
    EXPECT_EQ(titles.mid(size + 1, 8),
        (QStringList { u"  64 px"_s, u"  80 px"_s, u"  96 px"_s, u"  112 px"_s, u"  128 px"_s, u"  160 px"_s,
            u"  192 px"_s, u"  256 px"_s }));
    EXPECT_EQ(titles.value(size + 9), QString()) << "a divider after the sizes";
    model().set(state::screenCaptureTrusted, false);
    // The same titles now carry a cross in place of the tick, without a flush in between.
    EXPECT_TRUE(controls->menuTitles().contains(u"\u274C"_s));
}

TEST_F(Controls, WithoutPrivacyGrantsTheResetStaysInTheMenuDisabled)
{
    actions.resetAvailable = false;
    auto controls = makeControls(std::nullopt);
    QAction* reset = entry(*controls, u"Reset Permission Access"_s);
    ASSERT_NE(reset, nullptr);
    // Disabled rather than left out, so the menu keeps its shape on platforms that have nothing to
    // reset.
    EXPECT_FALSE(reset->isEnabled());
}

TEST_F(Controls, ChoicesWriteTheSettingsOnTheNextTurnAndTheResetAtOnce)
{
    // Tiles is a mode in which the size counts, so the Size entry exists and its submenu can be
    // taken below.
    model().set(setting::piVoPreviewMode, u"Tiles"_s);
    auto controls = makeControls(std::nullopt);
    QMenu* sizes = entry(*controls, u"Size"_s)->menu();
    ASSERT_NE(sizes, nullptr);
    entry(*controls, u"96 px"_s, sizes)->trigger();
    entry(*controls, u"Focus Window"_s)->trigger();
    entry(*controls, u"Lock Pivo Open"_s)->trigger();
    // 128 is the value from before the choice of 96; the three choices so far are waiting for the
    // next turn.
    EXPECT_EQ(model().piVoThumbnailSize(), 128.0) << "not before the menu has closed";
    EXPECT_TRUE(calls.isEmpty());
    entry(*controls, u"Reset Permission Access"_s)->trigger();
    // The reset was triggered last but is recorded first, since it doesn't wait for the turn as
    // the others do.
    EXPECT_EQ(calls, QStringList { u"resetAccess"_s }) << "at once";
    QCoreApplication::processEvents();
    // The size and the mode are written straight to the model, while the lock goes through the
    // actions and so appears among the calls.
    EXPECT_EQ(model().piVoThumbnailSize(), 96.0);
    EXPECT_EQ(model().piVoPreviewMode(), u"Focus Window"_s);
    EXPECT_EQ(calls, (QStringList { u"resetAccess"_s, u"lock"_s }));
}

TEST_F(Controls, TheCheckboxActsOnlyOnAChangeAwayFromTheModel)
{
    model().set(setting::piVoLockOpen, false);
    auto controls = makeControls(std::nullopt);
    // The box already is unchecked, in line with the model, so nothing changes and no call may
    // follow.
    controls->lockBox()->setChecked(false);
    EXPECT_TRUE(calls.isEmpty());
    controls->lockBox()->setChecked(true);
    // One call for one change. The action toggles, so a call too many would undo the choice.
    EXPECT_EQ(calls, QStringList { u"lock"_s });
}

} // namespace
