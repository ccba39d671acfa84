/*
 * Checks how switcher items are matched to windows that can be captured, how large their pictures
 * are asked for, and when pictures are captured, kept and dropped, then how the header's
 * permission reset runs. The first three tests call plain functions; the rest drive the controller
 * on a simulated desktop. Its capture backend queues requests until a test completes them with
 * finishNext or finishAll, which lets a test act while a capture is still running. Time moves only
 * when a test advances it, and deferred work runs when the test asks for what is due. The first
 * request is for the content list, and window captures follow from its result.
 */
#include "SwitcherFixture.h"

#include "appearance/views/TabSystemColorPicker.h"
#include "switcher/ShareableWindowMatch.h"
#include "switcher/views/PivoSwitcherView.h"
#include "switcher/views/PivoViewControls.h"
#include "tracking/actions/PermissionController.h"
#include "tracking/actions/Permissions.h"

#include <QAction>
#include <QMenu>

using namespace deze;
using namespace deze::switcher;

namespace {

platform::ShareableWindow shareable(std::optional<qint32> pid, quint32 number, const QString& title)
{
    return { pid, number, title, QRectF(0, 0, 640, 400) };
}

RunningAppItem task(const QString& id, qint32 pid, const QString& name, int index = 0)
{
    RunningAppItem item;
    item.id = id;
    item.processIdentifier = pid;
    item.name = name;
    item.windowIndex = index;
    return item;
}

// Trimming comes first and the suffix is cut second, which explains the last case: the outer
// spaces go, but the one uncovered by removing the suffix stays. A title that is nothing but the
// browser's name has no separator before it and is kept whole.
TEST(WindowMatch, TitlesAreCleanedOfSpaceAndOneBrowserSuffix)
{
    EXPECT_EQ(cleanWindowTitle(u"  Inbox - Google Chrome  "_s), u"Inbox"_s);
    EXPECT_EQ(cleanWindowTitle(u"Inbox \u2014 Google Chrome"_s), u"Inbox"_s);
    EXPECT_EQ(cleanWindowTitle(u"Google Chrome"_s), u"Google Chrome"_s);
    EXPECT_EQ(cleanWindowTitle(std::nullopt), QString());
    EXPECT_EQ(cleanWindowTitle(u"Inbox  - Google Chrome"_s), u"Inbox "_s) << "not trimmed again";
}

// Each case falls through the steps until one finds a window owned by the item's process. Process
// 7 owns 10, 11 and 12 in that order, so index 1 gives 11, while -1 and 5 are out of range and
// give the first, 10.
TEST(WindowMatch, TheNumberThenTheTitleThenTheCleanedTitleThenTheIndexThenTheFirst)
{
    const platform::ShareableContent content { {
        shareable(std::nullopt, 1, u"Mail"_s), // no owner: never a candidate
        shareable(7, 10, u"Mail"_s),
        shareable(8, 20, u"Other process"_s),
        shareable(7, 11, u"Mail"_s),
        shareable(7, 12, u"Docs - Google Chrome"_s),
    } };
    // `known` holds window numbers remembered by item id, for items whose id does not carry a
    // number itself; `window` is the expected number, or nullopt for no match.
    struct Case {
        const char* name;
        RunningAppItem item;
        WindowNumberMap known;
        std::optional<quint32> window;
    };
    const Case cases[] = {
        { "NumberBeatsTheSameTitle", task(u"cg:7:11"_s, 7, u"Mail"_s), {}, 11 },
        { "KnownNumberOfATrackedWindow", task(u"ax:7:b"_s, 7, u"Mail"_s), { { u"ax:7:b"_s, 11 } }, 11 },
        { "NonNumericRestFallsBackToTheTitle", task(u"cg:7:x"_s, 7, u"Mail"_s), {}, 10 },
        { "EmptyRestFallsBackToTheTitle", task(u"cg:7:"_s, 7, u"Mail"_s), {}, 10 },
        { "OtherProcessPrefixIsNoNumber", task(u"cg:8:11"_s, 7, u"Mail"_s), {}, 10 },
        { "UnknownNumberFallsBackToTheTitle", task(u"cg:7:99"_s, 7, u"Mail"_s), {}, 10 },
        { "FirstOfTwoExactTitles", task(u"ax:1"_s, 7, u"Mail"_s), {}, 10 },
        { "CleanedTitle", task(u"ax:2"_s, 7, u" Docs "_s), {}, 12 },
        { "Index", task(u"ax:3"_s, 7, u"Nothing alike"_s, 1), {}, 11 },
        { "NegativeIndexSkipsToTheFirst", task(u"ax:4"_s, 7, u"Nothing alike"_s, -1), {}, 10 },
        { "IndexBeyondGivesTheFirst", task(u"ax:5"_s, 7, u"Nothing alike"_s, 5), {}, 10 },
        { "NoWindowOfTheProcess", task(u"ax:6"_s, 9, u"Mail"_s), {}, std::nullopt },
    };
    for (const Case& c : cases) {
        const auto found = matchShareableWindow(c.item, content, c.known);
        // Both sides are optionals, so a missing match is compared like any number, and the case
        // name tells which row failed.
        EXPECT_EQ(found ? std::optional(found->windowNumber) : std::nullopt, c.window) << c.name;
    }
}

// For T = 100, a 1600x400 window would be 400 wide at full height and is capped at 250, while a
// 300x600 one would be 50 wide and is raised to 100. A T of zero still gives a picture of 1x1, and
// a window without a size gives a square.
TEST(CaptureSizes, TilesAreTWideAndPreviewsTHighWithinTAnd2_5T)
{
    EXPECT_EQ(SwitcherCaptures::tileSize(160, { 640, 400 }), QSize(160, 100));
    EXPECT_EQ(SwitcherCaptures::tileSize(0, { 640, 400 }), QSize(1, 1));
    EXPECT_EQ(SwitcherCaptures::tileSize(100, { 0, 0 }), QSize(100, 100));
    EXPECT_EQ(SwitcherCaptures::previewSize(100, { 1600, 400 }), QSize(250, 100)) << "wide: capped";
    EXPECT_EQ(SwitcherCaptures::previewSize(100, { 300, 600 }), QSize(100, 100)) << "tall: at least T";
    EXPECT_EQ(SwitcherCaptures::previewSize(100, { 640, 400 }), QSize(160, 100));
    EXPECT_EQ(SwitcherCaptures::previewSize(0, { 640, 400 }), QSize(1, 1));
}

// The switcher over the scripted capture backend: every window of the desktop can be pictured.
class Captures : public test::SwitcherFixture {
protected:
    void SetUp() override
    {
        SwitcherFixture::SetUp();
        desktop().addWindow(editor, u"Editor Three"_s);
        desktop().addWindow(terminal, u"Shell Three"_s);
        runDue();
        // This is the T of the expected sizes below: a 640x400 window gives a 160x100 tile and a
        // 256x160 preview.
        model().set(setting::piVoThumbnailSize, 160.0);
        capture().desktopImage = QImage(1280, 800, QImage::Format_RGB32);
        capture().desktopImage.fill(Qt::darkCyan);
    }
    // Shown in that mode; the content is the windows the show listed, each with a picture.
    void showIn(const QString& mode)
    {
        model().set(setting::piVoPreviewMode, mode);
        showHeld();
        platform::ShareableContent content;
        quint32 number = 100;
        for (const RunningAppItem& item : model().runningApps()) {
            content.windows.append(shareable(item.processIdentifier, number, item.name));
            QImage image(640, 400, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(static_cast<int>(number % 300), 200, 200));
            capture().windowImages.insert(number, image);
            // Numbers run from 100 in list order and are kept by item id, so a test can later find
            // the picture that belongs to an item.
            numbers.insert(item.id, number++);
        }
        content.displays.append({ 1, QRectF(0, 0, 1280, 800) });
        capture().content = content;
    }
    sim::SimCapture& capture() { return sim.capture; }
    RunningAppItem item(const QString& title) { return *controller().findSwitcherWindow(taskID(title)); }
    // Counts the window captures asked for so far, finished or not; the content fetch and the
    // desktop capture are left out.
    int windowRequests() const { return static_cast<int>(sim.capture.requests.filter(u"window"_s).size()); }

