/*
 * Drives the uninstall checklist from its first alert to its last effect and checks both what goes
 * and what must stay. Each test scripts the answers, shows the checklist, and then compares the
 * alerts shown, the tools started and the traces left in the simulated home. The return value
 * tells a cancelled checklist (false) from one carried through (true), even when nothing was
 * ticked.
 */
#include "install/UninstallChecklist.h"

#include "install/UninstallChecklistFixture.h"

#include "platform/SystemInfo.h"
#include "shell/UnavailableReasons.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace deze::install {
namespace {

using UninstallChecklistTest = UninstallChecklistFixture;

// The second button is Cancel, so the alert can be examined in its starting state and the traces
// must still be there afterwards.
TEST_F(UninstallChecklistTest, TheChecklistIsOneAlertWithTwelveBoxesInTheirStartingStates)
{
    alerts.answer(shell::alertSecondButton);
    EXPECT_FALSE(checklist.showUninstallChecklist());
    ASSERT_EQ(alerts.shown.size(), 1u);
    const auto& alert = alerts.shown.front().alert;
    EXPECT_EQ(alert.messageText, u"Uninstall Deze"_s);
    EXPECT_EQ(alert.informativeText, u"Select what to remove. Unchecked items will be left untouched."_s);
    EXPECT_EQ(alert.buttons, (QStringList { u"Uninstall Selected"_s, u"Cancel"_s }));
    ASSERT_TRUE(alert.accessory);
    EXPECT_EQ(alert.accessory->size, QSize(468, 418));
    ASSERT_EQ(alert.checkBoxes.size(), 12u);
    // In box order: 4, 5 and 6 start unticked, the other nine ticked. Index 8 is the closing item
    // whose title is checked below.
    const bool starts[] = { true, true, true, true, false, false, false, true, true, true, true, true };
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(alert.checkBoxes[i].checked, starts[i]) << i;
        ASSERT_TRUE(alert.checkBoxes[i].frame);
        EXPECT_EQ(alert.checkBoxes[i].frame->size(), QSize(440, 28));
        // A box of 440 by 28 fits an accessory of 468 by 418 only with x from 0 to 28 and y from 0
        // to 390.
        EXPECT_TRUE(QRect(QPoint(), alert.accessory->size).contains(*alert.checkBoxes[i].frame)) << i;
    }
    EXPECT_EQ(alert.checkBoxes[8].title, u"Close Deze when complete"_s);
    expectNothingRemoved();
    EXPECT_EQ(requests.quits, 0);
}

// On a desktop without a Dock, privacy grants or the Finder (a Linux one) what it lacks stays in its
// place, unticked and disabled, with the reason; a tick that comes anyway does nothing there.
TEST_F(UninstallChecklistTest, WhatTheDesktopLacksStaysUntickedAndDisabledWithTheReason)
{
    // The fixture has already built the checklist, so these changes count only because it looks at
    // the desktop when it is shown.
    sim.dock.present = false;
    for (const auto feature : { platform::DesktopFeature::PrivacyGrants, platform::DesktopFeature::Finder })
        sim.systemInfo.missing.insert(feature);
    alerts.answer(shell::alertSecondButton);
    EXPECT_FALSE(checklist.showUninstallChecklist());
    ASSERT_EQ(alerts.shown.size(), 1u);
    const auto& boxes = alerts.shown.front().alert.checkBoxes;
    ASSERT_EQ(boxes.size(), 12u);
    const struct {
        Item item;
        const QString& reason;
    } off[] = {
        { Item::AccessibilityPermission, shell::unavailable::privacyGrants },
        { Item::ScreenRecordingPermission, shell::unavailable::privacyGrants },
        { Item::AutomationPermissions, shell::unavailable::privacyGrants },
        { Item::DockToBottom, shell::unavailable::dock },
        { Item::DockRevealDelay, shell::unavailable::dock },
    };
    for (const auto& o : off) {
        EXPECT_FALSE(boxes[o.item].checked) << o.item;
        EXPECT_FALSE(boxes[o.item].enabled) << o.item;
        EXPECT_EQ(boxes[o.item].toolTip, o.reason) << o.item;
    }
    // Missing features must not spill over to an item that needs none of them.
    EXPECT_TRUE(boxes[Item::Settings].enabled && boxes[Item::Settings].checked);
    EXPECT_EQ(boxes[Item::ApplicationFile].title,
        u"Remove the application folder (manual removal of the running copy)"_s);

    alerts.shown.clear();
    // Scripts ticks on two disabled boxes, with an answer ready in case a question came. The run
    // still counts as carried through, but no tool may start.
    EXPECT_TRUE(run({ Item::AutomationPermissions, Item::AccessibilityPermission }, { shell::alertFirstButton }));
    EXPECT_TRUE(toolRuns().isEmpty()) << toolRuns().join(u"; "_s).toStdString();
}

