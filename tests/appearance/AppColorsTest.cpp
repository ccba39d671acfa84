/*
 * Checks how a task's colour is chosen and how colour changes are stored, restored and swapped by
 * presets. The fixture wires an AppColors to a simulated model, a CustomIcons and a recording
 * host, so one call can be judged by three traces: what the model now holds, what reached the
 * defaults store or the icon record file, and which host callbacks ran. Tests put state in the
 * model first, call AppColors, then compare. Live colours pass through the host, which writes them
 * back into the same model, so later reads see them.
 */
#include "appearance/AppColors.h"
#include "appearance/AppColorsHost.h"
#include "appearance/CustomIcons.h"
#include "appearance/TaskbarHighlights.h"
#include "platform/Paths.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

// Plays the taskbar side for AppColors. Most callbacks only count or return a preset answer, but
// live tab colours are carried through to the model, because the colour code under test reads them
// back from there.
class RecordingHost final : public AppColorsHost {
public:
    // Not owned, and dereferenced without a check in setLiveTabColor, so SetUp fills it in before
    // AppColors is built.
    AppModel* model = nullptr;
    int reapplied = 0;
    int reloaded = 0;
    bool nonDesktop = false;
    QMap<QString, QString> workspaceApps; // workspace id → bundle
    QStringList liveCalls;

    void reapplyTaskbarState() override { ++reapplied; }
    void setLiveTabColor(const std::optional<QString>& color, const QString& taskID) override
    {
        // The id is noted for setting and clearing alike, in call order, so a test can compare the
        // whole sequence.
        liveCalls.append(taskID);
        model->modify(state::liveTabColors, [&](StringMap& m) {
            // Clearing removes the key instead of storing an empty name, which keeps "no live
            // colour" and "a colour" apart for readers of the table.
            if (color)
                m[taskID] = *color;
            else
                m.remove(taskID);
        });
    }
    std::optional<QString> workspaceApplicationBundleIdentifier(const ManagedWorkspaceTask& w) override
    {
        // The contains check is what makes an unlisted workspace answer "no application" rather
        // than an empty bundle identifier.
        return workspaceApps.contains(w.id) ? std::optional(workspaceApps.value(w.id)) : std::nullopt;
    }
    bool isCurrentWorkspaceNonDesktop() override { return nonDesktop; }
    void reloadApplicationIcons() override { ++reloaded; }
    QList<RunningAppGroup> automaticGroups() override { return groups; }
    void refreshLiveTabColors() override { ++liveRefreshes; }
    // Empty in these tests, so ids such as "auto:5" can't come from here; they follow from the
    // process ids of the running tasks.
    QList<RunningAppGroup> groups;
    int liveRefreshes = 0;
};

class AppColorsTest : public test::SimModelFixture {
protected:
    // Members are destroyed in reverse order, so colors goes first, then the icons and the host it
    // was built from. Keep it declared after them.
    test::ScriptedAlerts alerts;
    RecordingHost host;
    std::unique_ptr<CustomIcons> icons;
    std::unique_ptr<AppColors> colors;

    void SetUp() override
    {
        host.model = &model();
        icons = std::make_unique<CustomIcons>(
            CustomIcons::Services { model(), alerts, platform().paths.applicationSupport(), {} });
        // Needs both earlier steps: *icons must already exist, and the host must already know its
        // model.
        colors = std::make_unique<AppColors>(model(), *icons, host);
    }
    // Builds a running window whose title is derived from its id, so id "a" shows up as "a title"
    // where a test checks the title.
    static RunningAppItem task(const QString& id, qint32 pid, const QString& app, const QString& bundle)
    {
        RunningAppItem t;
        t.id = id;
        t.processIdentifier = pid;
        t.appName = app;
        t.name = id + u" title"_s;
        t.bundleIdentifier = bundle;
        return t;
    }
    // What the application colour table's own key holds.
    StringMap storedAppColors()
    {
        // Reads the defaults store and not the model, so a match proves the write got that far. A
        // missing key and an empty table both come back empty.
        StringMap table;
        const auto stored = defaults().value(u"defaultAppColors"_s);
        const auto map = stored ? stored->toMap() : QVariantMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            table.insert(it.key(), it.value().toString());
        return table;
    }
};

