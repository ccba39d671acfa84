/*
 * Covers both ends of the change from the installer to the installed copy. The installer checks
 * the target, opens it with a flag that carries its own process number and path, and quits once
 * the system confirms the right application. The started copy checks that flag against the running
 * applications and holds back its start-up until the installer has gone. Time, processes and
 * alerts come from one scripted environment, so the limits of ten and thirty seconds are tested by
 * advancing its clock.
 */
#include "install/InstallationHandoff.h"
#include "install/ScriptedInstallEnvironment.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::install {

namespace {

using test::ScriptedInstallEnvironment;
using DezeInstallationHandoff::Application;

const QString installer = u"/home/u/Downloads/Deze.app"_s;

class HandoffTest : public ::testing::Test {
protected:
    HandoffTest()
    {
        // The installer runs as process 12; the number, the path and the identifier all have to
        // agree with the flag.
        environment.running[12] = Application { 12, installer, u"com.dezesoftware.deze"_s };
    }
    // Keeps the first argument, the program's own path, and puts the flag and its values behind
    // it, as on a real command line.
    void flag(const QStringList& values)
    {
        environment.arguments = QStringList { environment.arguments.front(), DezeInstallationHandoff::handoffFlag }
            + values;
    }
    // True means that the start-up is held back and goes on through the callback; false means that
    // the caller goes on by itself.
    bool handle()
    {
        return DezeInstallationHandoff::handleHandoff(
            environment.make(), environment, [this] { ++continued; });
    }

