/*
 * Follows a chosen search entry to the place it opens. Activating an entry closes the sheet at
 * once and leaves the navigation to the next turn of the event loop, so the tests must process
 * events before they look at the result. Targets then part three ways: to the help, to a tab of
 * the launch list window, or to a row of the settings tab, whose cards are expanded and which gets
 * a new request number. Counted requests stand in for the windows, and the last test destroys the
 * opening while a navigation is still waiting.
 */
#include "settings/SettingsSearchOpening.h"
#include "settings/LaunchListWindowController.h"
#include "settings/SettingsTabState.h"
#include "support/CountedRequests.h"
#include "support/SimModelFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// The expansion flags, in one comparable value.
struct Expanded {
    // The order of these flags matters twice: expandedOf fills them by position, and the
    // designated initializers in the cases must follow the order of declaration.
    bool taskbarOptions = false, behaviorAnimation = false, appearance = false, notifications = false,
         quicklyLaunch = false, developerOptions = false, piVo = false, builtInQuicklyLaunch = false,
         expertSettings = false, speedOverrides = false, settingsColors = false;
    friend bool operator==(const Expanded&, const Expanded&) = default;
};

// All the values are bool, so two swapped flags would still compile and only make the comparisons
// misleading. A new flag has to be added at the same place here and in the struct.
Expanded expandedOf(const SettingsTabState& s)
{
    return { s.taskbarOptionsExpanded, s.behaviorAnimationExpanded, s.appearanceExpanded,
        s.notificationsExpanded, s.quicklyLaunchExpanded, s.developerOptionsExpanded, s.piVoExpanded,
        s.builtInQuicklyLaunchExpanded, s.expertSettingsExpanded, s.speedOverridesExpanded,
        s.settingsColorsExpanded };
}

class Roads : public test::SimModelFixture {
protected:
    // The opening is built from the three members above it, so it has to be declared last; it is
    // then also destroyed first.
    test::CountedRequests requests;
    LaunchListWindowController launchList { model(), requests };
    SettingsTabState tab { platform().loginItems };
    SettingsSearchOpening opening { tab, launchList, requests };

    // Opens the entry from a shown sheet and lets the next turn run.
    void open(const QString& target)
    {
        // Shown first, so that the check for a closed sheet tests a change and not merely the
        // starting state.
        opening.showSettingsSearch();
        opening.activateSettingsSearchEntry({ target, u"Title"_s, QString() });
        EXPECT_FALSE(tab.showingSettingsSearch);
        QCoreApplication::processEvents();
    }
};

