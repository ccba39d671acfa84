/*
 * Checks that one instance at a time holds the channel as primary and that others reach it through
 * a Unix socket. The fixture points the runtime folder into a temporary home and gives the helper
 * process the same environment, so both sides arrive at the same socket. The primary under test
 * usually lives in the test's own thread, so code that waits for the helper or a raw socket has to
 * keep running the event loop. The later tests skip the helper and write bytes straight to the
 * socket.
 */
#include "platform/linux/LocalInstanceChannel.h"
#include "platform/linux/XdgPaths.h"
#include "support/Printers.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using deze::native::LocalInstanceChannel;
using deze::native::XdgPaths;
using deze::platform::InstanceChannelError;

namespace {

// Given to the channels here and to the helper as its first argument; both sides must use the same
// one to meet.
const QString bundle = QStringLiteral("com.dezesoftware.deze.test");

// Each member is built from those above it, from home down to first, so their order must not
// change.
class LocalInstanceChannelTest : public ::testing::Test {
protected:
    deze::test::TempHome home;
    QString runtime = home.path() + QStringLiteral("/run");
    // Runs while the fixture is built, so the folder exists with access for its owner alone before
    // paths and first are made from it.
    QProcessEnvironment environment = [this] {
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        return env;
    }();
    XdgPaths paths { environment };
    LocalInstanceChannel first { paths, bundle, ::getuid() };

    // Runs the second instance to its end, serving this one's events meanwhile.
    int runSecondInstance(const QStringList& arguments)
    {
        QProcess helper;
        helper.setProcessEnvironment(environment);
        helper.start(QStringLiteral(DEZE_INSTANCE_HELPER), QStringList { bundle } + arguments);
        const QDeadlineTimer deadline(20000);
        // Blocking until the helper ends could hang: it may be waiting for a reply that only this
        // thread's event loop can send. So short turns of event handling and waiting alternate.
        while (helper.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            helper.waitForFinished(5);
        }
        // One more turn delivers what reached the channel just as the helper ended.
        QCoreApplication::processEvents();
        // A crash becomes -1, a value none of the tests expects.
        return helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -1;
    }
};

TEST_F(LocalInstanceChannelTest, SecondInstanceHandsOverExactlyItsExistingFiles)
{
    ASSERT_TRUE(first.becomePrimary());
    std::vector<QStringList> received;
    QObject::connect(&first, &deze::platform::InstanceChannel::packagesReceived,
        [&](const QStringList& list) { received.push_back(list); });
    const QString a = home.writeFile(QStringLiteral("a.qpak"), "zip");
    const QString b = home.writeFile(QStringLiteral("with space ü.qpak"), "zip");
    QDir().mkpath(home.path() + QStringLiteral("/dir.qpak"));

    // Four paths go in; the missing one and the folder are dropped without failing the request,
    // and the two files arrive in their order in a single signal.
    EXPECT_EQ(runSecondInstance({ QStringLiteral("send"), a, home.path() + QStringLiteral("/missing.qpak"),
                  home.path() + QStringLiteral("/dir.qpak"), b }),
        0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.front(), (QStringList { a, b }));
}

TEST_F(LocalInstanceChannelTest, QuitRequestReachesThePrimary)
{
    ASSERT_TRUE(first.becomePrimary());
    int quits = 0;
    QObject::connect(&first, &deze::platform::InstanceChannel::quitRequested, [&] { ++quits; });
    EXPECT_EQ(runSecondInstance({ QStringLiteral("quit") }), 0);
    EXPECT_EQ(quits, 1);
}

TEST_F(LocalInstanceChannelTest, WithoutAPrimaryNothingIsRunning)
{
    // The fixture has already built first, but only becomePrimary claims the place, so the helper
    // finds no primary and exits with 3.
    EXPECT_EQ(
        runSecondInstance({ QStringLiteral("send"), home.writeFile(QStringLiteral("a.qpak"), "z") }), 3);
    EXPECT_FALSE(first.isAnotherRunning());
    EXPECT_EQ(first.sendOpenPackages({ home.writeFile(QStringLiteral("b.qpak"), "z") }).error(),
        InstanceChannelError::NoPrimary);
}

TEST_F(LocalInstanceChannelTest, OnePrimaryAtATimeAndAStaleSocketIsTakenOver)
{
    ASSERT_TRUE(first.becomePrimary());
    EXPECT_EQ(QFileInfo(first.socketPath()).absolutePath(), runtime + QStringLiteral("/deze"));
    // Shares the process with first, so the exclusion has to hold between two objects and not just
    // between processes. It is also why the process id found below is the test's own.
    LocalInstanceChannel second { paths, bundle, ::getuid() };
    EXPECT_TRUE(second.isAnotherRunning());
    EXPECT_EQ(second.becomePrimary().error(), InstanceChannelError::AlreadyInUse);
    EXPECT_EQ(second.primaryProcessId(), qint64(::getpid())) << "the listener's process";
    EXPECT_FALSE(first.primaryProcessId().has_value()) << "the primary has no other to name";

    // No events run between this call and the checks after it, so resigning has to take effect at
    // once.
    first.resign();
    EXPECT_FALSE(second.isAnotherRunning());
    EXPECT_FALSE(second.primaryProcessId().has_value());
    // A socket file nobody listens on, as a crashed instance leaves it.
    QFile stale(first.socketPath());
    // Opening for writing leaves a plain file at the path. A Unix socket cannot be bound to a path
    // that exists, so taking over includes clearing it.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_TRUE(second.becomePrimary());
    EXPECT_TRUE(second.isPrimary());
}

TEST_F(LocalInstanceChannelTest, AFolderThatIsNotOursAloneIsRefused)
{
    const QString elsewhere = home.path() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    // The link is in place before becomePrimary first needs the folder, so the channel meets it
    // instead of making a folder of its own.
    ASSERT_TRUE(QFile::link(elsewhere, runtime + QStringLiteral("/deze")));
    EXPECT_EQ(first.becomePrimary().error(), InstanceChannelError::UnsafeFolder);
}

TEST_F(LocalInstanceChannelTest, WithoutARuntimeFolderAPrivateTemporaryOneIsUsed)
{
    auto env = environment;
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), home.path() + QStringLiteral("/tmp"));
    XdgPaths noRuntime { env };
    LocalInstanceChannel channel { noRuntime, bundle, ::getuid() };
    ASSERT_TRUE(channel.becomePrimary());
    const QString folder = QFileInfo(channel.socketPath()).absolutePath();
    // The user id is part of the name, which keeps users apart in a shared temporary folder: user
    // 1000 gets deze-1000.
    EXPECT_EQ(folder, home.path() + QStringLiteral("/tmp/deze-") + QString::number(::getuid()));
    const auto permissions = QFile::permissions(folder);
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
}

