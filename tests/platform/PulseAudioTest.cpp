#include "platform/linux/PulseAudio.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace deze::native {
namespace {

using namespace Qt::StringLiterals;

// A PulseAudio server of the test's own, with one stereo null sink as its default, in a private
// runtime folder; the backend is pointed at it by PULSE_SERVER.
class PulseAudioTest : public ::testing::Test {
protected:
    QTemporaryDir runtime;
    QProcess server;
    QString socket;

    void SetUp() override
    {
        if (QStandardPaths::findExecutable(u"pulseaudio"_s).isEmpty()
            || QStandardPaths::findExecutable(u"pactl"_s).isEmpty())
            GTEST_SKIP() << "pulseaudio and pactl are not installed";
        socket = runtime.path() + u"/native"_s;
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        qputenv("PULSE_RUNTIME_PATH", runtime.path().toLocal8Bit());
    }
    void TearDown() override { stopServer(); }

    void startServer()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        env.insert(u"HOME"_s, runtime.path());
        server.setProcessEnvironment(env);
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(u"pulseaudio"_s,
            { u"-n"_s, u"--daemonize=no"_s, u"--exit-idle-time=-1"_s, u"--use-pid-file=no"_s,
                u"--disable-shm=yes"_s, u"--log-target=stderr"_s, u"--log-level=error"_s, u"-L"_s,
                u"module-native-protocol-unix socket=%1 auth-anonymous=1"_s.arg(socket), u"-L"_s,
                u"module-null-sink sink_name=deze_test channels=2"_s });
        ASSERT_TRUE(server.waitForStarted(5000));
    }
    void stopServer()
    {
        if (server.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(server.processId()), SIGCONT);
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
        server.waitForFinished(2000);
    }
    QString pactl(const QStringList& arguments)
    {
        QProcess p;
        p.start(u"pactl"_s, QStringList { u"--server=unix:"_s + socket } + arguments);
        p.waitForFinished(5000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    // The percentages pactl shows for the sink's channels.
    QList<int> percents()
    {
        QList<int> out;
        static const QRegularExpression percent(u"(\\d+)%"_s);
        for (auto it = percent.globalMatch(pactl({ u"get-sink-volume"_s, u"deze_test"_s })); it.hasNext();)
            out << it.next().captured(1).toInt();
        return out;
    }
    static bool waitFor(const std::function<bool()>& condition, int ms = 15000)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (condition())
                return true;
            QThread::msleep(10);
        }
        return condition();
    }
};

// The memfd of libpulse's shared-memory pool is not handed to the programs we start.
TEST_F(PulseAudioTest, TheSharedMemoryPoolIsClosedOnExec)
{
    startServer();
    PulseAudio audio;
    ASSERT_TRUE(waitFor([&] { return audio.defaultOutputDevice().has_value(); }));
    int pools = 0;
    const QDir fds(u"/proc/self/fd"_s);
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (!QFile::symLinkTarget(fds.filePath(fd)).startsWith(u"/memfd:pulseaudio"_s))
            continue;
        ++pools;
        EXPECT_TRUE(::fcntl(fd.toInt(), F_GETFD) & FD_CLOEXEC) << "descriptor " << fd.toStdString();
    }
    EXPECT_GT(pools, 0) << "libpulse keeps its pool elsewhere now: this test no longer looks at it";
}

TEST_F(PulseAudioTest, ReadsAndWritesTheDefaultSinkByElementAndFollowsTheServer)
{
    PulseAudio audio;
    EXPECT_EQ(audio.defaultOutputDevice(), std::nullopt) << "no server yet";
    EXPECT_FALSE(audio.setVolume(1, 0, 0.5));

    // A server that starts later is connected to.
    startServer();
    ASSERT_TRUE(waitFor([&] { return audio.defaultOutputDevice().has_value(); }))
        << "the backend never saw the server's default sink";
    const auto device = *audio.defaultOutputDevice();
    EXPECT_TRUE(audio.hasVolume(device, 0));
    EXPECT_TRUE(audio.hasVolume(device, 1));
    EXPECT_TRUE(audio.hasVolume(device, 2));
    EXPECT_FALSE(audio.hasVolume(device, 3));
    EXPECT_FALSE(audio.hasVolume(device + 1, 0));

    ASSERT_TRUE(audio.setVolume(device, 0, 0.4));
    EXPECT_NEAR(*audio.volume(device, 0), 0.4, 1e-4) << "read back at once";
    EXPECT_TRUE(waitFor([&] { return percents() == QList<int> { 40, 40 }; }));

    ASSERT_TRUE(audio.setVolume(device, 1, 0.2));
    EXPECT_TRUE(waitFor([&] { return percents() == QList<int> { 20, 40 }; }));
    EXPECT_NEAR(*audio.volume(device, 0), 0.3, 1e-3) << "all channels: their average";
    EXPECT_NEAR(*audio.volume(device, 1), 0.2, 1e-4);
    EXPECT_NEAR(*audio.volume(device, 2), 0.4, 1e-4);
    EXPECT_FALSE(audio.setVolume(device, 3, 0.2));
    EXPECT_FALSE(audio.setVolume(device + 1, 0, 0.2)) << "not the default sink";

    // A change made elsewhere arrives through the subscription, capped at full.
    int changes = 0;
    QObject::connect(&audio, &platform::Audio::outputChanged, [&] { ++changes; });
    pactl({ u"set-sink-volume"_s, u"deze_test"_s, u"150%"_s });
    ASSERT_TRUE(waitFor([&] { return audio.volume(device, 0) == 1.0; }));
    // The news is posted to this thread after the value is kept.
    EXPECT_TRUE(waitFor([&] { return changes >= 1; })) << "the change was never told";
    pactl({ u"set-sink-volume"_s, u"deze_test"_s, u"70%"_s });
    ASSERT_TRUE(waitFor([&] { return std::abs(audio.volume(device, 0).value_or(0) - 0.7) < 1e-3; }));

    // The server goes: no device, and writes fail instead of waiting.
    stopServer();
    ASSERT_TRUE(waitFor([&] { return !audio.defaultOutputDevice().has_value(); }));
    EXPECT_FALSE(audio.setVolume(device, 0, 0.5));
}

