/*
 * Checks the state behind the settings window's tabs, both directly and through the controller
 * that drives it. The fixture pairs a simulated model with a controller, and the tests watch the
 * state's getters, the model's packager flag and the counted window requests. The last tests leave
 * the controller aside and look at what a model reads from storage and how a new settings tab
 * starts. Order matters inside the tests: the flag depends on registration, and focus numbers run
 * on from one request to the next.
 */
#include "model/AppModel.h"
#include "model/LauncherRecords.h"
#include "settings/LaunchListWindowController.h"
#include "settings/SettingsTabState.h"
#include "support/CountedRequests.h"
#include "support/SimModelFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// Member order matters: the controller is built from the request counter, and state is a reference
// into the controller, so each has to come after what it uses.
class LaunchList : public test::SimModelFixture {
protected:
    test::CountedRequests requests;
    LaunchListWindowController controller { model(), requests };
    LaunchListState& state = controller.state();
};

TEST_F(LaunchList, EachTabSaysWhereAddedItemsGo)
{
    for (const auto tab : allLaunchListTabs) {
        state.selectTab(tab);
        // Favorites gives quicklyLaunch false and favorites true, the quicklyLaunch tab gives the
        // reverse, and a tab such as help gives both true.
        const LaunchAddTargets expected { .quicklyLaunch = tab != LaunchListTab::favorites,
            .favorites = tab != LaunchListTab::quicklyLaunch };
        EXPECT_EQ(state.targets(), expected) << launchListTabTitle(tab).toStdString();
        EXPECT_EQ(state.tab(), tab);
    }
}

TEST_F(LaunchList, ThePackagerFlagIsWrittenOnlyOnceTheModelIsRegisteredAndOnlyOnAChange)
{
    state.selectTab(LaunchListTab::packager);
    EXPECT_FALSE(model().settingsShowsPackager());

    state.modelRegistered();
    int writes = 0;
    // Both watchers are attached after registration, so nothing that call does itself is counted.
    model().onChange(state::settingsShowsPackager, &model(), [&] { ++writes; });
    int changes = 0;
    QObject::connect(&state, &LaunchListState::changed, [&] { ++changes; });
    // The tab was already packager, yet this selection must still write the flag, because the
    // earlier one came before registration. That is write 1; the repeat finds the flag true and
    // writes nothing; help turns it back to false as write 2.
    state.selectTab(LaunchListTab::packager);
    state.selectTab(LaunchListTab::packager);
    EXPECT_TRUE(model().settingsShowsPackager());
    state.selectTab(LaunchListTab::help);
    EXPECT_FALSE(model().settingsShowsPackager());
    EXPECT_EQ(writes, 2);
    // The state itself announces every selection, a repeated one too.
    EXPECT_EQ(changes, 3);
}

TEST_F(LaunchList, ATabIsNamedByItsExactTitleOnly)
{
    EXPECT_EQ(launchListTabFromTitle(u"Icons & Colors"), LaunchListTab::appIcons);
    EXPECT_EQ(launchListTabFromTitle(u".QPAK Packager"), LaunchListTab::packager);
    // Lower case, a shortened title, a trailing space and a null string all give no tab, so the
    // lookup neither trims nor folds case.
    for (const QString& text : { u"icons & colors"_s, u"Icons"_s, u"Icons & Colors "_s, QString() })
        EXPECT_EQ(launchListTabFromTitle(text), std::nullopt) << text.toStdString();
}

