/*
 * Drives SysfsBacklight against a temporary folder laid out like /sys and, where python3-dbusmock
 * can be started, a fake logind process on the session bus. The folder is what they share: the
 * tests put device files there, the fake writes brightness into them, and SysfsBacklight reads
 * them. A set value travels over the bus and its outcome comes back through the event loop, so the
 * tests wait with eventually() before they look at the file or the count of changed signals.
 */
#include "platform/linux/SysfsBacklight.h"
#include "BusMock.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace deze::native {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::eventually;

// The system's Python, where the Debian package puts dbusmock (a Python of the user's own, first
// on the path, may lack it).
QString debianPython()
{
    return QFile::exists(u"/usr/bin/python3"_s) ? u"/usr/bin/python3"_s : u"python3"_s;
}

// A fake /sys with backlight devices, and a fake logind on the test's private bus that writes
// into it.
class SysfsBacklightTest : public ::testing::Test {
protected:
    QTemporaryDir sys;
    // A handle on the process-wide session connection, so the fixture and the object under test
    // speak over the same one.
    QDBusConnection bus = QDBusConnection::sessionBus();
    QProcess logind;

    void TearDown() override
    {
        // The state check matters for kill() too: processId() is 0 once the process is gone, and
        // kill(0, ...) would signal the test's whole process group. SIGCONT goes first because a
        // stopped process does not act on SIGTERM until it is continued.
        if (logind.state() != QProcess::NotRunning) {
            ::kill(pid_t(logind.processId()), SIGCONT);
            logind.terminate();
            logind.waitForFinished(5000);
        }
    }

