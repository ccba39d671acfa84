/*
 * Exercises a settings store kept in property list files, using real files in a temporary home,
 * and compares what is on disk with what the store answers. A test puts values in through a domain
 * or writes the bytes itself, calls synchronize() to bring memory and file together, then reads
 * the result back with stored(), a second store or a plain QFile. Unreadable input is traced
 * through takeLoadIssues() and the path it was kept under. Edits by another program are played by
 * edit() and gathered in told once follow() has connected the signal. Order matters: a file meant
 * to be met at load is written before its domain is first asked for, and follow() comes before the
 * edit it should hear.
 */
#include "platform/linux/FileDefaults.h"
#include "platform/PropertyList.h"
#include "support/HostilePropertyLists.h"
#include "support/Printers.h"
#include "support/TempHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointF>
#include <QTimeZone>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>

using namespace deze;
using deze::native::FileDefaults;

namespace {

class FileDefaultsTest : public ::testing::Test {
protected:
    test::TempHome home;
    // Members are initialised in the order they are declared, so home must stay above folder and
    // folder above file: each path is built from the one before.
    QString folder = home.configHome() + QStringLiteral("/deze");
    QString domainName = QStringLiteral("com.dezesoftware.deze");
    // The domain's name with .plist added. Tests that plant a file spell the same place relative
    // to the home, as .config/deze/..., so these spellings have to change together.
    QString file = folder + QStringLiteral("/com.dezesoftware.deze.plist");

