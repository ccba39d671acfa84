#include "platform/LocalFiles.h"
#include "platform/OutsideFiles.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace deze;

namespace {

using namespace Qt::StringLiterals;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A walk that removes sees a link as a link: what it points to stays, wherever it is.
TEST(LocalFiles, LooksAndRemovalsNeverFollowALink)
{
    test::TempHome home;
    const QString outside = home.path() + u"/outside"_s;
    QDir().mkpath(outside);
    const QString kept = home.writeFile(u"outside/kept.txt"_s, "kept");
    const QString folder = home.path() + u"/folder"_s;
    QDir().mkpath(folder);
    const QString toFolder = folder + u"/toFolder"_s;
    const QString toFile = folder + u"/toFile"_s;
    ASSERT_TRUE(QFile::link(outside, toFolder));
    ASSERT_TRUE(QFile::link(kept, toFile));
    home.writeFile(u"folder/.hidden"_s, "h");
    home.writeFile(u"folder/B"_s, "b");
    home.writeFile(u"folder/a"_s, "a");

    EXPECT_EQ(platform::entryKindAt(toFolder), platform::EntryKind::other);
    EXPECT_EQ(platform::entryKindAt(folder), platform::EntryKind::folder);
    EXPECT_EQ(platform::entryKindAt(folder + u"/none"_s), platform::EntryKind::missing);
    // Hidden names too, in code-point order.
    EXPECT_EQ(platform::folderEntryNames(folder),
        (QStringList { u".hidden"_s, u"B"_s, u"a"_s, u"toFile"_s, u"toFolder"_s }));
    EXPECT_FALSE(platform::folderEntryNames(folder + u"/none"_s));

    ASSERT_TRUE(platform::removeFileEntry(toFolder));
    ASSERT_TRUE(platform::removeFileEntry(toFile));
    EXPECT_TRUE(platform::removeFileEntry(toFile)) << "gone already counts as removed";
    EXPECT_EQ(readAll(kept), "kept");
    EXPECT_EQ(platform::removeEmptyFolder(folder).error(), std::errc::directory_not_empty);
    for (const QString& name : { u".hidden"_s, u"B"_s, u"a"_s })
        ASSERT_TRUE(platform::removeFileEntry(folder + u'/' + name));
    EXPECT_TRUE(platform::removeEmptyFolder(folder));
    EXPECT_EQ(platform::entryKindAt(folder), platform::EntryKind::missing);
}

// New files come into being inside the folder held open and nowhere else: never through a link,
// never over an entry that is there, never by a name of more than one part.
TEST(LocalFiles, ANewFileIsMadeOnlyInsideItsFolder)
{
    test::TempHome home;
    const QString folder = home.path() + u"/unpacked"_s;
    QDir().mkpath(folder);
    const QString target = home.writeFile(u"target.txt"_s, "mine");
    ASSERT_TRUE(QFile::link(target, folder + u"/planted"_s));
    home.writeFile(u"unpacked/there"_s, "old");

    auto open = platform::NewFilesFolder::open(folder);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->create(u"planted"_s).error(), std::errc::file_exists);
    EXPECT_EQ(open->create(u"there"_s).error(), std::errc::file_exists);
    for (const QString& name : { u"../escaped"_s, u"a/b"_s, u".."_s, QString() })
        EXPECT_EQ(open->create(name).error(), std::errc::invalid_argument) << name.toStdString();
    EXPECT_EQ(readAll(target), "mine");
    EXPECT_EQ(readAll(folder + u"/there"_s), "old");
    EXPECT_FALSE(QFile::exists(home.path() + u"/escaped"_s));

    auto made = open->create(u"member.png"_s);
    ASSERT_TRUE(made);
    const QByteArray bytes(100000, 'x');
    ASSERT_TRUE(made->write(bytes.constData(), bytes.size()));
    EXPECT_EQ(made->size(), bytes.size());
    EXPECT_EQ(QFile::permissions(folder + u"/member.png"_s) & ~(QFile::ReadUser | QFile::WriteUser),
        QFile::ReadOwner | QFile::WriteOwner);

    EXPECT_FALSE(platform::NewFilesFolder::open(target)) << "a file is no folder";
}

// A second name is taken only while it is free; a whole file replaces another in one step.
TEST(LocalFiles, NamesAreTakenWhileFreeAndFilesReplacedWhole)
{
    test::TempHome home;
    const QString draft = home.writeFile(u"draft"_s, "new");
    const QString taken = home.writeFile(u"taken"_s, "theirs");
    EXPECT_EQ(platform::addName(draft, taken).error(), std::errc::file_exists);
    EXPECT_EQ(readAll(taken), "theirs");
    ASSERT_TRUE(platform::addName(draft, home.path() + u"/free"_s));
    EXPECT_EQ(readAll(home.path() + u"/free"_s), "new");

    ASSERT_TRUE(platform::replaceWhole(draft, taken));
    EXPECT_EQ(readAll(taken), "new");
    EXPECT_FALSE(QFile::exists(draft));
    EXPECT_FALSE(platform::replaceWhole(draft, taken)) << "nothing left to put in place";

    QTemporaryFile synced(home.path() + u"/synced-XXXXXX"_s);
    ASSERT_TRUE(synced.open());
    synced.write("data");
    EXPECT_TRUE(platform::syncToDisk(synced));
}

// A file with its write bits taken away, or one this user may not write, is protected; a missing
// one is not.
TEST(LocalFiles, AFileWithoutWriteBitsIsProtected)
{
    test::TempHome home;
    const QString file = home.writeFile(u"manifest.json"_s, "{}");
    EXPECT_FALSE(platform::isWriteProtected(file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser);
    EXPECT_TRUE(platform::isWriteProtected(file));
    EXPECT_FALSE(platform::isWriteProtected(home.path() + u"/none.json"_s));
}

// An archive is streamed from the descriptor that was checked: each reader gets its own
// descriptor at the file's start, whatever was read before; a named pipe is refused at once.
TEST(OutsideFiles, AnOpenFileHandsEachReaderADescriptorAtItsStart)
{
    test::TempHome home;
    const QString path = home.writeFile(u"pack.qpak"_s, "0123456789");
    auto file = platform::openOutsideFile(path, platform::OutsideFileKind::archive);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->stamp().size, 10);
    char head[4] {};
    ASSERT_EQ(file->read(head, 4), 4);
    for (int round = 0; round < 2; ++round) {
        platform::HandedDescriptor copy = file->duplicateDescriptor();
        ASSERT_GE(copy.get(), 0);
        char first = 0;
        ASSERT_EQ(::read(copy.get(), &first, 1), 1);
        EXPECT_EQ(first, '0') << round;
    }

    const QString pipe = home.path() + u"/pipe.qpak"_s;
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(platform::openOutsideFile(pipe, platform::OutsideFileKind::archive).error(),
        platform::OutsideFileError::notRegularFile);
    EXPECT_EQ(platform::mostOutsideFileBytes(platform::OutsideFileKind::archive), qint64(64) << 20);
}

} // namespace
