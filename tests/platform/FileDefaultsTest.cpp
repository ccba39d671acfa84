#include "platform/linux/FileDefaults.h"
#include "platform/PropertyList.h"
#include "support/Printers.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QPointF>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <atomic>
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
    QString folder = home.configHome() + QStringLiteral("/deze");
    QString domainName = QStringLiteral("com.dezesoftware.deze");
    QString file = folder + QStringLiteral("/com.dezesoftware.deze.plist");

    QStringList filesInFolder() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
};

QVariantMap everyKind()
{
    // XML property lists keep dates to the second.
    const QDateTime date(QDate(2026, 3, 14), QTime(15, 9, 26), Qt::UTC);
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
        FileDefaults defaults(folder);
        auto& domain = defaults.domain(domainName);
        for (auto it = values.begin(); it != values.end(); ++it)
            ASSERT_TRUE(domain.setValue(it.key(), it.value()).has_value()) << it.key().toStdString();
        ASSERT_TRUE(domain.synchronize().has_value());
    }
    ASSERT_TRUE(QFile::exists(file));

    FileDefaults reread(folder);
    auto& domain = reread.domain(domainName);
    EXPECT_EQ(domain.dictionary(), values);
    for (auto it = values.begin(); it != values.end(); ++it)
        EXPECT_EQ(domain.value(it.key())->typeId(), it.value().typeId()) << it.key().toStdString();
    EXPECT_TRUE(reread.takeLoadIssues().empty());
}

TEST_F(FileDefaultsTest, TypedReadsGiveNothingForAbsentOrOtherKinds)
{
    FileDefaults defaults(folder);
    auto& domain = defaults.domain(domainName);
    const auto values = everyKind();
    for (auto it = values.begin(); it != values.end(); ++it)
        ASSERT_TRUE(domain.setValue(it.key(), it.value()));

    EXPECT_EQ(domain.boolValue(QStringLiteral("bool")), true);
    EXPECT_EQ(domain.boolValue(QStringLiteral("int")), std::nullopt);
    EXPECT_EQ(domain.intValue(QStringLiteral("int")), -42);
    EXPECT_EQ(domain.intValue(QStringLiteral("double")), std::nullopt); // has a fraction
    EXPECT_EQ(domain.doubleValue(QStringLiteral("int")), -42.0);
    EXPECT_EQ(domain.doubleValue(QStringLiteral("string")), std::nullopt);
    EXPECT_EQ(domain.stringValue(QStringLiteral("missing")), std::nullopt);
    EXPECT_EQ(domain.stringArrayValue(QStringLiteral("array")), std::nullopt); // not all strings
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
    EXPECT_EQ(domain.setValue(QStringLiteral("k"), QVariantList { QVariant() }).error(),
        platform::DefaultsError::NotAPropertyListValue);
    EXPECT_FALSE(domain.contains(QStringLiteral("k")));
}

TEST_F(FileDefaultsTest, CorruptFileIsKeptAsideReportedAndNotOverwritten)
{
    const QByteArray garbage("<?xml version=\"1.0\"?><plist><dict><key>a</key>");
    home.writeFile(QStringLiteral(".config/deze/com.dezesoftware.deze.plist"), garbage);

    FileDefaults defaults(folder);
    auto& domain = defaults.domain(domainName);
    EXPECT_TRUE(domain.dictionary().isEmpty());

    auto issues = defaults.takeLoadIssues();
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].domain, domainName);
    EXPECT_FALSE(issues[0].reason.isEmpty());
    ASSERT_FALSE(issues[0].keptAsidePath.isEmpty());
    QFile aside(issues[0].keptAsidePath);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), garbage);
    EXPECT_TRUE(defaults.takeLoadIssues().empty()) << "issues are handed out once";

    ASSERT_TRUE(domain.setValue(QStringLiteral("fresh"), true));
    ASSERT_TRUE(domain.synchronize());
    EXPECT_EQ(filesInFolder().size(), 2);
    QFile kept(issues[0].keptAsidePath);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage);
}

