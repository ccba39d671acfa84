/*
 * Runs the move into the applications folder from its first decision to the start of the installed
 * copy, with scripted alerts and a scripted environment but real bundles on disk. A test queues
 * the alert answers, calls installToApplications and reads its result: true lets this copy go on,
 * false means that another copy takes over or the program ends. Copying finishes after that call
 * has returned, so those tests keep the installer in a variable and advance the time before they
 * look at the folder. The shown alerts, opened bundles, copy requests and quits are the evidence.
 */
#include "install/InstallToApplications.h"
#include "install/InstallerPrompts.h"
#include "install/ScriptedInstallEnvironment.h"
#include "install/UninstallChecklistFixture.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace deze::install {

namespace {

// The running copy "Deze.app" lies in the downloads, build 7; the fixture's copy in the
// applications folder is an installed one of the same build.
class InstallToApplicationsTest : public UninstallChecklistFixture {
protected:
    InstallToApplicationsTest() { defaults.remove(u"registeredDezeBundlePath"_s); }

    // The argument tells which copy counts as running: the fixture's "copies" lies in the
    // applications folder, "outside" in the downloads. The environment is filled in when the
    // installer asks for it, and quitting the other copies finishes at once, so the copying need
    // not wait for it.
    InstallToApplications make(InstalledCopies& running)
    {
        return InstallToApplications({ .platform = platform(),
            .defaults = defaults,
            .alerts = alerts,
            .copies = running,
            .prompts = prompts,
            .versionText = u"v1.0"_s,
            .environment =
                [this] {
                    environment.currentURL = downloaded;
                    environment.applicationsDirectory = applications();
                    return environment.make();
                },
            .system = environment,
            .quitOtherRunningCopies =
                [this](std::function<void()> done) {
                    ++quitOthers;
                    done();
                },
            .requests = requests });
    }
    // The path recorded is the fixture's runningCopy, which in these tests is the installed bundle
    // and not the one that runs.
    void recordInstalled(const QString& build = u"7"_s)
    {
        (void)defaults.setValue(installedBuildKey, build);
        (void)defaults.setValue(installedBundlePathKey, runningCopy);
    }
    QStringList messages() const { return shownMessages(); }
    // The copy tool: a real copy, then what the test does to it.
    void scriptCopy(int exitCode, std::function<void(const QString& destination)> after = {})
    {
        // The real tool's own result is dropped and the given exit code reported instead, so code
        // 1 can come with a complete copy on disk. The last argument is the destination, which the
        // hook may then damage; an empty hook must not be called.
        sim.processes.on(u"cp"_s, [exitCode, after](const platform::ProcessRequest& request) {
            (void)QProcess::execute(u"cp"_s, request.arguments);
            if (after)
                after(request.arguments.last());
            sim::ScriptedProcesses::Reply reply;
            reply.result.status = platform::ProcessResult::Status::Exited;
            reply.result.exitCode = exitCode;
            return reply;
        });
    }
    QStringList siblings() const
    {
        // QDir::System also lists dangling links and special files, so such leftovers of a
        // replacement would show up here.
        return QDir(applications()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    }

    // Has to be declared before "outside", whose initialiser uses this path.
    QString downloaded = makeCopy(home.path() + u"/Downloads"_s, u"Deze.app"_s);
    InstalledCopies outside { platform(), defaults, downloaded + u"/Contents/MacOS/deze"_s };
    InstallerPrompts prompts { alerts, requests, checklist };
    test::ScriptedInstallEnvironment environment;
    int quitOthers = 0;
};

TEST_F(InstallToApplicationsTest, ACopyInTheFolderGoesOnWithoutAnOffer)
{
    EXPECT_TRUE(make(copies).installToApplications());
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(environment.opened.empty());
}

TEST_F(InstallToApplicationsTest, TheSameBuildInstalledIsStartedUnasked)
{
    recordInstalled();
    EXPECT_FALSE(make(outside).installToApplications());
    EXPECT_TRUE(alerts.shown.empty());
    ASSERT_EQ(environment.opened.size(), 1u);
    EXPECT_EQ(environment.opened.front().bundle, runningCopy);
    // The handoff arguments are the flag, the process number of the scripted environment and the
    // path of the copy that asks.
    EXPECT_EQ(environment.opened.front().arguments,
        (QStringList { u"--deze-install-handoff"_s, u"500"_s, downloaded }));
}

TEST_F(InstallToApplicationsTest, AnotherBuildIdentifierOrNoExecutableFolderGetsTheOffer)
{
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases {
        { "another recorded build", [this] { recordInstalled(u"6"_s); } },
        { "another identifier", [this] {
             recordInstalled();
             QDir(runningCopy).removeRecursively();
             makeCopy(applications(), u"Deze.app"_s, u"org.other"_s);
         } },
        { "no Contents/MacOS", [this] {
             recordInstalled();
             QDir(runningCopy + u"/Contents/MacOS"_s).removeRecursively();
         } },
        { "nothing recorded", [] {} },
    };
    // Each round rebuilds the installed copy and removes the recorded build, so one case's damage
    // does not reach the next. The recorded path stays from earlier rounds, which means that in
    // the last case the missing build alone brings the offer.
    for (const Case& c : cases) {
        alerts.shown.clear();
        QDir(runningCopy).removeRecursively();
        makeCopy(applications(), u"Deze.app"_s);
        defaults.remove(installedBuildKey);
        c.change();
        // "Quit", then "Just Quit & Close".
        alerts.answer(shell::alertSecondButton);
        alerts.answer(shell::alertThirdButton);
        EXPECT_FALSE(make(outside).installToApplications()) << c.name;
        // Exactly two alerts, the offer and the quit prompt, so both queued answers are used up
        // before the next case.
        ASSERT_EQ(messages().size(), 2) << c.name;
        EXPECT_EQ(messages().front(), u"Deze v1.0  •  Build 7"_s) << c.name;
        const shell::Alert& offer = alerts.shown.front().alert;
        EXPECT_EQ(offer.buttons, (QStringList { u"Install to Applications"_s, u"Quit"_s })) << c.name;
        ASSERT_TRUE(offer.accessory) << c.name;
        EXPECT_EQ(offer.accessory->fields.front().text, u"Install Location"_s);
        EXPECT_EQ(offer.accessory->fields.back().text, downloaded);
        EXPECT_EQ(messages().back(), u"Quit Deze?"_s) << c.name;
        EXPECT_TRUE(environment.opened.empty()) << c.name;
    }
}

TEST_F(InstallToApplicationsTest, TheOffersCloseButtonActsAsQuit)
{
    // Closed, "Cancel" in the quit prompt: the offer again; closed, "Just Quit & Close".
    for (const int answer : { shell::alertClosed, shell::alertFirstButton, shell::alertClosed, shell::alertThirdButton })
        alerts.answer(answer);
    EXPECT_FALSE(make(outside).installToApplications());
    EXPECT_EQ(messages(), (QStringList { u"Deze v1.0  •  Build 7"_s, u"Quit Deze?"_s, u"Deze v1.0  •  Build 7"_s,
                              u"Quit Deze?"_s }));
    // The quit prompt came twice, but "Cancel" in the first one led back to the offer, so a single
    // quit is requested.
    EXPECT_EQ(requests.quits, 1);
    EXPECT_EQ(sim.processes.requests().size(), 0u) << "nothing copied";
}

TEST_F(InstallToApplicationsTest, OverTheSameBuildItAsksThenReplacesAndForgetsTheInstalledBuild)
{
    // With the path emptied on the next line the matching build no longer starts the installed
    // copy unasked, and the offer comes up.
    recordInstalled();
    (void)defaults.setValue(installedBundlePathKey, u""_s);
    // The marker exists in the old bundle alone. It would survive if the new files were merged
    // into that folder, so its absence later shows a replacement of the whole bundle.
    home.writeFile(QDir(home.path()).relativeFilePath(runningCopy) + u"/old-marker"_s, "old");
    scriptCopy(0);
    alerts.answer(shell::alertFirstButton); // Install to Applications
    alerts.answer(shell::alertFirstButton); // Remove & Re-install
    // The copying goes on after installToApplications returns, so the installer must outlive the
    // call; a temporary would be gone before the time advances.
    InstallToApplications installer = make(outside);
    EXPECT_FALSE(installer.installToApplications());
    EXPECT_EQ(messages().back(), u"You already have this version of Deze installed. Remove and re-install it?"_s);
    EXPECT_EQ(quitOthers, 1);
    advance(0.1);
    ASSERT_EQ(sim.processes.requests().size(), 1u);
    const auto& copy = sim.processes.requests().front();
    EXPECT_EQ(copy.arguments.mid(0, 3), (QStringList { u"-a"_s, u"--"_s, downloaded }));
    // The copy is made beside the installed bundle under a name of its own, so the installed one
    // stays whole until the new one is complete.
    EXPECT_TRUE(copy.arguments.last().startsWith(runningCopy + u".partial-"_s)) << copy.arguments.last().toStdString();

    EXPECT_FALSE(QFileInfo::exists(runningCopy + u"/old-marker"_s)) << "the new copy is in place";
    EXPECT_TRUE(isCompleteCopy(runningCopy));
    EXPECT_EQ(siblings(), QStringList { u"Deze.app"_s }) << "no partial or old copy left";
    // A build 7 left on record would make the new copy pass for already installed at its first
    // start.
    EXPECT_FALSE(defaults.contains(installedBuildKey));
    ASSERT_EQ(environment.opened.size(), 1u);
    EXPECT_EQ(environment.opened.front().bundle, runningCopy);
}

TEST_F(InstallToApplicationsTest, CancelOnTheSameBuildQuestionEndsWithoutCopying)
{
    // Nothing is recorded in this test, so the question about the same version rests on the build
    // inside the installed bundle.
    alerts.answer(shell::alertFirstButton);
    alerts.answer(shell::alertSecondButton);
    EXPECT_FALSE(make(outside).installToApplications());
    EXPECT_EQ(requests.quits, 1);
    // The other running copies are asked to quit only after the replacement is confirmed.
    EXPECT_EQ(quitOthers, 0);
    EXPECT_TRUE(sim.processes.requests().empty());
}

TEST_F(InstallToApplicationsTest, AFailedOrIncompleteCopyKeepsTheInstalledOne)
{
    struct Case {
        const char* name;
        int exitCode;
        std::function<void(const QString&)> after;
        QString detail;
    };
    // The first case reports a failure although the copy is complete. The other two report success
    // but spoil the copy, so the result has to be inspected and not just the exit code.
    const std::vector<Case> cases {
        { "the tool failed", 1, {}, InstallToApplications::copyFailedText },
        { "no executable", 0,
            [](const QString& partial) { QFile::remove(partial + u"/Contents/MacOS/deze"_s); },
            InstallToApplications::invalidCopyText },
        { "no build", 0,
            [](const QString& partial) {
                QFile info(partial + u"/Contents/Info.plist"_s);
                (void)info.open(QIODevice::WriteOnly | QIODevice::Truncate);
                info.write("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleExecutable</key>"
                           "<string>deze</string></dict></plist>");
            },
            InstallToApplications::invalidCopyText },
    };
    // The installed copy is of another build, so nothing is asked.
    QDir(runningCopy).removeRecursively();
    makeCopy(applications(), u"Deze.app"_s);
    QFile info(runningCopy + u"/Contents/Info.plist"_s);
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    // Turns build 7 into 6 in the text of the list. The file is closed before it is opened again,
    // because QFile refuses to open a file that is already open.
    QByteArray plist = info.readAll().replace("<string>7</string>", "<string>6</string>");
    info.close();
    ASSERT_TRUE(info.open(QIODevice::WriteOnly | QIODevice::Truncate));
    info.write(plist);
    info.close();
    // The bundle of build 6 is prepared once for the three cases, since a failed copy must leave
    // it as it was.
    for (const Case& c : cases) {
        alerts.shown.clear();
        environment.opened.clear();
        requests.quits = 0;
        scriptCopy(c.exitCode, c.after);
        alerts.answer(shell::alertFirstButton);
        alerts.answer(shell::alertFirstButton); // the failure alert's "Quit"
        InstallToApplications installer = make(outside);
        EXPECT_FALSE(installer.installToApplications()) << c.name;
        advance(0.1);
        EXPECT_EQ(messages().back(), u"Something went wrong"_s) << c.name;
        EXPECT_TRUE(alerts.shown.back().alert.informativeText.endsWith(c.detail)) << c.name;
        EXPECT_EQ(readBundleBuild(runningCopy), u"6"_s) << c.name << ": the installed copy stays";
        EXPECT_EQ(siblings(), QStringList { u"Deze.app"_s }) << c.name << ": the partial copy went";
        EXPECT_TRUE(environment.opened.empty()) << c.name;
        EXPECT_EQ(requests.quits, 1) << c.name;
    }
}

TEST_F(InstallToApplicationsTest, AFreshHomeGetsItsApplicationsFolder)
{
    QDir(applications()).removeRecursively();
    scriptCopy(0);
    // One answer is enough: with no installed copy there is nothing to ask about replacing.
    alerts.answer(shell::alertFirstButton);
    InstallToApplications installer = make(outside);
    EXPECT_FALSE(installer.installToApplications());
    advance(0.1);
    EXPECT_TRUE(isCompleteCopy(applications() + u"/Deze.app"_s));
    ASSERT_EQ(environment.opened.size(), 1u);
    // The installer records no build; that is left to the copy it starts.
    EXPECT_EQ(defaults.value(installedBuildKey), std::nullopt);
}

} // namespace

} // namespace deze::install