// A server that stops answering holds nothing up: each change is taken and shows at once, and
// when the server answers again it ends at the last one.
TEST_F(PulseAudioTest, VolumeChangesMadeWhileTheServerDoesNotAnswerAreAppliedWhenItAnswers)
{
    startServer();
    PulseAudio audio;
    ASSERT_TRUE(waitFor([&] { return audio.defaultOutputDevice().has_value(); }));
    const auto device = *audio.defaultOutputDevice();
    ASSERT_TRUE(audio.setVolume(device, 0, 0.5));
    ASSERT_TRUE(waitFor([&] { return percents() == QList<int> { 50, 50 }; }));

    ::kill(pid_t(server.processId()), SIGSTOP);
    for (const double notch : { 0.55, 0.6, 0.65 })
        EXPECT_TRUE(audio.setVolume(device, 0, notch)) << notch;
    EXPECT_TRUE(audio.setVolume(device, 2, 0.3)) << "one channel, on top of the changes before it";
    EXPECT_NEAR(*audio.volume(device, 1), 0.65, 1e-4);
    EXPECT_NEAR(*audio.volume(device, 2), 0.3, 1e-4);
    waitFor([] { return false; }, 300);
    EXPECT_NEAR(*audio.volume(device, 1), 0.65, 1e-4) << "still shown while the server is stopped";

    ::kill(pid_t(server.processId()), SIGCONT);
    EXPECT_TRUE(waitFor([&] { return percents() == QList<int> { 65, 30 }; })) << percents().size();
    EXPECT_NEAR(*audio.volume(device, 2), 0.3, 1e-4);
}

// With the next try an hour off, only the socket's appearing can bring the connection; the
// socket's folder is made with the server, as a session's runtime folder is.
TEST_F(PulseAudioTest, AServerIsConnectedToWhenItsSocketAppearsWithoutWaitingForTheNextTry)
{
    socket = runtime.path() + u"/pulse/native"_s;
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    PulseAudio audio({ .first = std::chrono::hours(1), .longest = std::chrono::hours(1) });
    EXPECT_FALSE(waitFor([&] { return audio.defaultOutputDevice().has_value(); }, 300));

    ASSERT_TRUE(QDir(runtime.path()).mkdir(u"pulse"_s));
    startServer();
    ASSERT_TRUE(waitFor([&] { return audio.defaultOutputDevice().has_value(); }))
        << "the backend did not try again when the socket appeared";

    // The server goes and comes back: the socket appears again.
    stopServer();
    ASSERT_TRUE(waitFor([&] { return !audio.defaultOutputDevice().has_value(); }));
    QFile::remove(socket);
    startServer();
    EXPECT_TRUE(waitFor([&] { return audio.defaultOutputDevice().has_value(); }));
}

// A server makes its socket before it listens on it: a try that comes between the two is refused,
// and no later change of the folder tells when the server listens. The backend must try again
// soon by itself, not wait for the next try an hour off.
TEST_F(PulseAudioTest, ASocketThatAppearsBeforeItsServerListensIsTriedAgainUntilItAnswers)
{
    socket = runtime.path() + u"/pulse/native"_s;
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    PulseAudio audio({ .first = std::chrono::hours(1), .longest = std::chrono::hours(1) });
    ASSERT_TRUE(QDir(runtime.path()).mkdir(u"pulse"_s));

    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socket);
    ASSERT_LT(std::size_t(path.size()), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The backend sees the socket now; its try is refused while nothing listens.
    waitFor([] { return false; }, 300);

    ASSERT_EQ(::listen(listener, 4), 0);
    pollfd incoming { .fd = listener, .events = POLLIN, .revents = 0 };
    EXPECT_TRUE(waitFor([&] { return ::poll(&incoming, 1, 0) == 1; }))
        << "the backend did not try the socket again once it was refused";
    ::close(listener);
}

} // namespace
} // namespace deze::native