    ScriptedInstallEnvironment environment;
    int continued = 0;
};

TEST_F(HandoffTest, OnlyAValidFlagFromAnInstallerThatStillRunsIsWaitedFor)
{
    struct Case {
        const char* name;
        QStringList values;
        std::function<void(ScriptedInstallEnvironment&)> change;
        bool waits;
    };
    // The cases go from the form of the flag to the place of both copies and then to the process
    // itself. For example, 99999999999 is above 2147483647 and does not fit a 32-bit process
    // number, while "+12" reads as 12.
    const std::vector<Case> cases {
        { "a valid flag", { u"12"_s, installer }, {}, true },
        { "a plus sign", { u"+12"_s, installer }, {}, true },
        { "a negative pid", { u"-1"_s, installer }, {}, false },
        { "pid zero", { u"0"_s, installer }, {}, false },
        { "an overflowing pid", { u"99999999999"_s, installer }, {}, false },
        { "not a number", { u"12a"_s, installer }, {}, false },
        { "no path", { u"12"_s }, {}, false },
        { "an installer inside the folder", { u"12"_s, u"/home/u/Applications/Other.app"_s }, {}, false },
        { "an installer that is no bundle", { u"12"_s, u"/home/u/Downloads/deze"_s }, {}, false },
        { "this copy as the installer", { u"12"_s, u"/home/u/Applications/Deze.app"_s }, {}, false },
        { "this copy outside the folder", { u"12"_s, installer },
            [](ScriptedInstallEnvironment& e) { e.currentURL = u"/home/u/Desktop/Deze.app"_s; }, false },
        { "no identifier of our own", { u"12"_s, installer },
            [](ScriptedInstallEnvironment& e) { e.bundleID.reset(); }, false },
        { "the installer long gone", { u"12"_s, installer },
            [](ScriptedInstallEnvironment& e) { e.running.clear(); }, false },
        { "a wrong pid", { u"13"_s, installer }, {}, false },
        { "a wrong path", { u"12"_s, u"/home/u/Desktop/Deze.app"_s }, {}, false },
        { "a wrong identifier", { u"12"_s, installer },
            [](ScriptedInstallEnvironment& e) { e.running[12].bundleID = u"org.other"_s; }, false },
    };
    for (const Case& c : cases) {
        // The assignment also drops the installer that the constructor entered, so it is entered
        // again before the case makes its change.
        environment = ScriptedInstallEnvironment();
        environment.running[12] = Application { 12, installer, u"com.dezesoftware.deze"_s };
        if (c.change)
            c.change(environment);
        flag(c.values);
        EXPECT_EQ(handle(), c.waits) << c.name;
        // A flag that is refused raises no alert; the copy simply starts in the ordinary way.
        EXPECT_EQ(environment.failures, QStringList {}) << c.name;
    }
    environment = ScriptedInstallEnvironment();
    EXPECT_FALSE(handle()) << "no flag at all";
}

TEST_F(HandoffTest, TheStartUpGoesOnOnceWhenTheInstallerLeaves)
{
    flag({ u"12"_s, installer });
    ASSERT_TRUE(handle());
    environment.advance(0.25);
    EXPECT_EQ(continued, 0) << "the installer still runs";
    environment.running.erase(12);
    // The clock now stands at 0.4, so a look at the processes has to fall between 0.25 and 0.4.
    environment.advance(0.15);
    EXPECT_EQ(continued, 1) << "seen at the next look";
    environment.advance(5);
    EXPECT_EQ(continued, 1);
    // No timer may be left once the installer has gone, or the ten-second limit could still end a
    // copy that runs well.
    EXPECT_TRUE(environment.timers.empty());
    EXPECT_EQ(environment.failures, QStringList {});
    EXPECT_EQ(environment.quits, 0);
}

TEST_F(HandoffTest, AnInstallerThatStaysPastTenSecondsEndsInTheFailureAlert)
{
    flag({ u"12"_s, installer });
    ASSERT_TRUE(handle());
    environment.advance(9.9);
    EXPECT_EQ(environment.failures, QStringList {});
    // From 9.9 to 10.1, across the limit of ten seconds. The message names the installed copy,
    // which the user has to open by hand.
    environment.advance(0.2);
    EXPECT_EQ(environment.failures,
        QStringList { u"The original copy did not exit. Close it, then open /home/u/Applications/Deze.app"_s });
    EXPECT_EQ(environment.quits, 1);
    environment.advance(30);
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(environment.quits, 1) << "one failure only";
}

class LaunchTest : public ::testing::Test {
protected:
    LaunchTest()
    {
        // Here the running copy is the installer in the downloads, the other side of the handoff
        // tests above.
        environment.currentURL = u"/home/u/Downloads/Deze.app"_s;
    }
    void launch() { DezeInstallationHandoff::launchInstalledCopy(target, environment.make(), environment); }
    // Plays the system's reply by calling the completion of the one opened bundle. It can be
    // called late, since the request stays in the list.
    void answer(std::optional<Application> started, std::optional<QString> error = std::nullopt)
    {
        ASSERT_EQ(environment.opened.size(), 1u);
        environment.opened.front().completion(std::move(started), std::move(error));
    }