// Sets a colour in each layer at once and then varies id, application key and desktop state, so
// each row shows which layer wins over the others that could also answer.
TEST_F(AppColorsTest, TheFirstMatchingLayerGivesTheTaskItsColour)
{
    model().set(setting::defaultAppColors,
        StringMap { { u"deze.theme.allWindowsIcon"_s, u"Red"_s }, { u"org.app"_s, u"Blue"_s } });
    model().set(
        state::liveTabColors, StringMap { { u"deze-all-windows"_s, u"Green"_s }, { u"w1"_s, u"Orange"_s } });
    model().set(setting::workspaceDefaultColors, StringMap { { u"workspace:ws"_s, u"Gray"_s } });
    // The desktop's id "d1" is also the key of the temporary table below. That link is how "w2"
    // finds Purple while the current space is not a desktop; with a desktop in front the table is
    // passed over and the application's Blue answers.
    ManagedWorkspaceTask desktop;
    desktop.id = u"d1"_s;
    desktop.isDesktopSpace = true;
    model().set(state::managedWorkspaceTasks, QList<ManagedWorkspaceTask> { desktop });
    model().set(state::workspaceTemporaryColorTables,
        ColorTables { { u"d1"_s, StringMap { { u"w2"_s, u"Purple"_s } } } });

    // One row per question: the task id, the application key if it has one, whether the current
    // space is a non-desktop one, and the colour expected. For "workspace:ws" the key decides:
    // without one the workspace's Gray is used, with "org.app" the application's Blue comes first.
    const struct {
        const char* id;
        std::optional<QString> key;
        bool nonDesktop;
        std::optional<QString> expected;
    } cases[] = {
        { "deze-all-windows", std::nullopt, false, u"Red"_s }, // its theme colour beats its live one
        { "w1", u"org.app"_s, false, u"Orange"_s }, // a live colour beats the application's
        { "w2", u"org.app"_s, true, u"Purple"_s }, // the desktop's saved table over a full screen
        { "w2", u"org.app"_s, false, u"Blue"_s },
        { "workspace:ws", std::nullopt, false, u"Gray"_s },
        { "workspace:ws", u"org.app"_s, false, u"Blue"_s },
        { "w3", std::nullopt, false, std::nullopt },
    };
    // The desktop flag is printed with the id because the two "w2" rows differ in nothing else.
    for (const auto& c : cases)
        EXPECT_EQ(effectiveTaskColorName(model(), QString::fromLatin1(c.id), c.key, c.nonDesktop), c.expected)
            << c.id << " " << c.nonDesktop;
    // The member function follows the same order: the live table says Green for this id, yet the
    // theme colour Red is returned.
    EXPECT_EQ(colors->liveTabColor(u"deze-all-windows"_s), u"Red"_s);
}

