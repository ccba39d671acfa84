#include "platform/linux/PathWatch.h"
#include "support/Printers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>

using deze::native::PathWatch;
using namespace Qt::Literals::StringLiterals;

namespace {

class PathWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QObject::connect(&watch, &PathWatch::changed, [this](const QStringList& paths) { heard += paths; });
    }

    QString at(const QString& relative) const { return root.path() + u'/' + relative; }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Runs the loop until the watch reports (the kernel's notice comes in microseconds; the bound
    // only keeps a broken watch from hanging the test), and hands over what it reported.
    QStringList next()
    {
        QElapsedTimer waited;
        waited.start();
        while (heard.isEmpty() && waited.elapsed() < 5000) {
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return std::exchange(heard, {});
    }

    QTemporaryDir root;
    PathWatch watch;
    QStringList heard;
};

TEST_F(PathWatchTest, FoldersAndFilesAreHeardThroughReplacesRemovalsAndCreation)
{
    QDir().mkpath(at(u"folder"_s));
    write(at(u"settings.plist"_s), "one");
    watch.watch({ at(u"folder"_s), at(u"settings.plist"_s) });

    write(at(u"folder/new.png"_s), "x");
    EXPECT_EQ(next(), QStringList { at(u"folder"_s) }) << "an entry added to a folder";

    // An editor's save: a sibling renamed over the file; then a write in place to the new file.
    write(at(u"settings.plist.tmp"_s), "two");
    ASSERT_EQ(std::rename(qPrintable(at(u"settings.plist.tmp"_s)), qPrintable(at(u"settings.plist"_s))), 0);
    EXPECT_EQ(next(), QStringList { at(u"settings.plist"_s) }) << "replaced";
    write(at(u"settings.plist"_s), "three");
    EXPECT_EQ(next(), QStringList { at(u"settings.plist"_s) }) << "written in place after the replace";

    ASSERT_TRUE(QDir(at(u"folder"_s)).removeRecursively());
    EXPECT_TRUE(next().contains(at(u"folder"_s))) << "removed";
    QDir().mkpath(at(u"folder"_s));
    EXPECT_EQ(next(), QStringList { at(u"folder"_s) }) << "created again";
    write(at(u"folder/again.png"_s), "x");
    EXPECT_EQ(next(), QStringList { at(u"folder"_s) }) << "watched again";
}

// A reader told only of the creation would read an empty file and never hear of it again.
TEST_F(PathWatchTest, AFileInAWatchedFolderIsHeardAgainWhenItsWriterClosesIt)
{
    QDir().mkpath(at(u"folder"_s));
    watch.watch({ at(u"folder"_s) });

    QFile file(at(u"folder/icon.png"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(next(), QStringList { at(u"folder"_s) }) << "created, still empty";
    file.write("x");
    file.close();
    EXPECT_EQ(next(), QStringList { at(u"folder"_s) }) << "closed after writing";
    write(at(u"folder/icon.png"_s), "rewritten");
    EXPECT_EQ(next(), QStringList { at(u"folder"_s) }) << "rewritten in place";
}

TEST_F(PathWatchTest, APathThatDoesNotExistYetIsHeardWhenItIsCreated)
{
    const QString deep = at(u"icons/hicolor/48x48/apps"_s);
    watch.watch({ deep });

    write(at(u"unrelated.txt"_s), "x");
    QDir().mkpath(at(u"icons/hicolor"_s)); // closer, not there yet
    write(at(u"icons/hicolor/index.theme"_s), "x");
    QDir().mkpath(deep);
    EXPECT_EQ(next(), QStringList { deep }) << "only the awaited path, once it exists";

    write(deep + u"/app.png"_s, "x");
    EXPECT_EQ(next(), QStringList { deep });
    EXPECT_EQ(watch.paths().size(), 1);
}

// An icon theme's size folders are asked for together, many of them missing under a missing
// parent: each is still heard once it is created, and heard from itself afterwards.
TEST_F(PathWatchTest, MissingPathsAskedForTogetherAreEachHeardWhenCreated)
{
    QDir().mkpath(at(u"icons/hicolor/48x48/apps"_s));
    const QString there = at(u"icons/hicolor/48x48/apps"_s);
    const QString apps = at(u"icons/hicolor/48x48@2/apps"_s);
    const QString places = at(u"icons/hicolor/48x48@2/places"_s);
    const QString other = at(u"icons/hicolor/64x64@2/apps"_s);
    watch.watch({ apps, there, places, other });

    QDir().mkpath(at(u"icons/hicolor/48x48@2"_s)); // closer, not there yet
    QDir().mkpath(places);
    EXPECT_EQ(next(), QStringList { places });
    QDir().mkpath(apps);
    EXPECT_EQ(next(), QStringList { apps });
    QDir().mkpath(other);
    EXPECT_EQ(next(), QStringList { other });
    for (const QString& path : { apps, there, places, other }) {
        write(path + u"/app.png"_s, "x");
        EXPECT_EQ(next(), QStringList { path });
    }
}

// The kernel gives one watch to one folder, however many paths reach it (a theme linked into the
// data folders as well): each path is told, also once the folder is made again.
TEST_F(PathWatchTest, TwoPathsToOneFolderAreEachToldOfItsChanges)
{
    QDir().mkpath(at(u"real"_s));
    ASSERT_TRUE(QFile::link(at(u"real"_s), at(u"link"_s)));
    watch.watch({ at(u"real"_s), at(u"link"_s) });
    const QStringList both { at(u"link"_s), at(u"real"_s) };

    write(at(u"real/icon.png"_s), "x");
    EXPECT_EQ(next(), both);
    ASSERT_TRUE(QDir(at(u"real"_s)).removeRecursively());
    EXPECT_EQ(next(), both) << "removed";
    QDir().mkpath(at(u"real"_s));
    EXPECT_EQ(next(), both) << "made again";
    write(at(u"real/icon.png"_s), "x");
    EXPECT_EQ(next(), both) << "watched again through both";
    EXPECT_EQ(watch.paths(), both);
}

// A package install writes its files into a watched folder without pause, each aside and then
// renamed into place: the folder is told a few times, not once per file, while the writes go on
// too (a reader is not kept waiting for the end), and once more after the last file.
TEST_F(PathWatchTest, AFolderThatKeepsChangingIsToldInBatchesAndOnceMoreAfterItsLastChange)
{
    QDir().mkpath(at(u"apps"_s));
    watch.watch({ at(u"apps"_s) });

    constexpr int files = 80;
    int toldDuring = 0;
    QObject::connect(&watch, &PathWatch::changed, [&toldDuring] { ++toldDuring; });
    QElapsedTimer writing;
    writing.start();
    for (int i = 0; i < files; ++i) {
        const QString name = at(u"apps/entry-%1.desktop"_s.arg(i));
        write(name + u".dpkg-new"_s, "[Desktop Entry]\n");
        ASSERT_EQ(std::rename(qPrintable(name + u".dpkg-new"_s), qPrintable(name)), 0);
        QEventLoop loop;
        QTimer::singleShot(25, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const double seconds = double(writing.elapsed()) / 1000;
    const int during = std::exchange(toldDuring, 0);
    heard.clear();

    EXPECT_GE(during, 1) << "told while the writes went on, over " << seconds << " s";
    // One batch a second at most, and the batch a pause may close.
    EXPECT_LE(during, int(seconds) + 2) << "over " << seconds << " s of writes";
    EXPECT_EQ(next(), QStringList { at(u"apps"_s) }) << "told after the last file";
    EXPECT_EQ(toldDuring, 1);
}

} // namespace