    // A second call with the same name overwrites the files it is given values for. std::nullopt
    // only skips a file; it does not remove one left by an earlier call.
    void device(
        const QString& name, const QByteArray& type, std::optional<int> value, std::optional<int> maximum)
    {
        const QString folder = sys.path() + u"/class/backlight/"_s + name;
        QDir().mkpath(folder);
        write(folder + u"/type"_s, type);
        if (value)
            write(folder + u"/brightness"_s, QByteArray::number(*value) + '\n');
        if (maximum)
            write(folder + u"/max_brightness"_s, QByteArray::number(*maximum) + '\n');
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // ASSERT_TRUE returns from this function alone: a failed open marks the test as failed,
        // but the caller carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray brightnessFile(const QString& name) const
    {
        QFile file(sys.path() + u"/class/backlight/"_s + name + u"/brightness"_s);
        // Trimming drops the newline, so "100\n" compares equal to "100". A file that cannot be
        // opened gives an empty array, which matches none of the values the tests expect.
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }

    // False when python3-dbusmock is not there.
    bool startLogind()
    {
        // The template learns the temporary folder from this JSON object, so the fake writes into
        // the same files the test reads.
        const QString parameters = QString::fromUtf8(
            QJsonDocument(QJsonObject { { u"root"_s, sys.path() } }).toJson(QJsonDocument::Compact));
        logind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        logind.start(debianPython(),
            { u"-m"_s, u"dbusmock"_s, u"--session"_s, u"-t"_s, QStringLiteral(DEZE_LOGIND_TEMPLATE), u"-p"_s,
                parameters });
        if (!logind.waitForStarted(5000))
            return false;
        // A started process does not own its bus name yet, so the name is polled for.
        // waitForFinished(25) is also the pause between polls: 200 rounds of 25 ms give about five
        // seconds, and an early exit ends the wait at once.
        for (int i = 0; i < 200; ++i) {
            if (bus.interface()->isServiceRegistered(u"org.freedesktop.login1"_s))
                return true;
            if (logind.waitForFinished(25))
                return false; // it ended: no dbusmock
        }
        return false;
    }
};

// One object is kept while devices come and go, with no turn of the event loop in between, so
// device() and brightness() have to answer from what the folder holds at the time of the call.
TEST_F(SysfsBacklightTest, ChoosesFirmwareThenPlatformThenRawAndReadsTheRatio)
{
    SysfsBacklight backlight(sys.path(), bus);
    EXPECT_EQ(backlight.brightness(), std::nullopt) << "no backlight folder at all";
    EXPECT_FALSE(backlight.setBrightness(0.5));
    EXPECT_FALSE(backlight.hasControllableDisplay());

    device(u"intel_backlight"_s, "raw\n", 750, 1500);
    EXPECT_EQ(backlight.device(), u"intel_backlight"_s);
    EXPECT_TRUE(backlight.hasControllableDisplay());
    EXPECT_DOUBLE_EQ(*backlight.brightness(), 0.5);
    // The raw device is still there and comes first by name, so the choice of this one rests on
    // its type. 10 of 40 is 0.25.
    device(u"pwm-backlight"_s, "platform\n", 10, 40);
    EXPECT_EQ(backlight.device(), u"pwm-backlight"_s);
    EXPECT_DOUBLE_EQ(*backlight.brightness(), 0.25);
    device(u"acpi_video0"_s, "firmware\n", 7, 7);
    EXPECT_EQ(backlight.device(), u"acpi_video0"_s);
    EXPECT_DOUBLE_EQ(*backlight.brightness(), 1.0);
    // A device without a readable maximum (or a zero one) does not count.
    device(u"acpi_video0"_s, "firmware\n", 7, 0);
    EXPECT_EQ(backlight.device(), u"pwm-backlight"_s);
    // First by name and of the preferred type, so only the lacking max_brightness can rule it out.
    device(u"aaa"_s, "firmware\n", 3, std::nullopt);
    EXPECT_EQ(backlight.device(), u"pwm-backlight"_s);
    // A value above the maximum reads as full.
    device(u"pwm-backlight"_s, "platform\n", 90, 40);
    // 90 / 40 would be 2.25.
    EXPECT_DOUBLE_EQ(*backlight.brightness(), 1.0);
}

TEST_F(SysfsBacklightTest, WritesThroughTheOwnLogindSessionAndTellsARefusalOrNoLogind)
{
    device(u"intel_backlight"_s, "raw\n", 100, 1000);
    SysfsBacklight backlight(sys.path(), bus);
    int changes = 0;
    QObject::connect(&backlight, &platform::Brightness::changed, [&] { ++changes; });
    // True says only that the request was sent. A failure comes later, as a changed signal, and
    // until then brightness() gives the requested value.
    EXPECT_TRUE(backlight.setBrightness(0.5)) << "handed on";
    EXPECT_DOUBLE_EQ(*backlight.brightness(), 0.5) << "shown while on its way";
    ASSERT_TRUE(eventually([&] { return changes == 1; })) << "no logind on the bus: told";
    EXPECT_EQ(brightnessFile(u"intel_backlight"_s), "100");
    EXPECT_DOUBLE_EQ(*backlight.brightness(), 0.1) << "the device's own value again";

    if (!startLogind())
        GTEST_SKIP() << "python3-dbusmock is not installed";
    // Returns only after the file holds the expected bytes or the wait runs out, so the writes
    // below follow one another and do not overlap.
    const auto writes = [&](double value, const QByteArray& expected) {
        EXPECT_TRUE(backlight.setBrightness(value));
        EXPECT_TRUE(eventually([&] { return brightnessFile(u"intel_backlight"_s) == expected; })) << value;
    };
    // The ratio is scaled by the maximum: 0.5 * 1000 = 500.
    writes(0.5, "500");
    EXPECT_DOUBLE_EQ(*backlight.brightness(), 0.5);
    writes(1.7, "1000"); // clamped
    // 0.0004 * 1000 = 0.4, which reaches the file as 0.
    writes(0.0004, "0");
    // Still the one signal from the failed call above: a write that succeeds does not emit
    // changed.
    EXPECT_EQ(changes, 1);

    // Its firmware type puts this device ahead of intel_backlight, so the next value goes to it.
    // The file keeps 5 of 10, which is why the brightness falls back to 0.5 and not to the
    // requested 0.2.
    device(u"locked"_s, "firmware\n", 5, 10);
    EXPECT_TRUE(backlight.setBrightness(0.2));
    ASSERT_TRUE(eventually([&] { return changes == 2; })) << "logind refused: told";
    EXPECT_EQ(brightnessFile(u"locked"_s), "5");
    EXPECT_DOUBLE_EQ(*backlight.brightness(), 0.5);
}

// A logind that does not answer holds nothing up: the latest value set meanwhile is applied when
// it answers; one that never answers within the time-out is told.
TEST_F(SysfsBacklightTest, ALogindThatDoesNotAnswerGetsTheLatestValueWhenItDoesOrIsTold)
{
    device(u"intel_backlight"_s, "raw\n", 100, 1000);
    if (!startLogind())
        GTEST_SKIP() << "python3-dbusmock is not installed";
    // The time-out has to be well above the 150 ms the fake is held in the first block, or that
    // block would end in a reported failure.
    SysfsBacklight backlight(sys.path(), bus, 1500ms);
    int changes = 0;
    QObject::connect(&backlight, &platform::Brightness::changed, [&] { ++changes; });
    {
        test::Stopped stopped(logind.processId());
        for (const double value : { 0.3, 0.6, 0.8 })
            EXPECT_TRUE(backlight.setBrightness(value));
        EXPECT_DOUBLE_EQ(*backlight.brightness(), 0.8) << "the latest shows at once";
        EXPECT_EQ(brightnessFile(u"intel_backlight"_s), "100") << "nothing waited for the answer";
        // Lets the event loop run while the fake is still held, so that a time-out or a reply
        // handled too early would show in the checks below.
        test::spin(150);
    }
    // 0.8 * 1000 = 800, the last of the three values.
    EXPECT_TRUE(eventually([&] { return brightnessFile(u"intel_backlight"_s) == "800"; }));
    EXPECT_DOUBLE_EQ(*backlight.brightness(), 0.8);
    EXPECT_EQ(changes, 0);

    {
        test::Stopped stopped(logind.processId());
        EXPECT_TRUE(backlight.setBrightness(0.2));
        EXPECT_DOUBLE_EQ(*backlight.brightness(), 0.2);
        ASSERT_TRUE(eventually([&] { return changes == 1; })) << "not answered in time: told";
        // The unanswered 0.2 is given up and the file is read again: 800 / 1000.
        EXPECT_DOUBLE_EQ(*backlight.brightness(), 0.8) << "what the device has shows again";
    }
}

} // namespace
} // namespace deze::native