// Follows one default colour into the places it must reach: the stored table, the matching icon
// record in memory and on file, and the set of hand-coloured tabs.
TEST_F(AppColorsTest, DefaultColoursAreStoredAtOnceAndReleaseTheGivenTabs)
{
    model().set(state::runningApps, TaskList { task(u"s1"_s, 7, u"Safari"_s, u"com.apple.Safari"_s) });
    // Both tabs are marked as coloured by hand, but only "s1" is handed to the call below, so "s2"
    // has to keep its mark.
    model().set(state::manualLiveColorIDs, StringSet { u"s1"_s, u"s2"_s });
    // Only the first record carries the Safari bundle identifier. The second has none, so the
    // colour must not spill over to it.
    icons->replaceRecordsAndWriteSilently(
        { { u"Safari"_s, { u"Safari"_s, u"s.png"_s, {}, u"com.apple.Safari"_s } },
            { u"Other"_s, { u"Other"_s, u"o.png"_s, {}, {} } } });

    colors->setDefaultAppColor(u"Custom:#112233"_s, u"com.apple.Safari"_s, { u"s1"_s });
    EXPECT_EQ(storedAppColors().value(u"com.apple.Safari"_s), u"Custom:#112233"_s);
    EXPECT_EQ(model().manualLiveColorIDs(), StringSet { u"s2"_s });
    EXPECT_EQ(icons->customAppIcons().value(u"Safari"_s).colorHex, u"Custom:#112233"_s);
    EXPECT_FALSE(icons->customAppIcons().value(u"Other"_s).colorHex);
    // Reads the record file back, since a colour kept only in memory would be gone when the
    // records are next loaded.
    EXPECT_EQ(icons->file().read()->applications.value(u"Safari"_s).colorHex, u"Custom:#112233"_s);
    // One change to several stores asks for a single reapply of the taskbar.
    EXPECT_EQ(host.reapplied, 1);

    colors->setDefaultAppColor(std::nullopt, u"com.apple.finder"_s, {});
    EXPECT_FALSE(storedAppColors().contains(u"com.apple.finder"_s));
    // Restoring differs from clearing: an application with a built-in colour gets that colour
    // back, even though its entry was just removed.
    colors->restoreDefaultAppColor(u"com.apple.finder"_s, {});
    EXPECT_EQ(storedAppColors().value(u"com.apple.finder"_s), u"Custom:#0D1F36"_s);
    colors->restoreDefaultAppColor(u"com.apple.Safari"_s, {});
    EXPECT_EQ(storedAppColors().value(u"com.apple.Safari"_s), u"Custom:#183965"_s);
    // This application has no built-in colour, so restoring takes its entry out of the table
    // altogether.
    colors->setDefaultAppColor(u"Red"_s, u"org.other"_s, {});
    colors->restoreDefaultAppColor(u"org.other"_s, {});
    EXPECT_FALSE(storedAppColors().contains(u"org.other"_s));
}

// Covers where a workspace's colour is kept, then how a colour given to an application spreads
// over its windows.
TEST_F(AppColorsTest, WorkspaceAndApplicationWideColours)
{
    ManagedWorkspaceTask named;
    named.id = u"n"_s;
    ManagedWorkspaceTask bare;
    bare.id = u"b"_s;
    // Only "n" is known to belong to an application. Its Green therefore lands in the application
    // table under "org.app", while "b" has nothing but its own "workspace:b" entry.
    host.workspaceApps.insert(u"n"_s, u"org.app"_s);
    colors->setWorkspaceTaskDefaultColor(u"Green"_s, named);
    colors->setWorkspaceTaskDefaultColor(u"Yellow"_s, bare);
    EXPECT_EQ(model().defaultAppColors().value(u"org.app"_s), u"Green"_s);
    EXPECT_EQ(model().workspaceDefaultColors(), (StringMap { { u"workspace:b"_s, u"Yellow"_s } }));
    EXPECT_EQ(colors->workspaceTaskColorName(named), u"Green"_s);
    EXPECT_EQ(colors->defaultColorNameForAppName(named), u"Green"_s);
    EXPECT_EQ(colors->workspaceTaskColorName(bare), u"Yellow"_s);
    // The application lookup has no answer for a workspace without one, although
    // workspaceTaskColorName just found Yellow in the workspace's own entry.
    EXPECT_FALSE(colors->defaultColorNameForAppName(bare));

    // Windows "a" and "b" share process 5, so the call below gives each its colour and then
    // "auto:5" once for the process. Window "c" belongs to another bundle and is left alone.
    model().set(state::runningApps,
        TaskList { task(u"a"_s, 5, u"App"_s, u"org.app"_s), task(u"b"_s, 5, u"App"_s, u"org.app"_s),
            task(u"c"_s, 6, u"Other"_s, u"org.other"_s) });
    colors->setLiveTabColorForApplication(u"Red"_s, u"org.app"_s);
    EXPECT_EQ(host.liveCalls, (QStringList { u"a"_s, u"b"_s, u"auto:5"_s }));
    // An entry needs both a hand-made mark and a live colour. "a" has both, "b" has Red but no
    // mark, and "c" has a mark but no colour, which leaves one entry.
    model().set(state::manualLiveColorIDs, StringSet { u"a"_s, u"c"_s });
    const auto entries = colors->manualWindowColorEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0], (ManualWindowColorEntry { u"a"_s, u"a title"_s, u"App"_s, u"Red"_s }));
}