    // Sorted by name so a test can compare the whole list. Folders are left out, and so are names
    // that start with a dot, as QDir::Hidden is not asked for.
    QStringList filesInFolder() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    // An editor's save: the whole file written beside it, then renamed over it (or over the file
    // a link points to).
    static void edit(const QString& path, const QVariantMap& values)
    {
        // Renaming over a link would replace the link itself, so its target is looked up first.
        // The canonical path of a link to nothing is empty, so the target has to exist.
        const QString target = QFileInfo(path).isSymLink() ? QFileInfo(path).canonicalFilePath() : path;
        QFile file(target + QStringLiteral("~"));
        // A failed ASSERT leaves this helper but not the test that called it; the test goes on
        // with the file unedited.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The result is dereferenced unchecked, so values may hold nothing but kinds that have a
        // property list form.
        file.write(*platform::PropertyList::serialize(values, platform::PropertyList::Format::Xml));
        // Closing flushes the buffered bytes; renamed earlier, the file could be seen under its
        // final name before its content is in.
        file.close();
        // std::rename replaces an existing target in one step, whereas QFile::rename refuses when
        // the new name is taken.
        ASSERT_EQ(std::rename(qPrintable(file.fileName()), qPrintable(target)), 0);
    }
    // Reads the file without going through the store, so a test sees what was really saved. A
    // missing file, an unparsable one and a top level that is no dictionary all come back as the
    // same empty map.
    static QVariantMap stored(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return platform::PropertyList::parse(file.readAll()).value_or(QVariant()).toMap();
    }
    // Outside changes in the order they were signalled; tests index it by how many edits have been
    // heard so far.
    std::vector<platform::DefaultsOutsideChange> told;
    void follow(platform::DefaultsDomain& domain)
    {
        // The lambda holds the fixture and has no context object, so the connection lasts as long
        // as the domain. The domains belong to stores local to a test body, which end before the
        // fixture does.
        QObject::connect(&domain, &platform::DefaultsDomain::changedOutside,
            [this](const platform::DefaultsOutsideChange& change) { told.push_back(change); });
    }
};

// One value for each kind the store has to carry. Whole numbers are given as qlonglong because the
// reread test compares type ids, and a plain int has a different one.
QVariantMap everyKind()
{
    // XML property lists keep dates to the second.
    const QDateTime date(QDate(2026, 3, 14), QTime(15, 9, 26), Qt::UTC);
    // The awkward cases are deliberate: false and an empty string must be stored and not taken for
    // absent, and 1 << 40 is 1099511627776, which does not fit 32 bits. The data is eight written
    // bytes plus the literal's closing null, nine in all, so nulls at both ends must survive.
    return {
        { QStringLiteral("bool"), true },
        { QStringLiteral("falseBool"), false },
        { QStringLiteral("int"), qlonglong(-42) },
        { QStringLiteral("bigInt"), qlonglong(1) << 40 },
        { QStringLiteral("double"), 0.35 },
        { QStringLiteral("string"), QStringLiteral("Grüße <&> \"quoted\"") },
        { QStringLiteral("emptyString"), QString() },
        { QStringLiteral("data"), QByteArray("\x00\x01\xff json", 9) },
        { QStringLiteral("date"), date },
        { QStringLiteral("array"),
            QVariantList { qlonglong(1), QStringLiteral("two"), QVariantList { false } } },
        { QStringLiteral("dict"),
            QVariantMap { { QStringLiteral("nested"), QVariantMap { { QStringLiteral("x"), 1.5 } } } } },
    };
}

TEST_F(FileDefaultsTest, EveryValueKindSurvivesTheFile)
{
    const QVariantMap values = everyKind();
    {
        // The inner scope ends this store before the file is read again, so nothing is still held
        // open or pending when the second one loads.
        FileDefaults defaults(folder);
        auto& domain = defaults.domain(domainName);
        for (auto it = values.begin(); it != values.end(); ++it)
            ASSERT_TRUE(domain.setValue(it.key(), it.value()).has_value()) << it.key().toStdString();
        ASSERT_TRUE(domain.synchronize().has_value());
    }
    ASSERT_TRUE(QFile::exists(file));

    // A second store starts with nothing in memory, so what it answers can only have come from the
    // file.
    FileDefaults reread(folder);
    auto& domain = reread.domain(domainName);
    EXPECT_EQ(domain.dictionary(), values);
    // QVariant's comparison treats equal numbers of different types as equal, so the dictionary
    // check alone would miss an integer that came back as a double.
    for (auto it = values.begin(); it != values.end(); ++it)
        EXPECT_EQ(domain.value(it.key())->typeId(), it.value().typeId()) << it.key().toStdString();
    EXPECT_TRUE(reread.takeLoadIssues().empty());
}

// Nothing is synchronized here: the typed reads answer from the values set in memory.
TEST_F(FileDefaultsTest, TypedReadsGiveNothingForAbsentOrOtherKinds)
{
    FileDefaults defaults(folder);
    auto& domain = defaults.domain(domainName);
    const auto values = everyKind();
    for (auto it = values.begin(); it != values.end(); ++it)
        ASSERT_TRUE(domain.setValue(it.key(), it.value()));

    EXPECT_EQ(domain.boolValue(QStringLiteral("bool")), true);
    // No truth value is made out of a number: -42 stays an integer and the answer is empty, not
    // true.
    EXPECT_EQ(domain.boolValue(QStringLiteral("int")), std::nullopt);
    EXPECT_EQ(domain.intValue(QStringLiteral("int")), -42);
    EXPECT_EQ(domain.intValue(QStringLiteral("double")), std::nullopt); // has a fraction
    // Conversion goes one way: the integer -42 widens to -42.0 without loss, while 0.35 above is
    // not cut down to 0.
    EXPECT_EQ(domain.doubleValue(QStringLiteral("int")), -42.0);
    EXPECT_EQ(domain.doubleValue(QStringLiteral("string")), std::nullopt);
    EXPECT_EQ(domain.stringValue(QStringLiteral("missing")), std::nullopt);
    // The array holds a number, a string and a list. One element of another kind empties the whole
    // answer; the string "two" is not handed back alone.
    EXPECT_EQ(domain.stringArrayValue(QStringLiteral("array")), std::nullopt); // not all strings
    // A QStringList is accepted as it is, with no need to wrap its strings in a QVariantList
    // first.
    ASSERT_TRUE(
        domain.setValue(QStringLiteral("names"), QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    EXPECT_EQ(domain.stringArrayValue(QStringLiteral("names")),
        (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
}

TEST_F(FileDefaultsTest, RefusesValuesWithNoPropertyListForm)
{
    FileDefaults defaults(folder);
    auto& domain = defaults.domain(domainName);
    EXPECT_EQ(domain.setValue(QStringLiteral("k"), QVariant::fromValue(QPointF(1, 2))).error(),
        platform::DefaultsError::NotAPropertyListValue);
    // The list itself is a legal kind but its one element is an invalid variant, so the check has
    // to go down into containers.
    EXPECT_EQ(domain.setValue(QStringLiteral("k"), QVariantList { QVariant() }).error(),
        platform::DefaultsError::NotAPropertyListValue);
    // Both refusals used the same key, so this shows that neither left a part of its value behind.
    EXPECT_FALSE(domain.contains(QStringLiteral("k")));
}

TEST_F(FileDefaultsTest, CorruptFileIsKeptAsideReportedAndNotOverwritten)
{
    // Cut off in the middle: the key is closed, but the dictionary and the list around it are not.
    const QByteArray garbage("<?xml version=\"1.0\"?><plist><dict><key>a</key>");
    home.writeFile(QStringLiteral(".config/deze/com.dezesoftware.deze.plist"), garbage);

    FileDefaults defaults(folder);
    auto& domain = defaults.domain(domainName);
    EXPECT_TRUE(domain.dictionary().isEmpty());

    auto issues = defaults.takeLoadIssues();
    // An ASSERT, since the lines below index the first issue and would read past an empty list.
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].domain, domainName);
    EXPECT_FALSE(issues[0].reason.isEmpty());
    ASSERT_FALSE(issues[0].keptAsidePath.isEmpty());
    QFile aside(issues[0].keptAsidePath);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), garbage);
    EXPECT_TRUE(defaults.takeLoadIssues().empty()) << "issues are handed out once";

    // A failed load leaves the domain usable: it starts empty and takes new values, and the save
    // then makes a new file under the usual name.
    ASSERT_TRUE(domain.setValue(QStringLiteral("fresh"), true));
    ASSERT_TRUE(domain.synchronize());
    // The new settings file and the copy kept aside. A third would be a leftover of the save, a
    // single one would mean the copy was lost.
    EXPECT_EQ(filesInFolder().size(), 2);
    QFile kept(issues[0].keptAsidePath);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage);
}