TEST_F(Roads, HelpAndTabTargetsOpenTheirPlaceOnTheNextTurn)
{
    // Done step by step instead of through open(), which would run the next turn before the
    // waiting state could be checked.
    opening.showSettingsSearch();
    opening.activateSettingsSearchEntry({ u"search.helpSection:Media Area"_s, u"Media Area"_s, QString() });
    // The sheet is closed at once; the road waits for the next turn.
    EXPECT_FALSE(tab.showingSettingsSearch);
    EXPECT_TRUE(requests.helpAnchors.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(requests.helpAnchors, QStringList { u"Media Area"_s });

    open(u"search.tab.Help & About"_s);
    EXPECT_EQ(requests.helpAnchors.last(), u"<none>"_s);
    EXPECT_EQ(requests.settingsWindowShown, 0);

    open(u"search.tab.Favorites"_s);
    EXPECT_EQ(launchList.state().tab(), LaunchListTab::favorites);
    EXPECT_EQ(requests.settingsWindowShown, 1);
    open(u"search.tab..QPAK Packager"_s);
    EXPECT_EQ(launchList.state().tab(), LaunchListTab::packager);

    // Both Quickly Launch entries and the AppleScript wait go to the Quickly Launch tab, opening
    // no card.
    for (const auto& target : { u"search.quickLaunch"_s, u"search.tab.Quickly Launch"_s }) {
        // Back to another tab before each round, or the second target would pass on the tab left
        // by the first.
        launchList.state().selectTab(LaunchListTab::all);
        open(target);
        EXPECT_EQ(launchList.state().tab(), LaunchListTab::quicklyLaunch) << target.toStdString();
    }
    // Favorites, the packager and the two Quickly Launch targets make four; the help targets add
    // nothing.
    EXPECT_EQ(requests.settingsWindowShown, 4);
    EXPECT_EQ(expandedOf(tab), Expanded {});
    EXPECT_EQ(tab.settingsSearchNavigationRequestID, 0);
    EXPECT_EQ(requests.helpAnchors.size(), 2);
}

TEST_F(Roads, ARowOfTheSettingsTabOpensItsCardsAndRaisesANewRequestEachTime)
{
    // Only the flags named must be open, as the rest default to false. A row may need several
    // cards: the battery row opens the appearance card as well as the developer card and the
    // expert card inside it.
    const std::pair<QString, Expanded> cases[] = {
        { u"search.expertBattery"_s,
            { .appearance = true, .developerOptions = true, .expertSettings = true } },
        { u"search.expertSpeedOverride"_s,
            { .developerOptions = true, .expertSettings = true, .speedOverrides = true } },
        { u"search.workspace"_s, { .developerOptions = true, .expertSettings = true } },
        { u"search.workspaceDisplayMenu"_s, { .developerOptions = true, .expertSettings = true } },
        { u"search.topPresets"_s, { .developerOptions = true, .expertSettings = true } },
        { u"search.maintenanceCache"_s, { .developerOptions = true } },
        { u"search.appearanceSettingsColors"_s, { .appearance = true, .settingsColors = true } },
        { u"search.appearanceBase"_s, { .appearance = true } },
        { u"search.startLock"_s, { .appearance = true } },
        { u"mediaAreaSettingsRow"_s, { .taskbarOptions = true } },
        { u"search.taskbarChecks2"_s, { .taskbarOptions = true } },
        { u"search.centerArrows"_s, { .behaviorAnimation = true } },
        { u"search.piVoTilesPreview"_s, { .piVo = true } },
        { u"search.badgeIndication"_s, { .notifications = true } },
        { u"search.quickLaunchBuiltIn"_s, { .quicklyLaunch = true, .builtInQuicklyLaunch = true } },
        { u"search.applicationLogin"_s, {} },
        // A tab that does not exist is a row no card holds.
        { u"search.tab.No Such Tab"_s, {} },
    };
    int request = 0;
    for (const auto& [target, expanded] : cases) {
        // A fresh state closes the cards opened by the previous case. The request number is
        // carried over, so it runs on from 1 to 17 across the cases. The state is assigned into
        // tab rather than replaced, because the opening was built on that very object.
        SettingsTabState fresh { platform().loginItems };
        fresh.settingsSearchNavigationRequestID = tab.settingsSearchNavigationRequestID;
        tab = fresh;
        open(target);
        EXPECT_EQ(expandedOf(tab), expanded) << target.toStdString();
        EXPECT_EQ(tab.highlightedSettingsSearchTarget, target);
        EXPECT_EQ(tab.settingsSearchNavigationRequestID, ++request);
    }
    EXPECT_EQ(launchList.state().tab(), LaunchListTab::all);
    EXPECT_EQ(requests.settingsWindowShown, 0);

    // Navigation opens, never closes; the same target again is a new request.
    tab.piVoExpanded = true;
    int changes = 0;
    QObject::connect(&opening, &SettingsSearchOpening::changed, [&] { ++changes; });
    // Called directly, this navigates without waiting for a turn of the event loop, and it signals
    // the change once.
    opening.openSearchResult(u"search.tab.No Such Tab"_s);
    EXPECT_TRUE(tab.piVoExpanded);
    EXPECT_EQ(tab.settingsSearchNavigationRequestID, request + 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(Roads, NoRoadRunsOnceTheOpeningIsGone)
{
    auto gone = std::make_unique<SettingsSearchOpening>(tab, launchList, requests);
    gone->activateSettingsSearchEntry({ u"search.helpSection:Uninstall"_s, u"Uninstall"_s, QString() });
    // Destroyed between queuing and running. Processing events afterwards gives the waiting step
    // its chance to run, so the empty list shows that it was dropped together with its object.
    gone.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(requests.helpAnchors.isEmpty());
}

} // namespace
} // namespace deze::settings
