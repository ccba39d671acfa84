/*
 * Checks how a running copy of the program finds its own bundle, records and registers itself,
 * follows the login item and clears old registrations. The tests write small bundles into a
 * temporary home and run InstalledCopies against simulated services, then compare the stored keys
 * with the calls those services noted. Time moves only through advance(), so waits are checked at
 * chosen moments. The last test covers the polling helper by itself: one answer at most, and none
 * once its handle is gone.
 */
#include "install/InstalledCopies.h"

#include "BuildConfig.h"
#include "platform/Defaults.h"
#include "platform/PollingWait.h"
#include "support/SimFixture.h"

#include <QDir>
#include <QFile>

using namespace deze;
using namespace Qt::StringLiterals;
using install::InstalledCopies;

namespace {

class InstalledCopiesTest : public test::SimFixture {
protected:
    // The same domain is handed to InstalledCopies and read back by the tests, so a key seeded
    // here is what the code under test finds.
    platform::DefaultsDomain& defaults = sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier));

    // A copy "<folder>/<name>.app" with its Info.plist and executable; returns its executable.
    QString makeCopy(
        const QString& folder, const QString& name, const QByteArray& versionEntry = "<string>7</string>")
    {
        // The folder is given as an absolute path and turned into one relative to the home for
        // writeFile. The version entry is inserted as raw XML, so a case can supply another value
        // type or further keys.
        const QString bundle = folder + u'/' + name + u".app"_s;
        home.writeFile(QDir(home.path()).relativeFilePath(bundle) + u"/Contents/Info.plist"_s,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            "<key>CFBundleExecutable</key><string>deze</string>"
            "<key>CFBundleIdentifier</key><string>com.dezesoftware.deze</string>"
            "<key>CFBundleVersion</key>"
                + versionEntry + "</dict></plist>\n");
        const QString executable = home.writeFile(
            QDir(home.path()).relativeFilePath(bundle) + u"/Contents/MacOS/deze"_s, "#!/bin/sh\n");
        // setPermissions replaces the whole set, so reading and writing are named again beside the
        // execute bit.
        QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return executable;
    }
    QString applications() const { return sim.paths.applications(); }
    std::optional<QString> stored(const QString& key) const
    {
        // Keeps a missing key (nullopt) apart from a stored text, which lets the tests tell a
        // removed key from an empty one.
        const auto value = defaults.value(key);
        return value ? std::optional(value->toString()) : std::nullopt;
    }
};

