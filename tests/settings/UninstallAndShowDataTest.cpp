/*
 * Checks how uninstalling chooses between a separate uninstaller and the built-in checklist, and
 * which data folders are offered and opened. The fixture runs on a simulated platform and passes
 * in callbacks that write to one list, so the order of unregistering and quitting can be read from
 * it, while launches are read from the desktop's own record. Unregistering finishes only when the
 * simulated clock moves, so a test has to call settle() before it looks at anything that follows.
 */
#include "settings/UninstallAndShowData.h"
#include "platform/sim/SimPlatform.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class UninstallAndShowData : public deze::test::SimFixture {
protected:
    QString applications() const { return sim.paths.applications(); }
    // Creates the folder before resolving it, because canonicalFilePath() is empty for a path that
    // does not exist. Links in the path are resolved, so the result can be compared with the
    // canonical paths that dataFolders() gives.
    QString made(const QString& path)
    {
        EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
        return QFileInfo(path).canonicalFilePath();
    }
    UninstallServices services()
    {
        return {
            .alerts = alerts,
            .workspace = sim.desktop.workspace(),
            .applicationsFolder = applications(),
            .unregisterDezeCopies =
                [this](std::function<void()> done) {
                    // Logged when the work starts, while done is held back on the clock. That gap
                    // lets a test look at the state before anything is launched.
                    steps << u"unregister"_s;
                    // The login item's wait ends later, on the clock.
                    sim.clock.post(std::move(done));
                },
            .showUninstallChecklist = [this] { steps << u"checklist"_s; },
            .terminate = [this] { steps << u"terminate"_s; },
        };
    }
    // What the desktop was asked to open, in order.
    QStringList opens()
    {
        QStringList seen;
        // Keeps launches and opened files alike, as both kinds of action begin with "open-".
        for (const QString& action : sim.desktop.actions())
            if (action.startsWith(u"open-"_s))
                seen << action;
        return seen;
    }
    void settle()
    {
        // Several short steps, so that work queued by an earlier step also gets its turn.
        for (int i = 0; i < 4; ++i)
            advance(0.01);
    }

    deze::test::ScriptedAlerts alerts;
    // Shared by the three callbacks, so it shows their order as well as whether each was called.
    QStringList steps;
};

TEST_F(UninstallAndShowData, TheUninstallerIsKnownByItsNameInTheUsersApplicationsFolderOnly)
{
    // Letter case and the character between the words do not matter, but "Deze", "uninstall" and
    // the .app ending must all be there. "Uninstaller.app" lacks the first and "Deze.app" the
    // second.
    const struct {
        const char* name;
        bool found;
    } names[] = {
        { "Deze Uninstaller.app", true },
        { "deze-uninstall.app", true },
        { "DEZE_Uninstaller.APP", true },
        { "Uninstaller.app", false },
        { "Deze.app", false },
        { "Deze Uninstaller", false },
        { "Deze Uninstaller.zip", false },
    };
    for (const auto& n : names)
        EXPECT_EQ(isDezeUninstallerBundle(QFileInfo(u"/x/"_s + QString::fromUtf8(n.name))), n.found)
            << n.name;

    // Missing folder: none.
    EXPECT_EQ(findDezeUninstaller(applications()), std::nullopt);
    made(applications() + u"/Deze.app"_s);
    made(applications() + u"/.Deze Uninstaller.app"_s);
    EXPECT_EQ(findDezeUninstaller(applications()), std::nullopt) << "hidden entries are skipped";
    // One only in the system's applications folder is not ours to find.
    made(home.path() + u"/system/Applications/Deze Uninstaller.app"_s);
    EXPECT_EQ(findDezeUninstaller(applications()), std::nullopt);

    // Letter case does not order them.
    made(applications() + u"/b Deze Uninstaller.app"_s);
    made(applications() + u"/A deze uninstaller.app"_s);
    // Two bundles match, and the first by name is returned. They were made in the opposite order,
    // so the order of creation does not decide.
    EXPECT_EQ(findDezeUninstaller(applications()), applications() + u"/A deze uninstaller.app"_s);
}