    QHash<QString, quint32> numbers;
};

// Seven pictures compete for four places: six windows and the desktop. The content result starts
// the first four, and each finish frees a place for one more.
TEST_F(Captures, AtMostFourTilesAreCapturedAtOnceAndEachFinishStartsTheNext)
{
    // Six windows on screen.
    showIn(u"Tiles"_s);
    EXPECT_EQ(capture().preparations, 1) << "before the panel covers the windows";
    for (const auto& t : model().runningApps())
        controller().setTileVisible(t, true);
    ASSERT_EQ(capture().requests, QStringList { u"content"_s }) << "one fetch, however many tiles";
    // Completes the content fetch, which is what the visible tiles were waiting for.
    capture().finishNext();
    EXPECT_EQ(windowRequests(), 4);
    EXPECT_EQ(controller().captures().captureInFlightCount(), 4);
    EXPECT_FALSE(capture().requests.join(u' ').contains(u"desktop"_s)) << "no room for the desktop yet";
    EXPECT_EQ(capture().requests.filter(u" 160x100"_s).size(), 4) << "T wide, T x h / w high";
    capture().finishNext();
    EXPECT_EQ(windowRequests(), 5);
    // Captures started by a finish are completed too, so this runs the queue dry and the count
    // returns to zero.
    capture().finishAll();
    EXPECT_EQ(windowRequests(), 6);
    EXPECT_EQ(controller().captures().captureInFlightCount(), 0);
    // The desktop tile waited for room like the others.
    EXPECT_EQ(state().thumbnailImages().size(), 7);
    EXPECT_TRUE(state().thumbnailImages().contains(pivo::showDesktop));
    EXPECT_EQ(capture().requests.filter(u"desktop"_s).size(), 1);
}

// Visibility is counted per item, not kept as a flag: two tiles appear, one leaves, and the count
// is 1, so the picture is still delivered to the view.
TEST_F(Captures, AWindowInTwoSectionsIsCapturedOnceAndStaysVisibleUntilBothTilesLeave)
{
    showIn(u"Tiles"_s);
    const RunningAppItem one = item(u"Editor One"_s);
    controller().setTileVisible(one, true);
    controller().setTileVisible(one, true);
    controller().setTileVisible(one, false);
    EXPECT_EQ(controller().captures().visibleTileCount(one.id), 1);
    capture().finishAll();
    EXPECT_EQ(windowRequests(), 1);
    EXPECT_TRUE(state().thumbnailImages().contains(one.id));
    // Gone from view before its capture finished: the picture lands in the cache only.
    const RunningAppItem two = item(u"Editor Two"_s);
    controller().setTileVisible(two, true);
    controller().setTileVisible(two, false);
    capture().finishAll();
    EXPECT_FALSE(state().thumbnailImages().contains(two.id));
    EXPECT_TRUE(controller().captures().imageCache().contains(two.id));
}

// The generation marks which captures still belong to the present list. Refreshing raises it and
// sets the count to zero, so a late result from before must neither be stored nor lower the count,
// which would otherwise fall below zero.
TEST_F(Captures, AResetDropsLateResultsWithoutTouchingTheCounts)
{
    showIn(u"Tiles"_s);
    for (const char* title : { "Editor One", "Shell One" })
        controller().setTileVisible(item(QString::fromLatin1(title)), true);
    capture().finishNext(); // the content
    ASSERT_EQ(controller().captures().captureInFlightCount(), 3) << "two windows and the desktop";
    const int generation = controller().captures().captureGeneration();
    controller().refreshList();
    EXPECT_GT(controller().captures().captureGeneration(), generation);
    EXPECT_EQ(controller().captures().captureInFlightCount(), 0);
    // The old captures finish now: nothing is stored and nothing counted down.
    capture().finishAll();
    EXPECT_EQ(controller().captures().captureInFlightCount(), 0);
    EXPECT_TRUE(controller().captures().imageCache().isEmpty());
    EXPECT_TRUE(state().thumbnailImages().isEmpty());
    // A change of mode resets too, keeping the cache.
    controller().setTileVisible(item(u"Editor One"_s), true);
    capture().finishAll();
    const auto cached = controller().captures().imageCache().size();
    ASSERT_TRUE(controller().captures().imageCache().contains(taskID(u"Editor One"_s)));
    controller().setPreviewMode(PivoPreviewMode::thumbnails);
    EXPECT_EQ(controller().captures().imageCache().size(), cached);
    EXPECT_TRUE(state().thumbnailImages().isEmpty());
}

// A failed id is remembered and passed over by later tiles, by other captures finishing and by a
// direct request. Without that, each finish would start the failing capture again and the queue
// would never empty.
TEST_F(Captures, AWindowThatCannotBePicturedIsNotAskedForAgainUntilTheNextReset)
{
    showIn(u"Tiles"_s);
    const RunningAppItem minimized = item(u"Shell Two"_s);
    // With no picture scripted for its number, the capture of this window fails although the
    // window is in the content list.
    capture().windowImages.remove(numbers.value(minimized.id)); // not on screen
    capture().finishNext();
    controller().setTileVisible(minimized, true);
    controller().setTileVisible(item(u"Editor One"_s), true);
    capture().finishAll();
    EXPECT_EQ(windowRequests(), 2);
    EXPECT_TRUE(controller().captures().failedCaptureIDs().contains(minimized.id));
    // More tiles come and go, more captures finish: the failed one is not started again.
    controller().setTileVisible(item(u"Editor Two"_s), true);
    // Asks directly for the failed window; the total of three below comes from Editor Two alone.
    controller().captures().requestTileThumbnail(minimized);
    capture().finishAll();
    EXPECT_EQ(windowRequests(), 3);
    EXPECT_EQ(capture().waiting(), 0) << "nothing spins";
    EXPECT_FALSE(state().thumbnailImages().contains(minimized.id));
    // After a refresh it is tried once more.
    controller().refreshList();
    controller().setTileVisible(minimized, true);
    capture().finishAll();
    EXPECT_EQ(
        static_cast<int>(capture().requests.filter(QString::number(numbers.value(minimized.id))).size()), 2);
}

// The pictures are kept while the switcher shows and go with it: once it has closed, their
// memory is handed back to the system, once; a switcher without pictures hands back what its
// rows used.
TEST_F(Captures, ThePicturesGoWithTheSwitcherAndTheirMemoryIsHandedBack)
{
    showIn(u"Tiles"_s);
    for (const auto& t : model().runningApps())
        controller().setTileVisible(t, true);
    capture().finishAll();
    ASSERT_FALSE(controller().captures().imageCache().isEmpty());
    // The count is compared with this starting value, since releases may have happened before the
    // test got here.
    const int releases = sim.processScheduling.freedMemoryReleases;
    advance(2.0);
    ASSERT_TRUE(controller().isVisible());
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, releases) << "kept while shown";
    EXPECT_FALSE(controller().captures().imageCache().isEmpty());