// Two runs in one test, which works because neither changes the traces. The second leaves the quit
// count at 1, so quitting hangs on its own tick and not on finishing.
TEST_F(UninstallChecklistTest, CloseAloneQuitsAndNothingTickedChangesNothing)
{
    EXPECT_TRUE(run({ Item::CloseWhenComplete }));
    expectNothingRemoved();
    EXPECT_EQ(requests.quits, 1);
    EXPECT_EQ(finished, 1);

    EXPECT_TRUE(run({}));
    expectNothingRemoved();
    EXPECT_EQ(requests.quits, 1);
    // One alert for each run, which is the checklist itself.
    EXPECT_EQ(alerts.shown.size(), 2u) << "no question without a ticked permission or file";
}

// The first run skips one permission and continues with the other; the second cancels at the last
// question, with removals already ticked that would show if they had begun.
TEST_F(UninstallChecklistTest, SkipUnticksOnlyItsItemAndCancelUninstallStopsBeforeAnyRemoval)
{
    // Answers are used in the order of the questions: the second button skips Accessibility, the
    // first continues with Screen Recording.
    EXPECT_TRUE(run({ Item::AccessibilityPermission, Item::ScreenRecordingPermission },
        { shell::alertSecondButton, shell::alertFirstButton }));
    EXPECT_EQ(shownMessages(), (QStringList { u"Uninstall Deze"_s, u"Remove Accessibility permission?"_s,
                                   u"Remove Screen Recording permission?"_s }));
    EXPECT_EQ(alerts.shown[1].alert.informativeText,
        u"WARNING: Removing Accessibility permission WILL affect ALL OTHER USERS of Deze."_s);
    EXPECT_EQ(alerts.shown[1].alert.buttons,
        (QStringList { u"Continue"_s, u"Skip This Step"_s, u"Cancel Uninstall"_s }));
    const QStringList runs = toolRuns();
    EXPECT_TRUE(runs.contains(u"tccutil reset ScreenCapture "_s + id)) << runs.join(u'\n').toStdString();
    for (const QString& run : runs)
        EXPECT_FALSE(run.contains(u"Accessibility"_s)) << run.toStdString();

    alerts.shown.clear();
    // The simulator keeps the requests of the first run, so the second is judged by whether this
    // count grows.
    const std::size_t before = sim.processes.requests().size();
    // Continue, Continue, then Cancel Uninstall at the application file. Settings and the startup
    // entry need no question, yet they must survive too, so the questions have to be finished
    // before the first removal.
    EXPECT_FALSE(run({ Item::Settings, Item::StartupAndApplicationEntry, Item::AccessibilityPermission,
                         Item::ScreenRecordingPermission, Item::ApplicationFile, Item::CloseWhenComplete },
        { shell::alertFirstButton, shell::alertFirstButton, shell::alertThirdButton }));
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Remove .app file?"_s);
    EXPECT_EQ(alerts.shown.back().alert.informativeText,
        u"WARNING: Removing .app file WILL affect ALL OTHER USERS of Deze. The running .app must be manually "
        "removed after Deze closes."_s);
    EXPECT_EQ(sim.processes.requests().size(), before);
    EXPECT_TRUE(QFileInfo::exists(preferencesFile));
    EXPECT_TRUE(defaults.contains(u"taskbarLocation"_s));
    EXPECT_TRUE(sim.loginItems.isRegistered());
    EXPECT_EQ(requests.quits, 0);
    EXPECT_EQ(oldVersions.shown, 0);
}