TEST_F(InstalledCopiesTest, TheBuildIsTheBundlesVersionText)
{
    // Only a string counts as the build: the integer 42 gives "Unknown" rather than "42". The
    // third entry adds another key after the version, and its value "1" must not be taken for the
    // build.
    struct Case {
        const char* name;
        QByteArray versionEntry;
        QString build;
    };
    const Case cases[] = {
        { "a text", "<string>42</string>", u"42"_s },
        { "not a text", "<integer>42</integer>", u"Unknown"_s },
        { "none", "<string>x</string><key>Other</key><string>1</string>", u"x"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString executable = makeCopy(applications(), QString::fromLatin1(c.name), c.versionEntry);
        EXPECT_EQ(InstalledCopies(platform(), defaults, executable).currentBuild(), c.build);
    }
    // This path has no .app bundle around it, so there is no Info.plist to read and no bundle path
    // to report.
    EXPECT_EQ(InstalledCopies(platform(), defaults, home.path() + u"/build/bin/deze"_s).currentBuild(),
        QString::fromLatin1(build::buildNumber))
        << "an unbundled copy answers its own build number";
    EXPECT_EQ(InstalledCopies(platform(), defaults, home.path() + u"/build/bin/deze"_s).runningCopyPath(),
        std::nullopt);
}

TEST_F(InstalledCopiesTest, OnlyTheRecordedCopyInTheApplicationsFolderIsRegistered)
{
    const QString installed = makeCopy(applications(), u"Deze"_s);
    const QString elsewhere = makeCopy(home.path() + u"/Downloads"_s, u"Deze"_s);
    QDir().mkpath(home.path() + u"/Links"_s);
    // The link makes one bundle reachable under two paths, so a comparison of the unresolved text
    // would miss the match.
    ASSERT_TRUE(QFile::link(applications() + u"/Deze.app"_s, home.path() + u"/Links/Deze.app"_s));
    const QString linked = home.path() + u"/Links/Deze.app/Contents/MacOS/deze"_s;

    struct Case {
        const char* name;
        QString executable;
        // With a value here, the path stored by recordInstalledCopy() is overwritten and
        // registration is requested again on its own.
        std::optional<QString> recordedPath; // none: the copy records itself
        bool registered;
    };
    const Case cases[] = {
        { "the installed copy", installed, std::nullopt, true },
        { "a copy outside the folder, build matching", elsewhere, std::nullopt, false },
        { "reached through a link: matches its resolved path", linked, applications() + u"/Deze.app"_s,
            true },
        { "a recorded path differing in case", installed, applications() + u"/deze.app"_s, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would otherwise still hold what the previous case
        // registered.
        sim.fileTypes.registered.clear();
        InstalledCopies copies(platform(), defaults, c.executable);
        copies.recordInstalledCopy();
        // The build is recorded in all four cases, even for the copy in Downloads, so a matching
        // build alone does not lead to registration.
        EXPECT_EQ(stored(install::installedBuildKey), u"7"_s);
        if (c.recordedPath) {
            (void)defaults.setValue(install::installedBundlePathKey, *c.recordedPath);
            // recordInstalledCopy() may already have registered the copy, as the first case shows;
            // clearing again leaves only the effect of the call below.
            sim.fileTypes.registered.clear();
            copies.registerInstalledCopyWithLaunchServices();
        }
        // The registered entry is the executable under its resolved path, also when the copy was
        // started through the link.
        EXPECT_EQ(sim.fileTypes.registered,
            c.registered ? QStringList { applications() + u"/Deze.app/Contents/MacOS/deze"_s }
                         : QStringList {});
    }
}

TEST_F(InstalledCopiesTest, TheLoginItemSwitchKeepsTheRegisteredPath)
{
    const QString installed = makeCopy(applications(), u"Deze"_s);
    InstalledCopies copies(platform(), defaults, installed);

    (void)defaults.setValue(install::registeredBundlePathKey, u"/old/Deze.app"_s);
    // Nothing is registered yet, so switching off succeeds without calling the service, but the
    // stale path is still removed.
    EXPECT_TRUE(copies.setOpenAtLogin(false)) << "already off";
    EXPECT_EQ(stored(install::registeredBundlePathKey), std::nullopt);
    EXPECT_EQ(sim.loginItems.unregisterCalls, 0);

    EXPECT_TRUE(copies.setOpenAtLogin(true));
    EXPECT_TRUE(sim.loginItems.isRegistered());
    // What is stored is the path of the bundle, not that of the executable inside it.
    EXPECT_EQ(stored(install::registeredBundlePathKey), applications() + u"/Deze.app"_s);

    sim.loginItems.failure = platform::LoginItemError::RemoveFailed;
    // When the service cannot remove the item, the path must stay, because the item still exists
    // and points there.
    EXPECT_FALSE(copies.setOpenAtLogin(false));
    EXPECT_EQ(stored(install::registeredBundlePathKey), applications() + u"/Deze.app"_s);
}

TEST_F(InstalledCopiesTest, ARefreshRePointsTheLoginItemOrGivesUpAfterItsWait)
{
    const QString installed = makeCopy(applications(), u"Deze"_s);
    // A bystander in the same folder: it appears in neither list below, so a refresh does not
    // sweep up other copies.
    makeCopy(applications(), u"deze-old"_s);
    InstalledCopies copies(platform(), defaults, installed);
    sim.loginItems.setRegistered(true);
    (void)defaults.setValue(install::registeredBundlePathKey, QString(home.path() + u"/Old/Deze.app"_s));

    // The item stays enabled past the wait: false, the key as it was.
    sim.loginItems.failure = platform::LoginItemError::RemoveFailed;
    // Left empty until the callback runs, which separates "no answer yet" from an answer of false.
    std::optional<bool> answer;
    copies.refreshOpenAtLoginRegistration([&answer](bool ok) { answer = ok; });
    // The two steps bracket the limit: no answer after 1.45 s, and false by 1.55 s.
    advance(1.45);
    EXPECT_EQ(answer, std::nullopt) << "still waiting";
    advance(0.1);
    EXPECT_EQ(answer, false);
    EXPECT_EQ(stored(install::registeredBundlePathKey), home.path() + u"/Old/Deze.app"_s);
    // The old registrations are left alone as long as the login item could not be removed.
    EXPECT_TRUE(sim.fileTypes.unregistered.isEmpty());

    // The item follows at once: the old registrations go, the running copy's comes back.
    sim.loginItems.failure.reset();
    answer.reset();
    copies.refreshOpenAtLoginRegistration([&answer](bool ok) { answer = ok; });
    // No time has passed since the call, so the answer came before it returned.
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(sim.loginItems.isRegistered());
    EXPECT_EQ(stored(install::registeredBundlePathKey), applications() + u"/Deze.app"_s);
    const QString own = applications() + u"/Deze.app/Contents/MacOS/deze"_s;
    // The order is part of the check: first the previously registered path, then the running copy.
    // The old bundle was never created on disk, so its entry follows from the stored path alone.
    EXPECT_EQ(sim.fileTypes.unregistered,
        (QStringList { home.path() + u"/Old/Deze.app/Contents/MacOS/deze"_s, own }));
    // The list was not cleared after the failed attempt, so the single entry also shows that the
    // attempt registered nothing.
    EXPECT_EQ(sim.fileTypes.registered, QStringList { own });
}

TEST_F(InstalledCopiesTest, UnregisteringCopiesWithoutAPreviousPath)
{
    const QString running = makeCopy(home.path() + u"/Downloads"_s, u"Deze"_s);
    makeCopy(applications(), u"deze"_s); // the legacy name in lower case; "Deze.app" is not there
    sim.loginItems.setRegistered(true);
    (void)defaults.setValue(install::registeredBundlePathKey, u"/somewhere/Deze.app"_s);
    InstalledCopies copies(platform(), defaults, running);
    bool done = false;
    // Without a previous path, the copy in the applications folder and the running one are
    // unregistered. The stored "/somewhere/Deze.app" is not among them; only its key goes.
    copies.unregisterDezeCopies(std::nullopt, [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(sim.loginItems.isRegistered());
    QStringList unregistered = sim.fileTypes.unregistered;
    // Sorted because the order of these calls is not part of what is checked.
    unregistered.sort();
    EXPECT_EQ(unregistered,
        (QStringList { home.path() + u"/Applications/deze.app/Contents/MacOS/deze"_s,
            home.path() + u"/Downloads/Deze.app/Contents/MacOS/deze"_s }));
    EXPECT_EQ(stored(install::registeredBundlePathKey), std::nullopt);
}

// The uninstaller quits from the answer, which ends the copies' owner while the wait that gave
// the answer at once has not returned yet.
TEST_F(InstalledCopiesTest, AnAnswerThatEndsTheCopiesLeavesNothingTouchedAfterIt)
{
    const QString running = makeCopy(applications(), u"Deze"_s);
    for (const bool unregister : { true, false }) {
        // Held by pointer so that the callback can destroy the object while its own method is
        // still on the stack. After giving its answer, the method may not touch a member again.
        auto copies = std::make_unique<InstalledCopies>(platform(), defaults, running);
        bool done = false;
        if (unregister) {
            copies->unregisterDezeCopies(std::nullopt, [&] {
                done = true;
                copies.reset();
            });
        } else {
            copies->refreshOpenAtLoginRegistration([&](bool) {
                done = true;
                copies.reset();
            });
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(copies, nullptr);
        // Three seconds is well past the refresh's wait, so a timer left behind would have come
        // due.
        advance(3.0); // no timer of the ended copies fires
    }
}

TEST_F(InstalledCopiesTest, AChildThatOutlivesItsLimitIsStoppedAndAnswersFalse)
{
    InstalledCopies copies(platform(), defaults, makeCopy(applications(), u"Deze"_s));
    // The scripted child would take 60 s, far more than the 2 s it is allowed.
    sim.processes.on(u"/usr/bin/stubborn"_s, [](const platform::ProcessRequest&) {
        return sim::ScriptedProcesses::Reply { {}, platform::seconds(60) };
    });
    sim.processes.on(u"/usr/bin/fine"_s, sim::ScriptedProcesses::exits(0));
    sim.processes.on(u"/usr/bin/sad"_s, sim::ScriptedProcesses::exits(3));
    // The result has three states: true for exit code 0, false for another code or a timeout, and
    // nullopt when the program cannot be started. Comparing with false does not accept nullopt, so
    // the cases stay distinct.
    EXPECT_EQ(copies.runProcessWithTimeout(u"/usr/bin/stubborn"_s, { u"-u"_s }, 2.0), false);
    ASSERT_EQ(sim.processes.requests().size(), 1u);
    EXPECT_EQ(sim.processes.requests()[0].timeout, platform::seconds(2.0));
    EXPECT_EQ(sim.processes.requests()[0].terminateGrace, platform::seconds(0.25))
        << "the kill follows 0.25 s on";
    EXPECT_EQ(copies.runProcessWithTimeout(u"/usr/bin/fine"_s, {}, 0.0), true);
    // A limit of 0.0 is raised to 0.25 s, so the child still gets a moment to finish.
    EXPECT_EQ(sim.processes.requests()[1].timeout, platform::seconds(0.25)) << "never less than the grace";
    EXPECT_EQ(copies.runProcessWithTimeout(u"/usr/bin/sad"_s, {}, 1.0), false);
    EXPECT_FALSE(copies.runProcessWithTimeout(u"/usr/bin/missing"_s, {}, 1.0).has_value());
}

TEST_F(InstalledCopiesTest, TheInstalledCopyIsFoundInTheApplicationsFolder)
{
    const QString running = makeCopy(home.path() + u"/Downloads"_s, u"Deze"_s);
    InstalledCopies copies(platform(), defaults, running);
    // The running copy lies in Downloads and does not count as installed. The same object gives
    // the new answer after the bundle appears, so the first one is not remembered.
    EXPECT_FALSE(copies.hasInstalledCopy());
    makeCopy(applications(), u"Deze"_s);
    EXPECT_EQ(applications(), home.path() + u"/Applications"_s);
    EXPECT_TRUE(copies.hasInstalledCopy());
}

TEST_F(InstalledCopiesTest, APollingWaitAnswersOnceAtOnceWhenItHoldsOrWhenItsLimitPasses)
{
    int looks = 0;
    std::vector<bool> answers;
    bool holds = false;
    // Reads holds by reference, so a test can change the outcome of a wait that is already under
    // way.
    auto condition = [&] {
        ++looks;
        return holds;
    };
    auto record = [&answers](bool answer) { answers.push_back(answer); };
    const auto step = platform::seconds(0.05);

    holds = true;
    // The returned handle has to be kept, since the wait lives only as long as it does. Here the
    // condition holds at the first look, and the answer is there before any time passes.
    auto atOnce = platform::pollUntil(sim.clock, sim.clock, condition, platform::seconds(1.5), step, record);
    EXPECT_EQ(answers, std::vector { true });

    holds = false;
    answers.clear();
    auto later = platform::pollUntil(sim.clock, sim.clock, condition, platform::seconds(1.5), step, record);
    advance(0.5);
    EXPECT_TRUE(answers.empty());
    holds = true;
    // One step of 0.05 s is enough for the next look to notice the change; the wait does not run
    // on to its limit.
    advance(0.05);
    EXPECT_EQ(answers, std::vector { true });

    holds = false;
    answers.clear();
    auto never = platform::pollUntil(sim.clock, sim.clock, condition, platform::seconds(1.5), step, record);
    // Twice the limit of 1.5 s, so a second answer would show up. The handles of the two earlier
    // waits are still alive here and must stay silent as well.
    advance(3);
    EXPECT_EQ(answers, std::vector { false }) << "one answer at the limit";

    answers.clear();
    {
        // The handle ends with this block, before the first step is due, which cancels the wait
        // without an answer of either kind.
        auto dropped
            = platform::pollUntil(sim.clock, sim.clock, condition, platform::seconds(1.5), step, record);
    }
    advance(3);
    EXPECT_TRUE(answers.empty()) << "a wait whose timer went never answers";
}

} // namespace