TEST_F(FileDefaultsTest, TopLevelThatIsNotADictionaryCountsAsUnreadable)
{
    // A list holding the number 1 parses without error, so the refusal here comes from the kind of
    // the top level and not from the parser.
    auto bytes = platform::PropertyList::serialize(QVariantList { qlonglong(1) });
    ASSERT_TRUE(bytes);
    home.writeFile(QStringLiteral(".config/deze/com.dezesoftware.deze.plist"), *bytes);
    FileDefaults defaults(folder);
    // No value is read: asking for the domain is enough for the issue to be there to take.
    defaults.domain(domainName);
    EXPECT_EQ(defaults.takeLoadIssues().size(), 1u);
}

// Files that crashed every start or grew without bound once read: set aside and reported.
TEST_F(FileDefaultsTest, AListNestedTooDeeplyOrUnfoldingWithoutEndIsKeptAside)
{
    // The first two rows expect one reason from both encodings, so the depth limit has to hold for
    // XML and binary alike.
    const std::pair<QByteArray, QString> files[] = {
        { test::deeplyNestedXml(175'000), QStringLiteral("nested too deeply") },
        { test::deeplyNestedBinary(175'000), QStringLiteral("nested too deeply") },
        { test::sharedReferencesBinary(40), QStringLiteral("it unfolds into too many values") },
    };
    for (const auto& [bytes, reason] : files) {
        SCOPED_TRACE(reason.toStdString());
        // Clears the file kept aside in the round before, so each round starts with the planted
        // file alone.
        QDir(folder).removeRecursively();
        home.writeFile(QStringLiteral(".config/deze/com.dezesoftware.deze.plist"), bytes);
        FileDefaults defaults(folder);
        EXPECT_TRUE(defaults.domain(domainName).dictionary().isEmpty());
        const auto issues = defaults.takeLoadIssues();
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_EQ(issues[0].reason, reason);
        QFile aside(issues[0].keptAsidePath);
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), bytes);
        // The file was moved aside and not copied: its usual name is free again before anything is
        // saved.
        EXPECT_FALSE(QFileInfo::exists(file));
    }
}

TEST_F(FileDefaultsTest, BinaryFilesAreReadToo)
{
    // The store is not told the format and has to recognise it from the bytes. 2.5 has an exact
    // binary form, so the plain comparison below holds.
    auto bytes = platform::PropertyList::serialize(
        QVariantMap { { QStringLiteral("k"), 2.5 } }, platform::PropertyList::Format::Binary);
    ASSERT_TRUE(bytes);
    home.writeFile(QStringLiteral(".config/deze/com.dezesoftware.deze.plist"), *bytes);
    FileDefaults defaults(folder);
    EXPECT_EQ(defaults.domain(domainName).doubleValue(QStringLiteral("k")), 2.5);
}

TEST_F(FileDefaultsTest, DomainNamesThatLeaveTheFolderAreNeverStored)
{
    FileDefaults defaults(folder);
    // The long name would make a file name of 202 + 6 = 208 characters, still under the usual
    // Linux limit of 255 bytes, so its refusal has to come from the store's own rule and not from
    // the file system.
    for (const auto& name : { QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral(".hidden"),
             QStringLiteral(""), QStringLiteral("-flag"), QStringLiteral("a..b"), QStringLiteral("caf\u00e9"),
             QString(202, u'a') }) {
        auto& domain = defaults.domain(name);
        // Such a domain still takes values in memory; the bad name is reported when it is to be
        // written.
        ASSERT_TRUE(domain.setValue(QStringLiteral("x"), true));
        EXPECT_EQ(domain.synchronize().error(), platform::DefaultsError::WriteFailed) << name.toStdString();
    }
    // This is where the first name would have landed: one level above the settings folder.
    EXPECT_FALSE(QFile::exists(home.configHome() + QStringLiteral("/escape.plist")));
}

TEST_F(FileDefaultsTest, RemovePersistentDomainDeletesTheFile)
{
    FileDefaults defaults(folder);
    auto& domain = defaults.domain(domainName);
    ASSERT_TRUE(domain.setValue(QStringLiteral("x"), true));
    ASSERT_TRUE(domain.synchronize());
    // Makes sure there is a file to delete, or the check after the removal would prove nothing.
    ASSERT_TRUE(QFile::exists(file));
    // No synchronize() follows, so the removal has to reach the disk by itself.
    ASSERT_TRUE(domain.removePersistentDomain());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(domain.dictionary().isEmpty());
}

// A save killed between writing its temporary sibling and renaming it leaves the sibling; the
// next start removes exactly those: ours, settled, regular, beside our own file.
TEST_F(FileDefaultsTest, SiblingsLeftByAKilledSaveGoAtTheNextStart)
{
    const QByteArray settings
        = *platform::PropertyList::serialize(QVariantMap { { QStringLiteral("k"), 1 } });
    home.writeFile(QStringLiteral(".config/deze/com.dezesoftware.deze.plist"), settings);
    // Writes a file and sets its modification time back by the given seconds; 0 leaves it looking
    // just written.
    const auto make = [&](const QString& name, qint64 secondsAgo) {
        const QString path = home.writeFile(QStringLiteral(".config/deze/") + name, "half a save");
        QFile f(path);
        // Setting a file's time needs it open, and ReadWrite opens it without truncating the
        // content.
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime);
        return path;
    };
    // An hour old, with an ending of six letters and digits after the settings file's full name:
    // the pattern that is to be removed.
    const QString stale = make(QStringLiteral("com.dezesoftware.deze.plist.Ab3xZ9"), 3600);
    // Each of these differs from the stale file in one respect: its age, its domain, or an ending
    // that is not six characters long ("Ab3x" has four).
    const QStringList kept {
        make(QStringLiteral("com.dezesoftware.deze.plist.Qw12er"), 0), // a save in progress
        make(QStringLiteral("com.dezesoftware.other.plist.Ab3xZ9"), 3600), // another domain's
        make(QStringLiteral("com.dezesoftware.deze.plist.unreadable-20250101-000000"), 3600),
        make(QStringLiteral("com.dezesoftware.deze.plist.Ab3x"), 3600),
    };
    const QString target = home.writeFile(QStringLiteral("elsewhere/precious"), "keep me");
    // The link and the folder below both carry a six-character ending too, so the name alone would
    // not spare them.
    const QString link = folder + QStringLiteral("/com.dezesoftware.deze.plist.Lnk123");
    ASSERT_TRUE(QFile::link(target, link));
    QDir().mkpath(folder + QStringLiteral("/com.dezesoftware.deze.plist.Dir123"));

    FileDefaults defaults(folder);
    // Asking for the domain loads its file, so the leftovers are checked after this and not
    // before.
    EXPECT_EQ(defaults.domain(domainName).intValue(QStringLiteral("k")), 1);

    EXPECT_FALSE(QFileInfo::exists(stale));
    for (const QString& path : kept)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // Asks about the link itself; QFileInfo::exists() would follow it and tell of the target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile precious(target);
    ASSERT_TRUE(precious.open(QIODevice::ReadOnly));
    EXPECT_EQ(precious.readAll(), "keep me");
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/com.dezesoftware.deze.plist.Dir123")).isDir());
}

// Another user must never read a byte of the settings, not even of a save's temporary sibling:
// a watcher stats every file the moment it appears in the folder.
TEST_F(FileDefaultsTest, EveryFileOfASaveIsTheUsersAloneFromItsCreation)
{
    // A watch can only be put on a folder that exists, so it is made here and not left to the
    // first save.
    ASSERT_TRUE(QDir().mkpath(folder));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // IN_CREATE tells of a temporary sibling as it is made, IN_MOVED_TO of the rename to the final
    // name.
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO), 0);
    // Shared between the test's thread and the watcher without a lock, hence atomic.
    std::atomic<bool> done = false;
    std::atomic<int> seen = 0;
    std::atomic<int> readableByOthers = 0;
    std::thread watcher([&] {
        // The bytes are read as inotify_event records, so the buffer needs that type's alignment.
        alignas(inotify_event) char buffer[4096];
        while (!done) {
            pollfd p { watch, POLLIN, 0 };
            // The wait ends after 20 ms even without events, so the watcher soon sees that done
            // was set and join() does not hang.
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                struct stat info { };
                const QByteArray path = QFile::encodeName(folder) + '/' + QByteArray(event->name);
                // A sibling may already have been renamed by the time its event is read; stat then
                // fails and the event is not counted.
                if (event->len > 0 && ::stat(path.constData(), &info) == 0) {
                    ++seen;
                    // 0077 covers the group's and the others' bits: a mode of 0600 gives 0, while
                    // 0644 gives 0044 and is counted.
                    if ((info.st_mode & 0077) != 0)
                        ++readableByOthers;
                }
                // Records vary in length: each is a fixed header followed by len bytes of name,
                // padding included. Stepping by the header alone would land inside the name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    });
    {
        FileDefaults defaults(folder);
        auto& domain = defaults.domain(domainName);
        // A sibling lives only briefly, so many saves give the watcher many chances to catch one.
        // The value changes each time so that there is something to write.
        for (int i = 0; i < 30; ++i) {
            ASSERT_TRUE(domain.setValue(QStringLiteral("n"), i));
            ASSERT_TRUE(domain.synchronize());
        }
    }
    done = true;
    // The watcher has to end before the descriptor is closed, as it polls and reads from it.
    watcher.join();
    ::close(watch);
    // Without a file seen, the zero below would hold for a watcher that caught nothing.
    EXPECT_GT(seen, 0);
    EXPECT_EQ(readableByOthers, 0);
    EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}

// A save never loses an edit made to the file meanwhile: keys changed on one side each keep their
// change; a key changed on both sides keeps the program's value, and the outside version is kept
// whole beside the file, for this user alone; a version that is no property list is kept aside.
TEST_F(FileDefaultsTest, AnOutsideEditIsReadInBeforeTheNextSave)
{
    FileDefaults defaults(folder);
    auto& domain = defaults.domain(domainName);
    follow(domain);
    const auto key = [](const char* name) { return QString::fromLatin1(name); };
    const QVariantMap start { { key("shared"), qlonglong(1) }, { key("mine"), key("a") },
        { key("theirs"), key("a") } };
    ASSERT_TRUE(domain.replaceDictionary(start));
    // This saved state is what both sides are measured against: a key counts as changed where it
    // differs from here.
    ASSERT_TRUE(domain.synchronize());

    edit(file,
        { { key("shared"), qlonglong(1) }, { key("mine"), key("a") }, { key("theirs"), key("b") },
            { key("added"), true } });
    // No event loop runs between the edit and the save, so synchronize() has to find the edit by
    // itself. Here "mine" goes from a to b in the program, "theirs" from a to b in the file, and
    // both must come out as b.
    ASSERT_TRUE(domain.setValue(key("mine"), key("b")));
    ASSERT_TRUE(domain.synchronize());
    EXPECT_EQ(stored(file),
        (QVariantMap { { key("shared"), qlonglong(1) }, { key("mine"), key("b") },
            { key("theirs"), key("b") }, { key("added"), true } }));
    ASSERT_EQ(told.size(), 1u);
    // The keys come in name order. "mine" is missing because the edit left it at its saved value;
    // only the program changed it.
    EXPECT_EQ(told[0].changedKeys, (QStringList { key("added"), key("theirs") }));
    EXPECT_TRUE(told[0].conflictingKeys.isEmpty());
    EXPECT_TRUE(told[0].keptAsidePath.isEmpty());
    EXPECT_EQ(domain.stringValue(key("theirs")), key("b"));
    EXPECT_EQ(filesInFolder(), QStringList { QStringLiteral("com.dezesoftware.deze.plist") })
        << "nothing kept aside";

    QVariantMap outside = stored(file);
    // Last saved as 1, now 2 in the file and soon 3 in the program: the file ends with 3, and the
    // copy kept aside still holds 2.
    outside.insert(key("shared"), qlonglong(2));
    edit(file, outside);
    ASSERT_TRUE(domain.setValue(key("shared"), 3));
    ASSERT_TRUE(domain.synchronize());
    EXPECT_EQ(stored(file).value(key("shared")), qlonglong(3));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].conflictingKeys, QStringList { key("shared") });
    EXPECT_EQ(told[1].path, file);
    EXPECT_TRUE(told[1].keptAsidePath.startsWith(file + QStringLiteral(".outside-")));
    EXPECT_EQ(stored(told[1].keptAsidePath), outside);
    EXPECT_EQ(QFileInfo(told[1].keptAsidePath).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // This time the file is cut short while the store is running, not before it loads. The
    // domain's values in memory stay and are written out again.
    home.writeFile(QStringLiteral(".config/deze/com.dezesoftware.deze.plist"), "<plist><dict><key>");
    ASSERT_TRUE(domain.setValue(key("mine"), key("c")));
    ASSERT_TRUE(domain.synchronize());
    EXPECT_EQ(stored(file).value(key("mine")), key("c"));
    ASSERT_EQ(told.size(), 3u);
    // The ending tells the two cases apart: .outside- for a readable version that conflicted,
    // .unreadable- for one that could not be parsed.
    EXPECT_TRUE(told[2].keptAsidePath.startsWith(file + QStringLiteral(".unreadable-")));
    QFile unreadable(told[2].keptAsidePath);
    ASSERT_TRUE(unreadable.open(QIODevice::ReadOnly));
    EXPECT_EQ(unreadable.readAll(), QByteArray("<plist><dict><key>"));
}

// With nothing waiting to be saved, an edit is read in as soon as the file is heard to change.
TEST_F(FileDefaultsTest, AnOutsideEditIsHeardWhileNothingWaitsToBeSaved)
{
    FileDefaults defaults(folder);
    auto& domain = defaults.domain(domainName);
    follow(domain);
    ASSERT_TRUE(domain.setValue(QStringLiteral("n"), 1));
    ASSERT_TRUE(domain.synchronize());
    // Everything was saved just before, so no later save would bring this edit in: the notice
    // alone has to.
    edit(file, { { QStringLiteral("n"), qlonglong(2) } });
    QElapsedTimer
        waited; // the kernel's notice comes at once; the bound only keeps a broken watch from hanging
    waited.start();
    while (told.empty() && waited.elapsed() < 5000) {
        // The notice arrives through the event loop, which a test body does not run by itself.
        // Each turn lasts about 10 ms, then told is looked at again.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].changedKeys, QStringList { QStringLiteral("n") });
    EXPECT_EQ(domain.intValue(QStringLiteral("n")), 2);
}

// A settings file linked from a folder of the user's own stays a link: the save replaces the file
// it points to, atomically and readable by this user alone.
TEST_F(FileDefaultsTest, ASaveWritesThroughALinkToItsTarget)
{
    // Kept outside the settings folder, so that a store writing beside the link and one writing
    // beside the target can be told apart.
    const QString target = home.path() + QStringLiteral("/dotfiles/deze.plist");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The target does not exist yet and so is no link; edit() writes it directly, with the
    // process's ordinary permissions.
    edit(target, { { QStringLiteral("a"), qlonglong(1) } });
    ASSERT_TRUE(QFile::link(target, file));

    FileDefaults defaults(folder);
    auto& domain = defaults.domain(domainName);
    EXPECT_EQ(domain.intValue(QStringLiteral("a")), 1);
    ASSERT_TRUE(domain.setValue(QStringLiteral("b"), true));
    ASSERT_TRUE(domain.synchronize());
    EXPECT_TRUE(QFileInfo(file).isSymLink());
    EXPECT_EQ(QFileInfo(file).symLinkTarget(), target);
    EXPECT_EQ(stored(target),
        (QVariantMap { { QStringLiteral("a"), qlonglong(1) }, { QStringLiteral("b"), true } }));
    // The save puts a new file in the target's place, so the wider permissions edit() may have
    // given it are gone.
    EXPECT_EQ(QFileInfo(target).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    // The one name listed is the link, which counts as a file because it points to one.
    EXPECT_EQ(filesInFolder(), QStringList { QStringLiteral("com.dezesoftware.deze.plist") });

    // An edit of the target is read in too.
    edit(file, { { QStringLiteral("a"), qlonglong(5) }, { QStringLiteral("b"), true } });
    // The edit moved "a" from 1 to 5 in the target while the program adds "c". The save has to
    // compare with the target's content and keep the 5 instead of writing back its own 1.
    ASSERT_TRUE(domain.setValue(QStringLiteral("c"), 1));
    ASSERT_TRUE(domain.synchronize());
    EXPECT_EQ(stored(target).value(QStringLiteral("a")), qlonglong(5));
}

} // namespace
