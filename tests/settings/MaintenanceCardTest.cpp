/*
 * Tests the maintenance card and, separately, the two confirmed cleanups. The card tests give the
 * buttons a recorder in place of real actions, so a click only adds a name to calls. The cleanup
 * tests bypass the card and call the confirm functions with folders under the fixture's home.
 * There control runs from a scripted answer, through a wait on the simulated clock for Safari, to
 * work on a background pool and a closing report alert. A test therefore queues its answer first,
 * then advances the clock where there is a wait, and last pumps events until the report arrives.
 */
#include "settings/views/cards/MaintenanceCard.h"
#include "model/AppModel.h"
#include "settings/CardHost.h"
#include "settings/MaintenanceActions.h"
#include "settings/UninstallAndShowData.h"
#include "shell/views/SettingsSearchRow.h"
#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class Maintenance : public deze::test::SimModelFixture {
protected:
    // Each button's owner writes down that it was asked.
    struct Recorded final : MaintenanceActions {
        // Keeps a reference and not a copy, so a test can read and clear the list between clicks.
        // The list must outlive the recorder.
        explicit Recorded(QStringList& into) : calls(into) { }
        void clearIconCache() override { calls << u"clearIconCache"_s; }
        void openCrashLog() override { calls << u"openCrashLog"_s; }
        void showData() override { calls << u"showData"_s; }
        void confirmPermissionReset() override { calls << u"confirmPermissionReset"_s; }
        void confirmClearTemporaryFiles() override { calls << u"confirmClearTemporaryFiles"_s; }
        void confirmClearSafariCache() override { calls << u"confirmClearSafariCache"_s; }
        void showUninstallChecklist() override { calls << u"showUninstallChecklist"_s; }
        void confirmQuit() override { calls << u"confirmQuit"_s; }
        void requestManualRestart() override { calls << u"requestManualRestart"_s; }
        QStringList& calls;
    };
    // The platform name is fixed so that the version label does not depend on the machine running
    // the test. Inputs not named here keep their defaults.
    MaintenanceInputs inputs()
    {
        return { .requests = requests, .platformName = u"Debian GNU/Linux 12"_s, .actions = &recorded };
    }
    // The paths lie inside the fixture's home, so a cleanup works on what file() creates:
    // ".cache/some/item" ends up below where.caches.
    MaintenanceCleanups cleanups()
    {
        SettingsMaintenanceCleaner::Locations where;
        where.root = home.path() + u"/root"_s;
        where.home = home.path();
        where.caches = home.path() + u"/.cache"_s;
        return { model(), alerts, sim.desktop.workspace(), platform().scheduler, where, &context };
    }
    // Takes a path relative to the fixture's home, creates missing parents and returns the full
    // path for later existence checks. The file is empty, and it is closed when f goes out of
    // scope.
    QString file(const QString& path)
    {
        const QString full = home.path() + u'/' + path;
        EXPECT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QFile f(full);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return full;
    }
    // The report comes back from the background pool.
    bool reportShown(std::size_t alertsBefore)
    {
        // alertsBefore is the number of alerts already shown, the confirmation question included,
        // so callers pass 1 to wait for the second. The result needs this thread's event loop,
        // hence the pumping between sleeps. With up to 1000 rounds of 5 ms, it gives up after
        // about five seconds and returns false.
        for (int i = 0; i < 1000 && alerts.shown.size() <= alertsBefore; ++i) {
            QCoreApplication::processEvents();
            if (alerts.shown.size() <= alertsBefore)
                QThread::msleep(5);
        }
        return alerts.shown.size() > alertsBefore;
    }
    // Picks the termination requests out of all recorded desktop actions, so unrelated actions
    // cannot disturb the comparisons.
    QStringList terminations()
    {
        QStringList seen;
        for (const QString& action : sim.desktop.actions())
            if (action.startsWith(u"terminate"_s))
                seen << action;
        return seen;
    }

    deze::test::CountedRequests requests;
    deze::test::ScriptedAlerts alerts;
    QObject context;
    // Stands before recorded because members are built in declaration order and destroyed in
    // reverse: the list exists for the whole life of the recorder that refers to it.
    QStringList calls;
    Recorded recorded { calls };
};

