/*
 * Runs the cleaner on real files in a temporary tree and compares both its counts and what is left
 * on disk. A Result holds the number of removed items, then the number of failures. The
 * constructor points every location below one temporary folder, each test plants files there and
 * calls a clean function, and the destructor reopens folders that a test locked. The report
 * functions are tested apart from the deletions, with counts written by hand, through the alerts
 * they raise.
 */
#include "platform/PrivateFolder.h"
#include "settings/SettingsMaintenanceCleaner.h"
#include "shell/views/AlertDialog.h"
#include "support/ScriptedAlerts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

namespace Cleaner = SettingsMaintenanceCleaner;

// A file system root and home of fixture trees.
class MaintenanceCleaner : public ::testing::Test {
protected:
    MaintenanceCleaner()
    {
        where.root = dir.path() + u"/root"_s;
        where.home = dir.path() + u"/home"_s;
        where.temporary = dir.path() + u"/home/tmp"_s;
        where.caches = dir.path() + u"/home/.cache"_s;
        where.userId = ::getuid();
        QDir().mkpath(where.root);
        QDir().mkpath(where.caches);
        mkdir(where.temporary, 0700);
    }
    // Unlocks in reverse order because an outer folder may have been locked after an inner one.
    // When caches is locked after caches/sealed, caches must open first, or the path to sealed
    // cannot be reached. This body runs before dir is destroyed and deletes the tree.
    ~MaintenanceCleaner() override
    {
        // Give back what a test locked, so the fixture can go.
        for (auto it = locked.rbegin(); it != locked.rend(); ++it)
            ::chmod(QFile::encodeName(*it).constData(), 0700);
    }
    // The mode is set by a separate chmod because mkpath leaves it to the process's umask. Only
    // the last folder of the path gets it; parents created on the way do not.
    static void mkdir(const QString& path, mode_t mode)
    {
        QDir().mkpath(path);
        ::chmod(QFile::encodeName(path).constData(), mode);
    }
    static void file(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Use this and not mkdir to take access away, since only paths recorded here are opened again
    // by the destructor. Fill the folder first: once it is locked, file() can no longer write into
    // it.
    void lock(const QString& path, mode_t mode)
    {
        ::chmod(QFile::encodeName(path).constData(), mode);
        locked.push_back(path);
    }
    // Hidden and system entries are included so that dot files and broken links count as leftovers
    // too. Sorting by name lets tests compare the whole list.
    static QStringList entries(const QString& path)
    {
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    Cleaner::Locations where;
    std::vector<QString> locked;
    test::ScriptedAlerts alerts;
};

TEST_F(MaintenanceCleaner, NothingToRemoveReportsZeroInformationally)
{
    // The update folders do not exist in this tree, and they count neither as removed nor as
    // failed.
    EXPECT_EQ(Cleaner::cleanTemporaryFiles(where), (Cleaner::Result { 0, 0 }));
    showTemporaryCleanupResult({ 0, 0 }, alerts);
    ASSERT_EQ(alerts.shown.size(), 1u);
    const auto& alert = alerts.shown[0].alert;
    EXPECT_EQ(alert.style, shell::AlertStyle::Informational);
    EXPECT_EQ(alert.messageText, u"Temporary File Cleanup Complete"_s);
    EXPECT_EQ(alert.informativeText, u"Removed 0 temporary/cache/macOS update item(s)."_s);
    EXPECT_EQ(alert.buttons, QStringList { u"OK"_s });
}

TEST_F(MaintenanceCleaner, AFolderCountsOnceAndHiddenEntriesGoToo)
{
    for (int i = 0; i < 20; ++i)
        file(where.temporary + u"/build/part%1.o"_s.arg(i));
    file(where.temporary + u"/.hidden"_s);
    file(where.caches + u"/thumbnails/a.png"_s);
    file(where.root + u"/Library/Updates/one.pkg"_s);
    file(where.root + u"/macOS Install Data/two"_s);
    // build counts once despite its twenty files; with .hidden, thumbnails, one.pkg and two that
    // makes 5.
    EXPECT_EQ(Cleaner::cleanTemporaryFiles(where), (Cleaner::Result { 5, 0 }));
    EXPECT_TRUE(entries(where.temporary).isEmpty());
    EXPECT_TRUE(entries(where.caches).isEmpty());
    // The folders themselves stay.
    EXPECT_TRUE(QFileInfo(where.root + u"/Library/Updates"_s).isDir());
    EXPECT_TRUE(QFileInfo(where.temporary).isDir());
}

TEST_F(MaintenanceCleaner, UnlistableAndUnremovableEntriesAreCountedAsFailures)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    // An update folder that cannot be listed: one failure. One that does not exist: nothing.
    mkdir(where.root + u"/Library/Caches/com.apple.SoftwareUpdate"_s, 0700);
    file(where.root + u"/Library/Caches/com.apple.SoftwareUpdate/x"_s);
    lock(where.root + u"/Library/Caches/com.apple.SoftwareUpdate"_s, 0);
    // Three entries of a folder that keeps them.
    const QString sealed = where.caches + u"/sealed"_s;
    for (const char* name : { "a", "b", "c" })
        file(sealed + u'/' + QLatin1String(name));
    // Mode 0500 lets the owner list and enter the folder but not delete from it, so the failure
    // comes at removal and not at listing.
    lock(sealed, 0500);
    file(where.caches + u"/free"_s);
    const auto result = Cleaner::cleanTemporaryFiles(where);
    // The one removal is free. The two failures are the unlistable update folder and sealed, which
    // counts once although three files remain in it.
    EXPECT_EQ(result, (Cleaner::Result { 1, 2 }));

    // The caches root itself unlistable.
    lock(where.caches, 0);
    // caches now fails as a whole, so sealed is not reached: one failure for it and one for the
    // update folder, and nothing is removed.
    EXPECT_EQ(Cleaner::cleanTemporaryFiles(where), (Cleaner::Result { 0, 2 }));

    // A failure count above zero changes the style to Warning and adds the second paragraph, both
    // absent when it is zero.
    showTemporaryCleanupResult({ 4, 3 }, alerts);
    const auto& alert = alerts.shown.back().alert;
    EXPECT_EQ(alert.style, shell::AlertStyle::Warning);
    EXPECT_EQ(alert.informativeText,
        u"Removed 4 temporary/cache/macOS update item(s).\n\n3 protected, busy, or otherwise unavailable item(s) "
        "could not be removed and were left alone."_s);
}

TEST_F(MaintenanceCleaner, ASharedTemporaryFolderAndALinksTargetStay)
{
    // A shared temporary folder (like /tmp: everyone's, sticky) is not the user's.
    const QString shared = dir.path() + u"/shared-tmp"_s;
    // 01777 gives everyone write access and sets the sticky bit, unlike the 0700 folder the
    // fixture makes.
    mkdir(shared, 01777);
    file(shared + u"/.X0-lock"_s);
    where.temporary = shared;
    const QString outside = dir.path() + u"/outside"_s;
    file(outside + u"/keep.txt"_s);
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(where.caches + u"/link"_s).constData()), 0);
    // The 1 is the link itself, removed without following it to keep.txt. The shared folder is
    // passed over and does not count as a failure.
    EXPECT_EQ(Cleaner::cleanTemporaryFiles(where), (Cleaner::Result { 1, 0 }));
    EXPECT_EQ(entries(shared), QStringList { u".X0-lock"_s });
    EXPECT_TRUE(QFile::exists(outside + u"/keep.txt"_s));
    EXPECT_FALSE(QFileInfo(where.caches + u"/link"_s).isSymLink());

    // A temporary folder that is a link to a private one is not used either.
    const QString privateTarget = dir.path() + u"/private"_s;
    mkdir(privateTarget, 0700);
    file(privateTarget + u"/mine"_s);
    ASSERT_EQ(::symlink(QFile::encodeName(privateTarget).constData(), QFile::encodeName(dir.path() + u"/tmplink"_s).constData()), 0);
    where.temporary = dir.path() + u"/tmplink"_s;
    // The target would qualify on its own, as the last check shows, so it is the link in the
    // path's place that rules it out. Again this is a skip, not a failure.
    EXPECT_EQ(Cleaner::cleanTemporaryFiles(where), (Cleaner::Result { 0, 0 }));
    EXPECT_TRUE(QFile::exists(privateTarget + u"/mine"_s));
    EXPECT_FALSE(platform::isPrivateFolder(shared, where.userId));
    EXPECT_TRUE(platform::isPrivateFolder(privateTarget, where.userId));
}