// Instances started at the same moment: each time exactly one of them becomes the primary.
TEST_F(LocalInstanceChannelTest, OfInstancesStartedTogetherExactlyOneBecomesPrimary)
{
    // A race shows only now and then, so 12 starts are repeated 8 times, 96 processes in all.
    constexpr int rounds = 8;
    constexpr int together = 12;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<QProcess>> instances;
        for (int i = 0; i < together; ++i) {
            // QProcess can be neither copied nor moved, so the vector holds pointers.
            auto& helper = *instances.emplace_back(std::make_unique<QProcess>());
            helper.setProcessEnvironment(environment);
            helper.start(QStringLiteral(DEZE_INSTANCE_HELPER), { bundle, QStringLiteral("primary") });
        }
        int primaries = 0;
        int answers = 0;
        for (auto& helper : instances) {
            // Ends with a full line, or when the helper exits or stays silent for 20 seconds. The
            // answer is then empty and counts as neither word, so answers falls below 12.
            while (!helper->canReadLine() && helper->waitForReadyRead(20000)) { }
            const QByteArray answer = helper->readLine().trimmed();
            answers += answer == "primary" || answer == "refused";
            primaries += answer == "primary";
        }
        // Input is closed only after all have answered. A primary that left earlier would free the
        // place for a slower starter, and two could rightly say "primary" in one round.
        for (auto& helper : instances) {
            helper->closeWriteChannel();
            helper->waitForFinished(20000);
        }
        EXPECT_EQ(answers, together) << "round " << round;
        EXPECT_EQ(primaries, 1) << "round " << round;
    }
}