TEST_F(Maintenance, EachButtonRunsItsOwnActionAndTheRowsAreSearchable)
{
    test::HostedCard host(maintenanceSection(inputs()));
    // Each line ties a button's object name to its caption, the action it must call and the search
    // row that holds it. Names and actions differ in places: debugCrashLog calls openCrashLog, for
    // instance.
    const struct {
        const char* button;
        const char* title;
        const char* call;
        const char* row;
    } buttons[] = {
        { "clearIconCache", "Clear Icon Cache", "clearIconCache", "search.maintenanceCache" },
        { "debugCrashLog", "Debug / Crash Log", "openCrashLog", "search.maintenanceCache" },
        { "showData", "Show Data", "showData", "search.maintenanceCache" },
        { "oldPermissionReset", "Old Permission Reset", "confirmPermissionReset", "search.maintenanceCache" },
        { "clearTemporaryFiles", "Clear MacOS Temporary Files", "confirmClearTemporaryFiles",
            "search.maintenanceTemp" },
        { "clearSafariCache", "Clear Safari web Cache/History", "confirmClearSafariCache",
            "search.maintenanceTemp" },
        { "uninstall", "Uninstall", "showUninstallChecklist", "search.maintenanceDanger" },
        { "quit", "Quit", "confirmQuit", "search.maintenanceDanger" },
        { "restartDeze", "Restart Deze", "requestManualRestart", "search.maintenanceVersion" },
    };
    for (const auto& b : buttons) {
        // Emptied for each button, so the comparison below fails on a second or a wrong call as
        // well as on a missing one.
        calls.clear();
        auto* button = host.find<QPushButton>(QString::fromLatin1(b.button));
        ASSERT_NE(button, nullptr) << b.button;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.title));
        // Checks the place as well as the presence: a button moved to another row would be found
        // under the wrong search result.
        EXPECT_TRUE(host.row(QString::fromLatin1(b.row))->isAncestorOf(button)) << b.button;
        button->click();
        EXPECT_EQ(calls, QStringList { QString::fromLatin1(b.call) }) << b.button;
    }
    // Its "&" is shown, not taken for a shortcut mark that hides it.
    EXPECT_EQ(host.find<QPushButton>(u"helpAndAbout"_s)->text(), u"Help && About"_s);
    // Help opens with no section.
    host.find<QPushButton>(u"helpAndAbout"_s)->click();
    EXPECT_EQ(requests.helpAnchors, QStringList { u"<none>"_s });
    EXPECT_EQ(host.find<QLabel>(u"platformVersion"_s)->text(), u"MacOS Version: Debian GNU/Linux 12"_s);
    EXPECT_EQ(host.find<QPushButton>(u"restartDeze"_s)->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);

    // Rows in their order.
    QStringList rows;
    for (auto* row : host.card.findChildren<shell::SettingsSearchRow*>())
        rows << row->objectName();
    // The whole list is compared, so an added, missing or moved row fails here.
    EXPECT_EQ(rows,
        (QStringList { u"search.maintenanceCache"_s, u"search.maintenanceTemp"_s,
            u"search.maintenanceDanger"_s, u"search.maintenanceVersion"_s }));
}

