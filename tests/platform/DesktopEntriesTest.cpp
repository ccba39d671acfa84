#include "platform/linux/DesktopEntries.h"
#include "platform/linux/XdgInstalledApplications.h"
#include "support/HeldPool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace deze::native {
namespace {

using test::HeldPool;
using test::pumpUntil;

class DesktopEntryFiles : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString folder() const { return root.path() + u"/applications"_s; }
    QString write(const QString& name, const QByteArray& text)
    {
        QDir().mkpath(folder());
        QFile out(folder() + u'/' + name);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
        return out.fileName();
    }
    static void laterTime(const QString& path, int seconds)
    {
        const timespec times[2] = { { .tv_sec = 0, .tv_nsec = UTIME_OMIT },
            { .tv_sec = QDateTime::currentSecsSinceEpoch() + seconds, .tv_nsec = 0 } };
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
    static QByteArray entry(const QByteArray& name)
    {
        return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=app\n";
    }
};

// Whatever lies under an entry's name, reading it never blocks and never reads past the cap.
TEST_F(DesktopEntryFiles, OnlyARegularFileWithinTheCapIsRead)
{
    write(u"plain.desktop"_s, entry("Plain"));
    const QString fifo = folder() + u"/pipe.desktop"_s;
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile::link(u"/dev/zero"_s, folder() + u"/zero.desktop"_s);
    QFile::link(folder() + u"/loop.desktop"_s, folder() + u"/loop.desktop"_s);
    QDir().mkpath(folder() + u"/folder.desktop"_s);
    write(u"huge.desktop"_s, entry("Huge") + QByteArray(DesktopEntries::largestEntryBytes, '#'));
    QFile::link(folder() + u"/plain.desktop"_s, folder() + u"/linked.desktop"_s);

    const std::pair<const char*, bool> cases[] = { { "plain", true }, { "pipe", false }, { "zero", false },
        { "loop", false }, { "folder", false }, { "huge", false }, { "linked", true } };
    for (const auto& [name, read] : cases)
        EXPECT_EQ(
            DesktopEntries::readEntryFile(folder() + u'/' + QLatin1String(name) + u".desktop"_s).has_value(),
            read)
            << name;

    DesktopEntries entries({ folder() });
    QStringList ids;
    for (const auto& e : entries.all())
        ids << e.id;
    ids.sort();
    EXPECT_EQ(ids, (QStringList { u"linked"_s, u"plain"_s }));
}

TEST_F(DesktopEntryFiles, ANameIsBoundedAsAWindowTitleIs)
{
    QString marks = u"e"_s;
    for (int i = 0; i < 100000; ++i)
        marks.append(QChar(0x0301));
    const QString longName = QString(2000, u'a');
    write(u"marks.desktop"_s, entry(marks.toUtf8()));
    write(u"long.desktop"_s, entry(longName.toUtf8()));
    write(u"short.desktop"_s, entry("Text Editor"));
    DesktopEntries entries({ folder() });
    EXPECT_EQ(entries.byId(u"short"_s)->name, u"Text Editor"_s);
    EXPECT_EQ(entries.byId(u"marks"_s)->name.size(), DesktopEntries::maxNameClusterLength + 1);
    const QString cut = entries.byId(u"long"_s)->name;
    EXPECT_EQ(cut.size(), DesktopEntries::maxNameLength + 1);
    EXPECT_TRUE(cut.endsWith(QChar(u'\u2026')));
}

// After a change of the folders the entries read before still answer while the new read runs
// off the asking thread; the new ones come in whole.
TEST_F(DesktopEntryFiles, AChangeIsReadAsideAndTakenWhole)
{
    write(u"first.desktop"_s, entry("First"));
    DesktopEntries entries({ folder() });
    ASSERT_EQ(entries.all().size(), 1u);
    QDir().mkpath(folder() + u"/vendor"_s);
    write(u"vendor/second.desktop"_s, entry("Second"));
    QFile::remove(folder() + u"/first.desktop"_s);
    write(u"fifth.desktop"_s, entry("Fifth"));
    // The folder's time set apart from the first read's, after the last write: the kernel's file
    // times move in ticks of a few milliseconds, so a write may give the folder the first read's
    // time again.
    laterTime(folder(), 5);

    // Asked by id before the read has ended, a new entry is read from its own file.
    ASSERT_NE(entries.byId(u"fifth"_s), nullptr);
    EXPECT_EQ(entries.byId(u"fifth"_s)->name, u"Fifth"_s);

    entries.waitForRefresh();
    EXPECT_EQ(entries.byId(u"first"_s), nullptr);
    ASSERT_NE(entries.byId(u"vendor-second"_s), nullptr);

    // A file added in a subfolder read before is seen too.
    write(u"vendor/third.desktop"_s, entry("Third"));
    laterTime(folder() + u"/vendor"_s, 10);
    entries.waitForRefresh();
    EXPECT_NE(entries.byId(u"vendor-third"_s), nullptr);
    EXPECT_FALSE(entries.refreshing());
}

// The first read aside: while it runs, a window's entry is the file its id or class names (the
// rules that need every entry wait); an entry written meanwhile is found the same way. Once it is
// in, the caller is told once and every rule counts; an entry installed later is still found.
TEST_F(DesktopEntryFiles, TheFirstReadAsideMatchesByFileNameUntilItIsIn)
{
    write(u"xterm.desktop"_s, entry("XTerm"));
    write(u"org.example.Tool.desktop"_s, entry("Tool"));
    write(u"tool.desktop"_s, entry("Tool by its file"));
    write(u"tool-launcher.desktop"_s, entry("Tool Launcher") + "StartupWMClass=Tool\n");
    write(u"player.desktop"_s, "[Desktop Entry]\nType=Application\nName=Player\nExec=/opt/bin/play %U\n");

    HeldPool held;
    DesktopEntries entries({ folder() });
    int told = 0;
    entries.readAside([&] { ++told; }, &held.pool);
    EXPECT_TRUE(entries.readingFirst());

    const auto idOf = [](const DesktopEntry* e) { return e ? e->id : u"(none)"_s; };
    struct Case {
        const char16_t* gtkApplicationId;
        const char16_t* wmClass;
        const char16_t* executable;
        const char16_t* whileReading;
        const char16_t* onceIn;
    };
    const Case cases[] = {
        { u"", u"XTerm", u"/usr/bin/xterm", u"xterm", u"xterm" },
        { u"org.example.Tool", u"Tool", u"", u"org.example.Tool", u"org.example.Tool" },
        { u"", u"Tool", u"", u"tool", u"tool-launcher" }, // by StartupWMClass once all are in
        { u"", u"Play", u"/opt/bin/play", u"(none)", u"player" }, // by Exec
    };
    const auto matched = [&](const Case& c) {
        const QString wmClass = QString::fromUtf16(c.wmClass);
        return idOf(entries.match(QString::fromUtf16(c.gtkApplicationId), wmClass, wmClass.toLower(),
            QString::fromUtf16(c.executable)));
    };
    for (const auto& c : cases)
        EXPECT_EQ(matched(c), QString::fromUtf16(c.whileReading))
            << QString::fromUtf16(c.wmClass).toStdString();
    EXPECT_EQ(entries.byId(u"player"_s)->name, u"Player"_s) << "an id is its own file";
    write(u"late.desktop"_s, entry("Late"));
    EXPECT_EQ(idOf(entries.match({}, u"Late"_s, u"late"_s, {})), u"late"_s) << "written during the read";
    EXPECT_EQ(told, 0);

    held.release();
    ASSERT_TRUE(pumpUntil([&] { return told == 1; }, 5000));
    EXPECT_FALSE(entries.readingFirst());
    for (const auto& c : cases)
        EXPECT_EQ(matched(c), QString::fromUtf16(c.onceIn)) << QString::fromUtf16(c.wmClass).toStdString();
    EXPECT_EQ(idOf(entries.match({}, u"Late"_s, u"late"_s, {})), u"late"_s);
    laterTime(write(u"later.desktop"_s, entry("Later")), 5);
    laterTime(folder(), 5);
    EXPECT_EQ(idOf(entries.match({}, u"Later"_s, u"later"_s, {})), u"later"_s) << "installed after the read";
    pumpUntil([] { return false; }, 50);
    EXPECT_EQ(told, 1) << "told once";
}

// Asked for every entry while the first read runs aside, the entries wait for it; the caller of
// the read is told all the same, once.
TEST_F(DesktopEntryFiles, EveryEntryAskedForWaitsForTheFirstRead)
{
    for (const char* name : { "one", "two", "three" })
        write(QLatin1String(name) + u".desktop"_s, entry(name));
    HeldPool held;
    DesktopEntries entries({ folder() });
    int told = 0;
    entries.readAside([&] { ++told; }, &held.pool);
    std::unique_ptr<QThread> release(QThread::create([&held] {
        QThread::msleep(20);
        held.release();
    }));
    release->start();
    EXPECT_EQ(entries.all().size(), 3u);
    release->wait();
    EXPECT_FALSE(entries.readingFirst());
    EXPECT_EQ(told, 0) << "told on this thread's loop, not inside the question";
    ASSERT_TRUE(pumpUntil([&] { return told == 1; }, 5000));
    pumpUntil([] { return false; }, 50);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(entries.all().size(), 3u);
}

// The applications folders are watched once asked: a burst of changes, in the folder, in a
// subfolder made after the watch began, or making a folder that was missing, is told once each.
TEST_F(DesktopEntryFiles, TheInstalledApplicationsTellWhenTheFoldersChange)
{
    write(u"first.desktop"_s, entry("First"));
    const QString later = root.path() + u"/user-applications"_s;
    native::XdgInstalledApplications installed({ later, folder() }, {});
    int told = 0;
    installed.watch([&] { ++told; });
    EXPECT_EQ(installed.scan().size(), 1);

    write(u"second.desktop"_s, entry("Second"));
    write(u"third.desktop"_s, entry("Third"));
    ASSERT_TRUE(pumpUntil([&] { return told == 1; }, 5000));
    pumpUntil([] { return false; }, 2 * native::XdgInstalledApplications::settleMilliseconds);
    EXPECT_EQ(told, 1) << "one word for the burst";
    EXPECT_EQ(installed.scan().size(), 3);

    QDir().mkpath(folder() + u"/vendor"_s);
    ASSERT_TRUE(pumpUntil([&] { return told == 2; }, 5000));
    write(u"vendor/fourth.desktop"_s, entry("Fourth"));
    ASSERT_TRUE(pumpUntil([&] { return told == 3; }, 5000));

    QDir().mkpath(later);
    ASSERT_TRUE(pumpUntil([&] { return told == 4; }, 5000));
    EXPECT_EQ(installed.scan().size(), 4);
}

TEST_F(DesktopEntryFiles, ActionsKeepTheirExecLines)
{
    const QString path = write(u"editor.desktop"_s,
        entry("Editor")
            + "Actions=new-window;\n\n[Desktop Action new-window]\nName=New Window\nExec=editor --new\n"
            + "[Desktop Action prefs]\nExec=editor --prefs\n");
    const auto parsed = DesktopEntries::parse(path, u"editor"_s);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->exec, u"app"_s) << "an action's Exec is not the entry's";
    EXPECT_EQ(parsed->actionExecs.value(u"new-window"_s), u"editor --new"_s);
    EXPECT_EQ(parsed->actionExecs.value(u"prefs"_s), u"editor --prefs"_s);
}

} // namespace
} // namespace deze::native