    // Cache and shown pictures are emptied at once, but the memory is handed back only after the
    // delay: nothing 0.1 seconds before it ends, and one release 0.1 seconds after.
    controller().dismissSwitcher();
    EXPECT_TRUE(controller().captures().imageCache().isEmpty());
    EXPECT_TRUE(state().thumbnailImages().isEmpty());
    advance(PivoSwitcherController::picturesReleaseDelay - 0.1);
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, releases);
    advance(0.2);
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, releases + 1);
    advance(5.0);
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, releases + 1) << "once";

    showIn(u"No Preview"_s);
    advance(5.0);
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, releases + 1) << "kept while shown";
    controller().dismissSwitcher();
    advance(5.0);
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, releases + 2) << "no pictures, the rows";
}

// The preview starts only once the selection has rested for 0.3 seconds, and a result reaches the
// view only if the selection has not moved on since the request. A result that comes too late is
// still worth caching, as returning to that window then needs no capture.
TEST_F(Captures, TheSelectedPreviewWaitsForTheSelectionToRestAndKeepsItsGeneration)
{
    showIn(u"Thumbnails"_s);
    const RunningAppItem one = item(u"Editor One"_s);
    const RunningAppItem two = item(u"Shell One"_s);
    controller().selectWindow(one.id);
    // 0.29 and then 0.01 seconds test both sides of the 0.3 second limit.
    sim.clock.advance(platform::seconds(0.29));
    runDue();
    EXPECT_TRUE(capture().requests.isEmpty()) << "stepping quickly captures nothing";
    sim.clock.advance(platform::seconds(0.01));
    runDue();
    ASSERT_EQ(capture().requests, QStringList { u"content"_s });
    capture().finishNext(); // the content: the preview is scheduled again
    // The content's arrival starts a new rest period, so a second 0.3 seconds has to pass before
    // the window itself is captured.
    sim.clock.advance(platform::seconds(0.3));
    runDue();
    ASSERT_EQ(windowRequests(), 1);
    EXPECT_TRUE(capture().requests.last().endsWith(u" 256x160"_s)) << capture().requests.last().toStdString();
    // A new selection before it finishes: the old picture lands only in the cache.
    controller().selectWindow(two.id);
    capture().finishAll();
    EXPECT_TRUE(state().thumbnailImage().isNull());
    EXPECT_TRUE(controller().captures().imageCache().contains(one.id));
    sim.clock.advance(platform::seconds(0.3));
    runDue();
    capture().finishAll();
    EXPECT_FALSE(state().thumbnailImage().isNull());
    // Back to the first: its cached picture at once after the rest, without a capture.
    const int before = windowRequests();
    controller().selectWindow(one.id);
    sim.clock.advance(platform::seconds(0.3));
    runDue();
    EXPECT_EQ(windowRequests(), before);
    EXPECT_FALSE(state().thumbnailImage().isNull());
    // Show Desktop clears the picture and asks for none.
    controller().selectShowDesktop();
    sim.clock.advance(platform::seconds(0.3));
    runDue();
    EXPECT_TRUE(state().thumbnailImage().isNull());
    // No request is left in the queue, so the cleared picture cannot be filled in later.
    EXPECT_EQ(capture().waiting(), 0);
}

} // namespace