TEST_F(LaunchList, IconFocusRequestsGrowAndOpenTheWindow)
{
    QTemporaryDir dir;
    const QString entry = dir.filePath(u"Mouse-Pad.desktop"_s);
    // The temporary QFile closes at the end of the statement and leaves an empty file, so the ids
    // expected below can come from the path but not from content.
    QFile(entry).open(QIODevice::WriteOnly);
    const QString plain = dir.filePath(u"notes.txt"_s);
    QFile(plain).open(QIODevice::WriteOnly);

    const QuicklyLaunchItem bundle {
        .id = u"custom-1"_s, .kind = QuicklyLaunchItem::Kind::custom, .path = entry
    };
    const QuicklyLaunchItem file {
        .id = u"custom-2"_s, .kind = QuicklyLaunchItem::Kind::custom, .path = plain
    };
    const QuicklyLaunchItem builtIn { .id = u"safari"_s, .kind = QuicklyLaunchItem::Kind::safari };

    controller.editQuicklyLaunchItemIcon(bundle);
    // A desktop entry is keyed by its file name without the suffix and in lower case:
    // Mouse-Pad.desktop becomes mouse-pad. The text file further down keeps its full path instead.
    EXPECT_EQ(state.appIconsFocusID(), u"ql-local:bundle:mouse-pad"_s);
    const int first = state.appIconsFocusRequestID();
    controller.editQuicklyLaunchItemIcon(bundle);
    EXPECT_EQ(state.appIconsFocusID(), u"ql-local:bundle:mouse-pad"_s);
    EXPECT_GT(state.appIconsFocusRequestID(), first);
    EXPECT_EQ(state.tab(), LaunchListTab::appIcons);
    EXPECT_EQ(requests.settingsWindowShown, 2);

    controller.editQuicklyLaunchItemIcon(file);
    EXPECT_EQ(state.appIconsFocusID(), u"ql-local:path:"_s + plain);
    controller.editQuicklyLaunchItemIcon(builtIn);
    EXPECT_EQ(state.appIconsFocusID(), u"ql-local:safari"_s);

    // Selecting a tab drops the request number back to 0 and leaves the help request alone.
    state.requestHelp(u"Workspaces"_s);
    state.selectTab(LaunchListTab::help);
    EXPECT_EQ(state.appIconsFocusRequestID(), 0);
    EXPECT_EQ(state.helpSection(), u"Workspaces"_s);
    EXPECT_EQ(state.helpRequestID(), 1);
}

TEST_F(LaunchList, OpeningTheIconsPageWithoutARowDropsAPendingFocus)
{
    controller.requestAppIconsFocus(u"theme:dezeIcon"_s);
    controller.requestAppIconsFocus(u"theme:dezeIcon"_s);
    // The same row asked twice still gives a new number, so the page runs its focus again.
    EXPECT_EQ(state.appIconsFocusRequestID(), 2);
    state.selectTab(LaunchListTab::help);
    int announced = 0;
    const auto watching = QObject::connect(&state, &LaunchListState::changed, [&] {
        // The checks sit inside the handler because they must hold at the moment of the signal;
        // checked afterwards, a tab announced before its focus was cleared would go unnoticed.
        ++announced;
        // One announcement, the tab and the cleared request together.
        EXPECT_EQ(state.tab(), LaunchListTab::appIcons);
        EXPECT_FALSE(state.appIconsFocusID());
        EXPECT_EQ(state.appIconsFocusRequestID(), 0);
    });
    state.showAppIcons();
    // The handler insists on an empty focus, so it has to go before the next request sets one.
    QObject::disconnect(watching);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(state.tab(), LaunchListTab::appIcons);
    EXPECT_FALSE(state.appIconsFocusID());
    // The counter keeps growing past a plain opening.
    controller.requestAppIconsFocus(u"theme:dezeIcon"_s);
    EXPECT_EQ(state.appIconsFocusRequestID(), 3);
}

TEST_F(LaunchList, TheSettingsTabStartsFromTheStoredOptionsAndCollapsed)
{
    EXPECT_EQ(model().topContextMenuManualMode(), u"Use Buffer"_s);
    EXPECT_EQ(model().topContextMenuDetectionMode(), u"Auto Detect"_s);
    EXPECT_EQ(model().macOSContextMenuBackgroundMode(), u"Show"_s);
    // No system-wide menu bar settings here.
    EXPECT_EQ(model().macOSTopContextMenuMode(), u"Never"_s);

    SettingsTabState off(platform().loginItems);
    EXPECT_FALSE(off.launchAtLoginEnabled);
    // The login item is read when the tab state is built, so the registration has to fall between
    // the two objects.
    ASSERT_TRUE(platform().loginItems.registerProgram());
    SettingsTabState on(platform().loginItems);
    EXPECT_TRUE(on.launchAtLoginEnabled);
    EXPECT_FALSE(on.qpakIsRegistered);
    EXPECT_FALSE(on.taskbarOptionsExpanded || on.developerOptionsExpanded || on.settingsColorsExpanded);
    EXPECT_EQ(on.appFilterMode, u"grouping"_s);
}

TEST_F(LaunchList, AStoredTabLocationIsShownAsStored)
{
    (void)defaults().setValue(u"taskbarTabLocation"_s, u"Sideways"_s);
    // A second model is built after the write, so the value has to come from storage and not from
    // the fixture's model.
    const AppModel read(platform());
    EXPECT_EQ(read.taskbarTabLocation(), u"Sideways"_s);
}

} // namespace
} // namespace deze::settings
