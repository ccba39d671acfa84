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

} // namespace