// Starts each setting away from its default, so a value that restoreDefaultColors forgot would
// still show its old state below.
TEST_F(AppColorsTest, RestoringDefaultColoursLeavesOnlyTheBuiltInPair)
{
    model().set(setting::defaultAppColors, StringMap { { u"org.app"_s, u"Red"_s } });
    model().set(state::liveTabColors, StringMap { { u"a"_s, u"Red"_s } });
    model().set(state::manualLiveColorIDs, StringSet { u"a"_s });
    model().set(setting::workspaceDefaultColors, StringMap { { u"workspace:x"_s, u"Red"_s } });
    model().set(state::pendingWorkspaceColorRestoreID, u"x"_s);
    model().set(setting::swapHighlightAndAppColorLayers, false);
    model().set(setting::applicationColorsUseGlass, true);
    setHighlightColor(model(), u"#123456"_s, DezeTaskbarHighlight::active);
    colors->restoreDefaultColors();
    // The whole table is compared, which checks the two built-in colours and the removal of
    // "org.app" together.
    EXPECT_EQ(storedAppColors(),
        (StringMap { { u"com.apple.finder"_s, u"Custom:#0D1F36"_s },
            { u"com.apple.Safari"_s, u"Custom:#183965"_s } }));
    EXPECT_EQ(defaults().boolValue(u"didSeedDefaultAppColors"_s), true);
    EXPECT_TRUE(model().liveTabColors().isEmpty());
    EXPECT_TRUE(model().manualLiveColorIDs().isEmpty());
    EXPECT_TRUE(model().workspaceDefaultColors().isEmpty());
    EXPECT_FALSE(model().pendingWorkspaceColorRestoreID());
    // The two flags rest at opposite values: swapping the layers is on by default, glass is off.
    EXPECT_TRUE(model().swapHighlightAndAppColorLayers());
    EXPECT_FALSE(model().applicationColorsUseGlass());
    EXPECT_EQ(model().activeHighlightColor(), u"Default"_s);
    EXPECT_EQ(model().activeHighlightOpacity(), 0.13);
}