namespace {

class PermissionReset : public test::SwitcherFixture {
protected:
    // The switcher's own view over the actions its controller hands it, as the panel builds it.
    std::unique_ptr<PivoSwitcherView> makeView()
    {
        // The view takes references to the fixture's model, state and controller, so the switcher
        // is shown first and the view built over it.
        return std::make_unique<PivoSwitcherView>(PivoSwitcherView::Inputs {
            model(), state(), colorPicker, controller(), {}, {}, {}, true, &platform().scheduler });
    }
    appearance::TabSystemColorPicker colorPicker;
    // Finds the entry by its visible text, and gives null when the view has no controls or the
    // menu has no such entry; the tests assert on that before using it.
    static QAction* resetEntry(PivoSwitcherView& view)
    {
        auto* controls = view.findChild<PivoViewControls*>();
        if (!controls)
            return nullptr;
        for (QAction* action : controls->menu()->actions())
            if (action->text() == u"Reset Permission Access"_s)
                return action;
        return nullptr;
    }
};

// The permission window as the onboarding side drives it, counting what it is asked.
class CountedPermissionWindow final : public tracking::PermissionController {
public:
    // The answer is set by the test through `window`, which lets one object play both the closed
    // and the open permission window.
    bool hasWindow() const override { return window; }
    bool isResetting() const override { return false; }
    void bringWindowToFront() override { ++fronts; }
    void present() override { ++presented; }
    void confirmReset() override { ++resetsConfirmed; }