// The startup item owns one stored setting, the registered bundle path. That key goes with the
// registration, while taskbarLocation and the files belong to other items and stay.
TEST_F(UninstallChecklistTest, UnregisteringWithoutTheSettingsKeepsTheSettings)
{
    EXPECT_TRUE(run({ Item::StartupAndApplicationEntry }));
    EXPECT_FALSE(sim.loginItems.isRegistered());
    EXPECT_FALSE(defaults.contains(u"registeredDezeBundlePath"_s));
    // Unregistering is asked for by the executable inside the bundle, not by the bundle's own
    // path.
    EXPECT_TRUE(sim.fileTypes.unregistered.contains(runningCopy + u"/Contents/MacOS/deze"_s));
    EXPECT_TRUE(defaults.contains(u"taskbarLocation"_s));
    EXPECT_TRUE(QFileInfo::exists(preferencesFile));
    EXPECT_TRUE(QFileInfo::exists(supportFile));
    EXPECT_EQ(finished, 1);
}

// The scripted answer names no boxes, so the starting ticks decide what is removed.
TEST_F(UninstallChecklistTest, TheDefaultTicksRemoveTheTracesAndQuit)
{
    // Without a Dock its items start unticked, so the Dock's preferences must stay empty and it
    // must not be restarted.
    sim.dock.present = false;
    alerts.answer(shell::alertFirstButton);
    EXPECT_TRUE(checklist.showUninstallChecklist());
    for (const QString& path : { preferencesFile, supportFile, cacheFile })
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_FALSE(defaults.contains(u"taskbarLocation"_s));
    EXPECT_FALSE(sim.loginItems.isRegistered());
    // Only the program's own file type record may go; a record for another type is not its to
    // remove.
    EXPECT_EQ(sim.fileTypes.records, QStringList { u"text/plain"_s });
    EXPECT_TRUE(toolRuns().contains(u"tccutil reset AppleEvents com.dezesoftware.deze27"_s));
    EXPECT_TRUE(sim.dock.preferences.isEmpty()) << "no Dock here";
    EXPECT_EQ(sim.dock.restarts, 0);
    // Even a full default run leaves the running application in place.
    EXPECT_TRUE(QFileInfo::exists(runningCopy));
    EXPECT_EQ(requests.quits, 1);
}

// The two items restore in different ways: the orientation is overwritten with "bottom", while the
// reveal delay is deleted as a key rather than set to some number.
TEST_F(UninstallChecklistTest, TheDockIsRestoredWhereThereIsOne)
{
    sim.dock.preferences.insert(u"orientation"_s, u"left"_s);
    sim.dock.preferences.insert(u"autohide-delay"_s, 0.5);
    EXPECT_TRUE(run({ Item::DockToBottom, Item::DockRevealDelay }));
    EXPECT_EQ(sim.dock.preferences.value(u"orientation"_s), QVariant(u"bottom"_s));
    EXPECT_FALSE(sim.dock.preferences.contains(u"autohide-delay"_s));
    // At least one restart, so it stays open whether the two changes share one or take one each.
    EXPECT_GE(sim.dock.restarts, 1);
}

// The application file item leads to three alerts in this order: the checklist, the warning about
// other users, and the note on removing the running copy by hand, which is index 2 below.
TEST_F(UninstallChecklistTest, TheApplicationFileOpensTheDialogAndTheFolderButNeverDeletesTheRunningCopy)
{
    EXPECT_TRUE(run({ Item::ApplicationFile }, { shell::alertFirstButton }));
    EXPECT_EQ(oldVersions.shown, 1);
    // The simulated scripting records an opened folder as "folder:" and its path, so this shows
    // that the applications folder was opened for the user.
    EXPECT_TRUE(sim.scripting.requests().contains(u"folder:"_s + applications()))
        << sim.scripting.requests().join(u", "_s).toStdString();
    ASSERT_EQ(alerts.shown.size(), 3u);
    EXPECT_EQ(alerts.shown[2].alert.messageText, u"Remove the running Deze application manually"_s);
    EXPECT_EQ(alerts.shown[2].alert.informativeText,
        u"After Deze closes, manually remove Deze.app from the folder opened in Finder."_s);
    EXPECT_EQ(alerts.shown[2].alert.buttons, QStringList { u"OK"_s });
    EXPECT_TRUE(QFileInfo::exists(runningCopy));
}

} // namespace
} // namespace deze::install