TEST_F(UninstallAndShowData, WithoutAnUninstallerTheChecklistOpensAtOnce)
{
    startUninstall(services());
    // Checked without settle(), so the checklist has to open before startUninstall returns.
    EXPECT_EQ(steps, QStringList { u"checklist"_s });
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(UninstallAndShowData, ContinueUnregistersBeforeLaunchingTheUninstallerThenQuits)
{
    const QString bundle = made(applications() + u"/Deze Uninstaller.app"_s);
    sim.desktop.installApplication(
        bundle, { .bundleIdentifier = u"com.dezesoftware.uninstaller"_s, .name = u"Deze Uninstaller"_s });
    // Queued beforehand, because the alert is asked and answered inside startUninstall.
    alerts.answer(shell::alertFirstButton);
    startUninstall(services());
    ASSERT_EQ(alerts.shown.size(), 1u);
    const shell::Alert& asked = alerts.shown[0].alert;
    EXPECT_EQ(asked.style, shell::AlertStyle::Warning);
    EXPECT_EQ(asked.messageText, u"Use Deze Uninstaller?"_s);
    EXPECT_EQ(asked.informativeText,
        u"A Deze Uninstaller was found in ~/Applications:\n\n"_s + bundle
            + u"\n\nContinue will launch the separate uninstaller. Choose Uninstall Without Uninstaller to "
              u"use "
              u"Deze's existing built-in uninstall instead."_s);
    EXPECT_EQ(
        asked.buttons, (QStringList { u"Continue"_s, u"Cancel"_s, u"Uninstall Without Uninstaller"_s }));
    EXPECT_DOUBLE_EQ(alerts.shown[0].positionFraction, 0.5);
    // Nothing opens before the registrations are undone.
    EXPECT_EQ(steps, QStringList { u"unregister"_s });
    EXPECT_TRUE(opens().isEmpty());
    settle();
    EXPECT_EQ(opens(), QStringList { u"open-application "_s + bundle });
    // Quitting comes last, after the launch has gone through; the failed launch in the next test
    // has no "terminate".
    EXPECT_EQ(steps, (QStringList { u"unregister"_s, u"terminate"_s }));
}

TEST_F(UninstallAndShowData, AFailedLaunchSaysSoAndKeepsRunningWithTheRegistrationsUndone)
{
    const QString bundle = made(applications() + u"/Deze Uninstaller.app"_s);
    sim.desktop.workspace().failingOpens[bundle] = platform::OpenError::ApplicationNotFound;
    alerts.answer(shell::alertFirstButton);
    startUninstall(services());
    settle();
    EXPECT_EQ(steps, QStringList { u"unregister"_s });
    // An ASSERT, because the next line reads the second alert and must not run if there is none.
    ASSERT_EQ(alerts.shown.size(), 2u);
    const shell::Alert& failed = alerts.shown[1].alert;
    EXPECT_EQ(failed.style, shell::AlertStyle::Critical);
    EXPECT_EQ(failed.messageText, u"Could not open Deze Uninstaller."_s);
    EXPECT_EQ(failed.informativeText, bundle);
    EXPECT_EQ(failed.buttons, QStringList { u"OK"_s });
}

TEST_F(UninstallAndShowData, TheOtherAnswersUnregisterNothing)
{
    made(applications() + u"/Deze Uninstaller.app"_s);
    alerts.answer(shell::alertThirdButton);
    startUninstall(services());
    settle();
    EXPECT_EQ(steps, QStringList { u"checklist"_s }) << "Uninstall Without Uninstaller";
    // The list carries on through the whole test, so the earlier "checklist" is removed before the
    // next answers are judged.
    steps.clear();
    // Closing the alert without choosing a button counts as Cancel.
    for (int response : { shell::alertSecondButton, shell::alertClosed }) {
        alerts.answer(response);
        startUninstall(services());
        settle();
        EXPECT_EQ(steps, QStringList()) << response;
    }
    EXPECT_TRUE(opens().isEmpty());
}

TEST_F(UninstallAndShowData, ShowDataOffersEachExistingFolderOnceInOrder)
{
    auto places = DataFolderPlaces::forUser(sim.paths, home.path() + u"/Applications/Deze.app"_s, {});
    EXPECT_EQ(places.bundleIdentifier, u"com.dezesoftware.deze"_s);
    EXPECT_TRUE(dataFolders(places).isEmpty()) << "nothing exists yet";

    const QString apps = made(applications());
    const QString data = made(sim.paths.applicationSupport());
    // A second data folder, listed straight after the main one when it exists.
    const QString second = made(home.path() + u"/.local/share/com.dezesoftware.deze"_s);
    const QString caches = made(sim.paths.caches());
    const QString logs = made(sim.paths.state());
    const QString config = made(sim.paths.preferences());
    // Running from the applications folder: its folder is the first one, listed once.
    EXPECT_EQ(dataFolders(places), (QStringList { apps, data, second, caches, logs }))
        << "the settings folder only with the preferences file";

    // An empty file is enough; what matters is that it is there.
    QFile prefs(config + u"/com.dezesoftware.deze.plist"_s);
    ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
    prefs.close();
    // A copy run elsewhere, through a link to the data folder: one entry per canonical path.
    const QString elsewhere = made(home.path() + u"/build/bin"_s);
    ASSERT_TRUE(QFile::link(data, home.path() + u"/build/link"_s));
    places.runningCopy = elsewhere + u"/deze"_s;
    places.caches = home.path() + u"/build/link"_s;
    // The caches place now resolves through the link to the data folder, which is already listed,
    // so it adds no entry. The running copy's folder comes right after the applications folder,
    // and the settings folder joins at the end now that its file exists.
    EXPECT_EQ(dataFolders(places), (QStringList { apps, elsewhere, data, second, logs, config }));
}

TEST_F(UninstallAndShowData, ShowDataAsksTheFileManagerOnceAndElseOpensEachInOrder)
{
    // The quotes and the backslash must come through unchanged, both in the single request and in
    // the separate opens.
    const QStringList folders { u"/a/One \"quoted\""_s, u"/b/back\\slash"_s, u"/c"_s };
    showDataFolders(sim.scripting, sim.desktop.workspace(), folders);
    EXPECT_EQ(sim.scripting.requests(), QStringList { u"folders:"_s + folders.join(u'|') });
    EXPECT_TRUE(opens().isEmpty());

    sim.scripting.hasFileManager = false;
    showDataFolders(sim.scripting, sim.desktop.workspace(), folders);
    EXPECT_EQ(opens(),
        (QStringList {
            u"open-files /a/One \"quoted\""_s, u"open-files /b/back\\slash"_s, u"open-files /c"_s }));

    // Nothing to show asks nothing.
    showDataFolders(sim.scripting, sim.desktop.workspace(), {});
    // One request from each of the two earlier calls: the second call also asked the file manager
    // before it opened the folders one by one.
    EXPECT_EQ(sim.scripting.requests().size(), 2);
}

} // namespace
} // namespace deze::settings