TEST_F(FileDefaultsTest, TopLevelThatIsNotADictionaryCountsAsUnreadable)
{
    auto bytes = platform::PropertyList::serialize(QVariantList { qlonglong(1) });
    ASSERT_TRUE(bytes);
    home.writeFile(QStringLiteral(".config/deze/com.dezesoftware.deze.plist"), *bytes);
    FileDefaults defaults(folder);
    defaults.domain(domainName);
    EXPECT_EQ(defaults.takeLoadIssues().size(), 1u);
}

TEST_F(FileDefaultsTest, BinaryFilesAreReadToo)
{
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
    for (const auto& name : { QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral(".hidden"),
             QStringLiteral("") }) {
        auto& domain = defaults.domain(name);
        ASSERT_TRUE(domain.setValue(QStringLiteral("x"), true));
        EXPECT_EQ(domain.synchronize().error(), platform::DefaultsError::WriteFailed) << name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(home.configHome() + QStringLiteral("/escape.plist")));
}

TEST_F(FileDefaultsTest, RemovePersistentDomainDeletesTheFile)
{
    FileDefaults defaults(folder);
    auto& domain = defaults.domain(domainName);
    ASSERT_TRUE(domain.setValue(QStringLiteral("x"), true));
    ASSERT_TRUE(domain.synchronize());
    ASSERT_TRUE(QFile::exists(file));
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
    const auto make = [&](const QString& name, qint64 secondsAgo) {
        const QString path = home.writeFile(QStringLiteral(".config/deze/") + name, "half a save");
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime);
        return path;
    };
    const QString stale = make(QStringLiteral("com.dezesoftware.deze.plist.Ab3xZ9"), 3600);
    const QStringList kept {
        make(QStringLiteral("com.dezesoftware.deze.plist.Qw12er"), 0), // a save in progress
        make(QStringLiteral("com.dezesoftware.other.plist.Ab3xZ9"), 3600), // another domain's
        make(QStringLiteral("com.dezesoftware.deze.plist.unreadable-20250101-000000"), 3600),
        make(QStringLiteral("com.dezesoftware.deze.plist.Ab3x"), 3600),
    };
    const QString target = home.writeFile(QStringLiteral("elsewhere/precious"), "keep me");
    const QString link = folder + QStringLiteral("/com.dezesoftware.deze.plist.Lnk123");
    ASSERT_TRUE(QFile::link(target, link));
    QDir().mkpath(folder + QStringLiteral("/com.dezesoftware.deze.plist.Dir123"));

    FileDefaults defaults(folder);
    EXPECT_EQ(defaults.domain(domainName).intValue(QStringLiteral("k")), 1);

    EXPECT_FALSE(QFileInfo::exists(stale));
    for (const QString& path : kept)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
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
    ASSERT_TRUE(QDir().mkpath(folder));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO), 0);
    std::atomic<bool> done = false;
    std::atomic<int> seen = 0;
    std::atomic<int> readableByOthers = 0;
    std::thread watcher([&] {
        alignas(inotify_event) char buffer[4096];
        while (!done) {
            pollfd p { watch, POLLIN, 0 };
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                struct stat info {};
                const QByteArray path = QFile::encodeName(folder) + '/' + QByteArray(event->name);
                if (event->len > 0 && ::stat(path.constData(), &info) == 0) {
                    ++seen;
                    if ((info.st_mode & 0077) != 0)
                        ++readableByOthers;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    });
    {
        FileDefaults defaults(folder);
        auto& domain = defaults.domain(domainName);
        for (int i = 0; i < 30; ++i) {
            ASSERT_TRUE(domain.setValue(QStringLiteral("n"), i));
            ASSERT_TRUE(domain.synchronize());
        }
    }
    done = true;
    watcher.join();
    ::close(watch);
    EXPECT_GT(seen, 0);
    EXPECT_EQ(readableByOthers, 0);
    EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}

} // namespace