    bool window = false;
    int fronts = 0;
    int presented = 0;
    int resetsConfirmed = 0;
};

class PermissionResetWithWindow : public PermissionReset {
protected:
    // googletest constructs the fixture before it calls SetUp, so the option is in place by the
    // time setup runs.
    PermissionResetWithWindow() { trackingOptions.permissionController = &window; }
    CountedPermissionWindow window;
};

// The reset of the new onboarding runs in the permission window: with none built the entry is
// disabled; the older flow of the legacy flag needs none.
TEST_F(PermissionReset, TheHeadersResetIsDisabledWhileThePermissionWindowItNeedsIsNotThere)
{
    model().set(setting::dezeUseNewPermissionOnboarding, true);
    showHeld();
    auto view = makeView();
    QAction* reset = resetEntry(*view);
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->isEnabled());

    // Only the flag changes while the same view stays up, so the entry is looked up again to read
    // its state under the new setting.
    tracking_->permissions().setLegacyPermissionReset(true);
    reset = resetEntry(*view);
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->isEnabled());
}

TEST_F(PermissionResetWithWindow, TheHeadersResetReachesThePermissionWindowHandedIn)
{
    model().set(setting::dezeUseNewPermissionOnboarding, true);
    model().set(state::permissionStartupReady, true);
    showHeld();
    auto view = makeView();
    QAction* reset = resetEntry(*view);
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(reset->isEnabled());
    // The click closes the switcher at once, but the reset itself is deferred. Nothing is
    // presented until runDue lets the dismissal complete.
    reset->trigger();
    EXPECT_FALSE(controller().isVisible());
    EXPECT_EQ(window.presented, 0) << "not before the dismissal is complete";
    runDue();
    EXPECT_EQ(window.presented, 1);
    // The window is not only presented but told to begin with the reset.
    EXPECT_TRUE(window.resetOnPresentation);
    EXPECT_EQ(requests.settingsClosed, 1) << "Settings goes out of the way first";

    // An open window asks its own reset question.
    window.window = true;
    // The switcher closed during the first reset, so it is shown again before the entry is used.
    // This time the existing window is brought to the front and asked to confirm, instead of being
    // presented.
    showHeld();
    resetEntry(*view)->trigger();
    runDue();
    EXPECT_EQ(window.fronts, 1);
    EXPECT_EQ(window.resetsConfirmed, 1);
    EXPECT_TRUE(alerts.shown.empty()) << "never the older flow's question";
}

// Calls the controller directly, without a view. The legacy flag wins over the new onboarding
// setting, so the question appears as an alert, again only after the dismissal has completed.
TEST_F(PermissionReset, TheHeadersResetClosesTheSwitcherFirstAndTakesTheOlderFlowWithTheLegacyFlag)
{
    model().set(setting::dezeUseNewPermissionOnboarding, true);
    tracking_->permissions().setLegacyPermissionReset(true);
    showHeld();
    controller().resetPermissionAccess();
    EXPECT_FALSE(controller().isVisible());
    EXPECT_TRUE(alerts.shown.empty()) << "not before the dismissal is complete";
    runDue();
    // Fatal, because the next line reads the first alert and needs one to be there.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown.front().alert.messageText, u"Reset Deze Permissions?"_s);
}

} // namespace