// With false as its first argument, applyPresetWithIconChoice lets the action change what it likes
// and then puts the earlier colours, opacities and start icon choices back.
TEST_F(AppColorsTest, APresetWithoutItsResetFlagPutsEveryColourBack)
{
    model().set(setting::defaultAppColors, StringMap { { u"org.app"_s, u"Red"_s } });
    model().set(state::liveTabColors, StringMap { { u"a"_s, u"Blue"_s } });
    model().set(state::manualLiveColorIDs, StringSet { u"a"_s });
    model().set(setting::workspaceDefaultColors, StringMap { { u"workspace:x"_s, u"Red"_s } });
    model().set(
        state::workspaceTemporaryColorTables, ColorTables { { u"x"_s, StringMap { { u"a"_s, u"Red"_s } } } });
    model().set(state::pendingWorkspaceColorRestoreID, u"x"_s);
    model().set(setting::tabColorOpacity, 0.3);
    model().set(setting::taskbarImageTransparency, 0.7);
    setHighlightColor(model(), u"#123456"_s, DezeTaskbarHighlight::active);
    model().set(setting::startIconChoice, u"Custom"_s);
    model().set(setting::customStartIcon, u"★"_s);
    model().set(setting::customStartImagePath, u"/x.png"_s);
    model().set(setting::useDarkIcons, true);
    // Taken before the preset runs, so the highlight and the other values in this record can be
    // compared in one go afterwards.
    const auto appearance = currentColorAppearance(model());

    // The action overwrites the opacity, transparency, icon and glass settings itself and leaves
    // the colour tables to restoreDefaultColors. Values that match again below were put back, not
    // just left alone.
    colors->applyPresetWithIconChoice(false, [&] {
        colors->restoreDefaultColors();
        model().set(setting::tabColorOpacity, 0.9);
        model().set(setting::taskbarImageTransparency, 0.1);
        model().set(setting::startIconChoice, u"App Icon"_s);
        model().set(setting::customStartIcon, u"x"_s);
        model().set(setting::customStartImagePath, QString());
        model().set(setting::useDarkIcons, false);
        model().set(setting::applicationColorsUseGlass, true);
    });
    EXPECT_EQ(model().defaultAppColors(), (StringMap { { u"org.app"_s, u"Red"_s } }));
    // Model and store are checked apart, because restoreDefaultColors has by then written the
    // built-in pair to the store.
    EXPECT_EQ(storedAppColors(), (StringMap { { u"org.app"_s, u"Red"_s } }));
    EXPECT_EQ(model().liveTabColors(), (StringMap { { u"a"_s, u"Blue"_s } }));
    EXPECT_EQ(model().manualLiveColorIDs(), StringSet { u"a"_s });
    EXPECT_EQ(model().workspaceDefaultColors(), (StringMap { { u"workspace:x"_s, u"Red"_s } }));
    EXPECT_EQ(model().workspaceTemporaryColorTables().size(), 1);
    EXPECT_EQ(model().pendingWorkspaceColorRestoreID(), u"x"_s);
    EXPECT_EQ(model().tabColorOpacity(), 0.3);
    EXPECT_EQ(model().taskbarImageTransparency(), 0.7);
    EXPECT_EQ(currentColorAppearance(model()), appearance);
    EXPECT_EQ(model().startIconChoice(), u"Custom"_s);
    EXPECT_EQ(model().customStartIcon(), u"★"_s);
    EXPECT_EQ(model().customStartImagePath(), u"/x.png"_s);
    EXPECT_TRUE(model().useDarkIcons());
    EXPECT_EQ(host.reloaded, 1);

    // With true nothing is put back: the opacity ends at 0.5 and the live colours are gone,
    // although the action is an empty function.
    colors->applyPresetWithIconChoice(true, {});
    EXPECT_EQ(model().tabColorOpacity(), 0.5);
    EXPECT_TRUE(model().liveTabColors().isEmpty());
}

// Applies two presets one after the other, so the second also shows that it overwrites what the
// first one set.
TEST_F(AppColorsTest, TheBluePresetsClearColoursAndSetTheirHighlights)
{
    // This record has a colour of its own and no bundle identifier, so clearing the application
    // table alone would leave its Red in the file.
    icons->replaceRecordsAndWriteSilently({ { u"A"_s, { u"A"_s, u"a.png"_s, u"Red"_s, {} } } });
    model().set(setting::defaultAppColors, StringMap { { u"org.app"_s, u"Red"_s } });
    colors->applyPresetHighlightAppearance(2);
    // The table ends empty; unlike restoreDefaultColors, this preset doesn't bring the built-in
    // pair back.
    EXPECT_TRUE(model().defaultAppColors().isEmpty());
    EXPECT_FALSE(icons->file().read()->applications.value(u"A"_s).colorHex);
    EXPECT_EQ(model().inactiveHighlightColor(), u"Custom:#000000"_s);
    EXPECT_EQ(model().activeHighlightColor(), u"Custom:#FFFFFF"_s);
    EXPECT_EQ(model().activeHighlightOpacity(), 0.5);
    EXPECT_EQ(model().menuImageTransparency(), 0.25);
    EXPECT_FALSE(model().applicationColorsGlassTinted());
    EXPECT_FALSE(model().invertTaskbarButtonHighlight());
    // Each value checked next differs from what preset 2 left: the inversion was false, the menu
    // transparency 0.25 and the active opacity 0.5. A preset that skipped one of them would fail
    // here.
    colors->applyPresetHighlightAppearance(0);
    EXPECT_TRUE(model().invertTaskbarButtonHighlight());
    EXPECT_EQ(model().menuImageTransparency(), 0.0);
    EXPECT_EQ(model().activeHighlightOpacity(), 0.22);
}

} // namespace
} // namespace deze::appearance