    ScriptedInstallEnvironment environment;
    QString target = u"/home/u/Applications/Deze.app"_s;
    // Process 600 differs from 500, the number of the scripted environment itself.
    Application expected { 600, u"/home/u/Applications/Deze.app"_s, u"com.dezesoftware.deze"_s };
};

TEST_F(LaunchTest, TheInstalledCopyStartsWithTheFlagAndTheInstallerQuitsOnItsAnswer)
{
    launch();
    ASSERT_EQ(environment.opened.size(), 1u);
    EXPECT_EQ(environment.opened.front().bundle, target);
    EXPECT_EQ(environment.opened.front().arguments,
        (QStringList { u"--deze-install-handoff"_s, u"500"_s, u"/home/u/Downloads/Deze.app"_s }));
    // Opening alone must not end the installer: shortly before the limit of thirty seconds it
    // still waits for the reply.
    environment.advance(29.9);
    EXPECT_EQ(environment.quits, 0);
    answer(expected);
    EXPECT_EQ(environment.quits, 1);
    EXPECT_EQ(environment.failures, QStringList {});
    // Takes the clock to 30.9, past the limit, to show that the reply has ended the wait.
    environment.advance(1);
    EXPECT_EQ(environment.failures, QStringList {}) << "the time-out no longer acts";
}

TEST_F(LaunchTest, NoAnswerWithinThirtySecondsFailsAndALateAnswerDoesNothing)
{
    launch();
    environment.advance(30);
    EXPECT_EQ(environment.failures,
        QStringList { u"macOS did not confirm launching the installed copy at: /home/u/Applications/Deze.app"_s });
    EXPECT_EQ(environment.quits, 1);
    // The reply is the right one but comes after the failure, so it may neither quit a second time
    // nor add an alert.
    answer(expected);
    EXPECT_EQ(environment.quits, 1);
    EXPECT_EQ(environment.failures.size(), 1);
}

TEST_F(LaunchTest, AnErrorOrAnotherApplicationFails)
{
    const QString unexpected = u"macOS did not launch the expected Applications copy at: /home/u/Applications/Deze.app"_s;
    struct Case {
        const char* name;
        std::optional<Application> started;
        std::optional<QString> error;
        QString failure;
    };
    // An error is passed on in its own words. The other cases report success with an application
    // that is missing, is the installer itself or differs in one property, and they share one
    // message.
    const std::vector<Case> cases {
        { "an error", std::nullopt, u"No such file"_s, u"No such file"_s },
        { "nothing started", std::nullopt, std::nullopt, unexpected },
        { "this process", Application { 500, target, u"com.dezesoftware.deze"_s }, std::nullopt, unexpected },
        { "pid zero", Application { 0, target, u"com.dezesoftware.deze"_s }, std::nullopt, unexpected },
        { "another path", Application { 600, u"/home/u/Applications/Other.app"_s, u"com.dezesoftware.deze"_s },
            std::nullopt, unexpected },
        { "another identifier", Application { 600, target, u"org.other"_s }, std::nullopt, unexpected },
        { "no identifier", Application { 600, target, std::nullopt }, std::nullopt, unexpected },
    };
    for (const Case& c : cases) {
        environment = ScriptedInstallEnvironment();
        environment.currentURL = u"/home/u/Downloads/Deze.app"_s;
        launch();
        answer(c.started, c.error);
        EXPECT_EQ(environment.failures, QStringList { c.failure }) << c.name;
        EXPECT_EQ(environment.quits, 1) << c.name;
    }
}

TEST_F(LaunchTest, ATargetThatFailsVerificationIsNeverStarted)
{
    // The stated return type makes this a QString even where Qt's string builder turns "+" into an
    // expression that refers to its operands.
    const auto verifyFailure = [](const QString& path) -> QString { return u"The copied application could not be verified at: "_s + path; };
    struct Case {
        const char* name;
        QString target;
        std::optional<QString> build;
    };
    // The first three targets have the matching build 7 and fail by their path alone. The last two
    // have the right path and fail by their build.
    const std::vector<Case> cases {
        { "outside the folder", u"/home/u/Desktop/Deze.app"_s, u"7"_s },
        { "no bundle", u"/home/u/Applications/deze"_s, u"7"_s },
        { "the running copy", u"/home/u/Downloads/Deze.app"_s, u"7"_s },
        { "another build", u"/home/u/Applications/Deze.app"_s, u"8"_s },
        { "no build", u"/home/u/Applications/Deze.app"_s, std::nullopt },
    };
    for (const Case& c : cases) {
        environment = ScriptedInstallEnvironment();
        environment.currentURL = u"/home/u/Downloads/Deze.app"_s;
        environment.copiedBuildOfCopy = c.build;
        target = c.target;
        launch();
        // The check comes before the start, so a refused target is not even opened, and the
        // installer quits after the alert.
        EXPECT_TRUE(environment.opened.empty()) << c.name;
        EXPECT_EQ(environment.failures, QStringList { verifyFailure(c.target) }) << c.name;
        EXPECT_EQ(environment.quits, 1) << c.name;
    }
}

} // namespace

} // namespace deze::install
