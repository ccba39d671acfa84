/*
 * Runs the app's periphery against a real X display: opening an application by its id, checking
 * and emptying the Trash, and writing the missing-app report. The fixture points the XDG folders
 * at a temporary directory before it starts tracking, so the tests work on files they put there
 * themselves. Results that arrive later, such as a new window or a changed model flag, are polled
 * with wait(), while file effects are checked as soon as the call returns.
 */
#include "e2e/TrackingOnX11.h"
#include "e2e/X11Desktop.h"
#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/Scripting.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "support/ScriptedAlerts.h"
#include "tracking/Tracking.h"
#include "tracking/utilities/Periphery.h"

#include "BuildConfig.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace deze;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Opening applications, the Trash and the report on the real desktop, with the user's data and
// configuration folders in a scratch folder.
class PeripheryOnX11 : public e2e::TrackingOnX11Fixture {
protected:
    void SetUp() override
    {
        // A skip here keeps the test body from running, but GoogleTest still calls TearDown(),
        // which then finds `started` empty.
        if (!onX11())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(scratch.isValid());
        // Both variables are set before startTracking(), so folder lookups from there on resolve
        // inside the scratch folder.
        qputenv("XDG_DATA_HOME", scratch.filePath(u"data"_s).toUtf8());
        qputenv("XDG_CONFIG_HOME", scratch.filePath(u"config"_s).toUtf8());
        QDir().mkpath(scratch.filePath(u"config"_s));
        QFile dirs(scratch.filePath(u"config/user-dirs.dirs"_s));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        // Names the desktop folder in the format of the XDG user directories file; the report test
        // expects its path under this folder.
        dirs.write("XDG_DESKTOP_DIR=\"" + scratch.filePath(u"Desktop"_s).toUtf8() + "\"\n");
        dirs.close();
        domain().setValue(u"expertHeavyLoadMethodTwo"_s, false);
        startTracking();
    }

    void TearDown() override
    {
        for (auto pid : started)
            ::kill(pid, SIGKILL);
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }

    QTemporaryDir scratch;
    std::vector<pid_t> started;
};

// The id is the file's name without ".desktop". The Exec line gives xterm the title
// "opened-by-id", and that title is how the task is found.
TEST_F(PeripheryOnX11, AnApplicationOpenedByItsDesktopFileIdBecomesATask)
{
    const QString folder = scratch.filePath(u"data/applications"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile entry(folder + u"/org.example.DezeTerm.desktop"_s);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Deze Term\nExec=xterm -T opened-by-id\n");
    entry.close();
    // Checks the lookup on its own first, so a failure to resolve the id is told apart from a
    // failure to launch.
    ASSERT_EQ(bundle->workspace.urlForApplication(u"org.example.DezeTerm"_s), entry.fileName());

    tracking->periphery().opening.openApplicationWithBundleIdentifier(u"org.example.DezeTerm"_s);
    ASSERT_TRUE(wait([&] {
        // The window shows up some time after the launch, so each poll refreshes the running apps
        // before looking again.
        tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
        return findTask(u"opened-by-id"_s).has_value();
    }));
    const auto opened = *findTask(u"opened-by-id"_s);
    // Recorded before the last check so that TearDown() ends the xterm even when that check fails.
    started.push_back(opened.processIdentifier);
    // For a process 4321 the id has to begin with "ax:4321:".
    EXPECT_TRUE(opened.id.startsWith(u"ax:%1:"_s.arg(opened.processIdentifier)));
}

TEST_F(PeripheryOnX11, TheTrashIsCheckedAndEmptiedAfterTheConfirmation)
{
    // The Trash keeps an item under files and its record under info, named after the item with
    // ".trashinfo" added; emptying has to remove both.
    const QString trash = scratch.filePath(u"data/Trash"_s);
    ASSERT_TRUE(QDir().mkpath(trash + u"/files"_s));
    ASSERT_TRUE(QDir().mkpath(trash + u"/info"_s));
    QFile file(trash + u"/files/notes.txt"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("gone");
    file.close();
    QFile info(trash + u"/info/notes.txt.trashinfo"_s);
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write("[Trash Info]\nPath=/tmp/notes.txt\nDeletionDate=2026-12-27T10:00:00\n");
    info.close();
    EXPECT_EQ(bundle->scripting.trashFolder(), trash + u"/files"_s);

    tracking->periphery().scripts.checkTrashContents();
    ASSERT_TRUE(wait([&] { return model->trashHasContents(); }));

    // The reply is set before the call that asks. The second button declines and leaves the file
    // in place, the first one confirms.
    alerts.answer(shell::alertSecondButton);
    tracking->periphery().scripts.confirmAndEmptyTrash();
    EXPECT_TRUE(QFile::exists(trash + u"/files/notes.txt"_s));
    alerts.answer(shell::alertFirstButton);
    tracking->periphery().scripts.confirmAndEmptyTrash();
    EXPECT_FALSE(QFile::exists(trash + u"/files/notes.txt"_s));
    EXPECT_FALSE(QFile::exists(trash + u"/info/notes.txt.trashinfo"_s));
    ASSERT_TRUE(wait([&] { return !model->trashHasContents(); })) << "emptying looks at the Trash again";
}

TEST_F(PeripheryOnX11, TheMissingAppReportIsWrittenToTheDesktop)
{
    // The report is written only once the window "alpha" is a task, since its text is searched for
    // that title.
    ASSERT_TRUE(wait([&] {
        tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
        return findTask(u"alpha"_s).has_value();
    }));
    const auto path = tracking->writeMissingAppReport();
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, scratch.filePath(u"Desktop/Deze Missing App Report.txt"_s));
    QFile report(*path);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    EXPECT_TRUE(text.startsWith(u"Deze Missing App Report  "_s));
    EXPECT_TRUE(text.contains(u"\"alpha\""_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"  CG #"_s)) << text.toStdString();
}

} // namespace