TEST_F(MaintenanceCleaner, OnlyInstallerApplicationsLeaveTheApplicationsFolder)
{
    const QString apps = where.root + u"/Applications/"_s;
    for (const char* name : { "Install macOS Sonoma.app", "Install macOS Beta.APP", "Install macOSX.app",
             "install macOS Old.app", "Install macOS Notes.txt", "Editor.app", ".Install macOS Hidden.app" })
        mkdir(apps + QString::fromUtf8(name), 0700);
    // Sonoma.app and Beta.APP go: the ending may be in either case. The start must be "Install
    // macOS " exactly, so macOSX without the space and the lower-case install stay, as do the
    // hidden entry and the one ending in .txt.
    EXPECT_EQ(Cleaner::cleanTemporaryFiles(where), (Cleaner::Result { 2, 0 }));
    // The names sort case-sensitively, which puts the lower-case install last.
    EXPECT_EQ(entries(apps),
        (QStringList { u".Install macOS Hidden.app"_s, u"Editor.app"_s, u"Install macOS Notes.txt"_s,
            u"Install macOSX.app"_s, u"install macOS Old.app"_s }));
}

TEST_F(MaintenanceCleaner, TheBrowserTreeLosesOnlyTheListedItems)
{
    const QString h = where.home + u"/Library/"_s;
    file(h + u"Caches/com.apple.Safari/Cache.db"_s);
    file(h + u"Safari/Favicon Cache/a"_s);
    file(h + u"Safari/History.db"_s);
    file(h + u"Safari/History.db-wal"_s);
    file(h + u"Safari/Bookmarks.plist"_s);
    file(h + u"Safari/LastSession.plist"_s);
    // Only the second history folder exists with history.
    file(h + u"Containers/com.apple.Safari/Data/Library/Safari/RecentlyClosedTabs.plist"_s);
    file(h + u"Containers/com.apple.Safari/Data/Library/Safari/Bookmarks.plist"_s);
    // The five are the com.apple.Safari cache folder, Favicon Cache, History.db, History.db-wal
    // and the container's RecentlyClosedTabs.plist. Folders again count once.
    EXPECT_EQ(Cleaner::cleanSafariCacheAndHistory(where), (Cleaner::Result { 5, 0 }));
    EXPECT_EQ(entries(h + u"Safari"_s), (QStringList { u"Bookmarks.plist"_s, u"LastSession.plist"_s }));
    EXPECT_EQ(entries(h + u"Containers/com.apple.Safari/Data/Library/Safari"_s), QStringList { u"Bookmarks.plist"_s });
    // Here the folder itself goes, while the update folders are only emptied.
    EXPECT_FALSE(QFile::exists(h + u"Caches/com.apple.Safari"_s));

    // These counts are made up for the wording; the run above had no failures.
    showSafariCleanupResult({ 5, 1 }, alerts);
    EXPECT_EQ(alerts.shown.back().alert.informativeText,
        u"Removed 5 Safari cache/history item(s). Saved passwords and bookmarks were left alone.\n\n1 protected or "
        "busy item(s) could not be removed and were left alone."_s);
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Safari Cache/History Cleanup Complete"_s);
}

// The two reports as they show, with items left behind, in build/artifacts.
TEST_F(MaintenanceCleaner, ReportPictures)
{
    // Both pairs include failures, so each picture shows the longer text with its second
    // paragraph.
    showTemporaryCleanupResult({ 4, 3 }, alerts);
    showSafariCleanupResult({ 5, 1 }, alerts);
    ASSERT_EQ(alerts.shown.size(), 2u);
    for (const auto& [shown, name] : { std::pair { alerts.shown[0].alert, "cleanup-report-temporary" },
             std::pair { alerts.shown[1].alert, "cleanup-report-browser" } }) {
        // The dialog is built from the alert that was recorded. It is never shown, so it is sized
        // explicitly before grab() renders it.
        shell::AlertDialog dialog(shown);
        dialog.adjustSize();
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + QLatin1String(name) + u".png"_s));
    }
}

} // namespace
} // namespace deze::settings