TEST_F(Maintenance, AButtonWhoseOwnerIsMissingShowsDisabled)
{
    // actions is left out and keeps its default. The nine buttons that depend on it must be
    // disabled, while Help works through requests and stays enabled.
    MaintenanceInputs none { .requests = requests, .platformName = u"Linux"_s };
    test::HostedCard host(maintenanceSection(none));
    for (const char* name : { "clearIconCache", "debugCrashLog", "showData", "oldPermissionReset",
             "clearTemporaryFiles", "clearSafariCache", "uninstall", "quit", "restartDeze" })
        EXPECT_FALSE(host.find<QPushButton>(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(host.find<QPushButton>(u"helpAndAbout"_s)->isEnabled());
}

TEST_F(Maintenance, UninstallOpensTheChecklistEvenWithTheUninstallerAtHand)
{
    ASSERT_TRUE(QDir().mkpath(sim.paths.applications() + u"/Deze Uninstaller.app"_s));
    // Makes sure that the uninstaller really is found. Otherwise the checklist would open merely
    // because there was none, and the test would prove nothing.
    ASSERT_TRUE(findDezeUninstaller(sim.paths.applications()));
    auto in = inputs();
    test::HostedCard host(maintenanceSection(in));
    host.find<QPushButton>(u"uninstall"_s)->click();
    EXPECT_EQ(calls, QStringList { u"showUninstallChecklist"_s });
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(Maintenance, CancelInEitherCleanupRemovesNothingAndLeavesSafariRunning)
{
    const QString cached = file(u".cache/some/item"_s);
    const QString safariCache = file(u"Library/Caches/com.apple.Safari/Cache.db"_s);
    // Safari has to be running, or the empty list of terminations at the end would say nothing.
    sim.desktop.addApplication(u"com.apple.Safari"_s, u"Safari"_s);
    // One answer is queued ahead of each question. The second button is Cancel in both dialogs, as
    // the button lists below confirm.
    alerts.answer(shell::alertSecondButton);
    confirmClearTemporaryFiles(cleanups());
    alerts.answer(shell::alertSecondButton);
    confirmClearSafariCache(cleanups());
    // One second is well past the 0.45 s Safari wait, and the event rounds after it give work
    // wrongly started despite Cancel a chance to show.
    advance(1.0);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Clear MacOS Temporary Files?"_s);
    EXPECT_EQ(alerts.shown[0].alert.buttons, (QStringList { u"Clear Temporary Files"_s, u"Cancel"_s }));
    EXPECT_EQ(alerts.shown[1].alert.messageText, u"Clear Safari web Cache/History?"_s);
    EXPECT_EQ(alerts.shown[1].alert.buttons, (QStringList { u"Clear Safari Cache/History"_s, u"Cancel"_s }));
    for (const auto& shown : alerts.shown) {
        EXPECT_EQ(shown.alert.style, shell::AlertStyle::Warning);
        EXPECT_DOUBLE_EQ(shown.positionFraction, 0.5);
    }
    EXPECT_TRUE(QFile::exists(cached));
    EXPECT_TRUE(QFile::exists(safariCache));
    EXPECT_TRUE(terminations().isEmpty());
}

TEST_F(Maintenance, TheTemporaryCleanupReportsWhatItRemoved)
{
    const QString cached = file(u".cache/some/item"_s);
    alerts.answer(shell::alertFirstButton);
    confirmClearTemporaryFiles(cleanups());
    // The question was the first alert, so this waits for the second, found at index 1. Unlike
    // Safari's, this cleanup needs no step of the clock.
    ASSERT_TRUE(reportShown(1));
    EXPECT_EQ(alerts.shown[1].alert.messageText, u"Temporary File Cleanup Complete"_s);
    EXPECT_FALSE(QFile::exists(cached));
}

TEST_F(Maintenance, TheSafariCleanupAsksSafariAloneToQuitAndWaitsItsMomentWhateverSafariDoes)
{
    const QString safariCache = file(u"Library/Caches/com.apple.Safari/Cache.db"_s);
    // Safari that ignores the request, and the user's browser that plays Safari's part here.
    auto& safari = sim.desktop.addApplication(u"com.apple.Safari"_s, u"Safari"_s);
    safari.quitsWhenAsked = false;
    // The pid is copied before another application is added, so the test does not rely on the
    // reference staying valid after that.
    const std::int32_t safariPid = safari.pid;
    const std::int32_t browserPid = sim.desktop.addApplication(u"org.mozilla.firefox"_s, u"Firefox"_s).pid;
    // A lookup by role would now lead to Firefox. Expecting Safari's own pid below shows that the
    // request goes by application and not by role.
    sim.desktop.roles[u"com.apple.Safari"_s] = u"org.mozilla.firefox"_s;
    ASSERT_NE(safariPid, browserPid);

    alerts.answer(shell::alertFirstButton);
    confirmClearSafariCache(cleanups());
    // Checked before the clock moves: Safari is asked as soon as the answer is given, and only the
    // deletion waits.
    EXPECT_EQ(terminations(), QStringList { u"terminate %1"_s.arg(safariPid) });
    advance(0.44);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(safariCache)) << "nothing before 0.45 s";
    EXPECT_EQ(alerts.shown.size(), 1u);
    // 0.44 and 0.01 add up to the 0.45 s wait. Safari is still running by then, so the cleanup
    // goes by time and not by Safari's exit.
    advance(0.01);
    ASSERT_TRUE(reportShown(1));
    EXPECT_EQ(alerts.shown[1].alert.messageText, u"Safari Cache/History Cleanup Complete"_s);
    EXPECT_FALSE(QFile::exists(safariCache));
    // Still the single request from the start: Safari is not asked again when the wait ends.
    EXPECT_EQ(terminations().size(), 1);
}

TEST_F(Maintenance, WithoutSafariTheCleanupStillWaitsBeforeItStarts)
{
    const QString safariCache = file(u"Library/Caches/com.apple.Safari/Cache.db"_s);
    alerts.answer(shell::alertFirstButton);
    confirmClearSafariCache(cleanups());
    // No Safari is added here, yet 0.3 s is too early; the 0.15 s that follow complete the same
    // 0.45 s.
    advance(0.3);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(safariCache));
    advance(0.15);
    ASSERT_TRUE(reportShown(1));
    EXPECT_FALSE(QFile::exists(safariCache));
}

} // namespace
} // namespace deze::settings