// A runtime folder too deep for a socket address still gives a working, private channel.
TEST_F(LocalInstanceChannelTest, ALongRuntimeFolderStillGivesAChannel)
{
    // Adds 2 slashes and 2 names of 60 letters, 122 bytes on top of runtime, which alone is more
    // than the 108 bytes a Linux socket address holds.
    const QString deep
        = runtime + QStringLiteral("/") + QString(60, u'r') + QStringLiteral("/") + QString(60, u'u');
    ASSERT_TRUE(QDir().mkpath(deep));
    QFile::setPermissions(deep, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Changes the fixture's own environment, not a copy, because runSecondInstance hands that one
    // to the helper. The member first still has the old paths, hence the local channel.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), deep);
    environment.insert(QStringLiteral("TMPDIR"), home.path() + QStringLiteral("/tmp"));
    XdgPaths deepPaths { environment };
    LocalInstanceChannel channel { deepPaths, bundle, ::getuid() };
    ASSERT_GT(QFile::encodeName(deep).size(), 108);

    ASSERT_TRUE(channel.becomePrimary());
    // 107 bytes and the terminating null fill the 108 of the address.
    EXPECT_LE(QFile::encodeName(channel.socketPath()).size(), 107);
    const auto permissions = QFile::permissions(QFileInfo(channel.socketPath()).absolutePath());
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    int quits = 0;
    QObject::connect(&channel, &deze::platform::InstanceChannel::quitRequested, [&] { ++quits; });
    EXPECT_EQ(runSecondInstance({ QStringLiteral("quit") }), 0);
    EXPECT_EQ(quits, 1);
    LocalInstanceChannel second { deepPaths, bundle, ::getuid() };
    EXPECT_EQ(second.becomePrimary().error(), InstanceChannelError::AlreadyInUse);
}

// A raw connection to the channel, as any process of the user could open it.
int connectRaw(const QString& path)
{
    // The caller owns the descriptor returned and closes it; -1 tells that the connection was not
    // made.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Zeroed so that a null follows the copied path, which may therefore be 107 bytes long at
    // most.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// What the channel sends back before it closes the connection, serving its events meanwhile;
// "open" when it neither answers nor closes within the time.
QByteArray answerOf(int socket, int waitMs = 3000)
{
    QByteArray answer;
    const QDeadlineTimer deadline(waitMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        pollfd waiting { socket, POLLIN, 0 };
        // Nothing to read yet, so the channel gets another turn. A hang-up also ends the poll,
        // though only POLLIN is asked for, and the recv below then sees it.
        if (::poll(&waiting, 1, 10) <= 0)
            continue;
        char chunk[64];
        const ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
        // Zero is an orderly close. A negative result counts as closed too, since a peer that
        // closes with bytes still unread can cause a reset.
        if (got <= 0)
            return answer;
        answer.append(chunk, got);
    }
    return "open";
}

// Connections that say nothing, say something else or too much are no message: they get no
// answer, the bad ones are closed, and the channel goes on serving the next instance meanwhile.
TEST_F(LocalInstanceChannelTest, StrayConnectionsAreNotAnsweredAndBlockNobody)
{
    ASSERT_TRUE(first.becomePrimary());
    int quits = 0;
    QObject::connect(&first, &deze::platform::InstanceChannel::quitRequested, [&] { ++quits; });
    const int silent = connectRaw(first.socketPath());
    ASSERT_GE(silent, 0);

    struct Case {
        const char* what;
        QByteArray sent;
    };
    // The first two are complete lines refused for their content. The last is 1048586 bytes
    // without a line end, so the channel has to give up on size alone.
    const Case cases[] = {
        { "not JSON", "hello\n" },
        { "an unknown name", R"({"name":"open"})" "\n" },
        { "no line end within the largest message", QByteArray(1024 * 1024 + 10, 'x') },
    };
    for (const auto& [what, sent] : cases) {
        const int socket = connectRaw(first.socketPath());
        ASSERT_GE(socket, 0) << what;
        // Sending from this thread could block for good: the socket buffer fills up and the
        // channel that should empty it runs here. MSG_NOSIGNAL keeps a close in the middle of
        // sending from killing the test with SIGPIPE.
        std::thread writer([socket, sent = sent] { ::send(socket, sent.constData(), sent.size(), MSG_NOSIGNAL); });
        EXPECT_EQ(answerOf(socket), QByteArray()) << what << ": closed without an answer";
        // Joined before the close, so that the writer never sends on a descriptor number already
        // given up.
        writer.join();
        ::close(socket);
    }
    EXPECT_EQ(runSecondInstance({ QStringLiteral("quit") }), 0) << "with a silent connection still open";
    EXPECT_EQ(quits, 1);
    // Staying open is the expected result and uses up the whole wait, so the wait is short.
    EXPECT_EQ(answerOf(silent, 200), QByteArray("open")) << "the silent one is merely waited for";

    first.resign();
    EXPECT_EQ(answerOf(silent), QByteArray()) << "closed when the channel ends";
    ::close(silent);
}

// The check is a static function of two user ids, so other users and root can be tried without a
// process of theirs.
TEST(PeerCheck, OnlyTheSameUserGetsThrough)
{
    EXPECT_TRUE(LocalInstanceChannel::peerAllowed(1000u, 1000u));
    EXPECT_FALSE(LocalInstanceChannel::peerAllowed(1001u, 1000u));
    EXPECT_FALSE(LocalInstanceChannel::peerAllowed(0u, 1000u)) << "not even root";
    EXPECT_FALSE(LocalInstanceChannel::peerAllowed(std::nullopt, 1000u)) << "an unknown peer";
}

} // namespace
