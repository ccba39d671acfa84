#include "platform/linux/SysfsBacklight.h"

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

namespace deze::native {
namespace {

using namespace Qt::StringLiterals;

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
    QDBusConnection bus = QDBusConnection::sessionBus();
    QProcess logind;

    void TearDown() override
    {
        if (logind.state() != QProcess::NotRunning) {
            logind.terminate();
            logind.waitForFinished(5000);
        }
    }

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
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray brightnessFile(const QString& name) const
    {
        QFile file(sys.path() + u"/class/backlight/"_s + name + u"/brightness"_s);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }

    // False when python3-dbusmock is not there.
    bool startLogind()
    {
        const QString parameters = QString::fromUtf8(
            QJsonDocument(QJsonObject { { u"root"_s, sys.path() } }).toJson(QJsonDocument::Compact));
        logind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        logind.start(debianPython(),
            { u"-m"_s, u"dbusmock"_s, u"--session"_s, u"-t"_s, QStringLiteral(DEZE_LOGIND_TEMPLATE), u"-p"_s,
                parameters });
        if (!logind.waitForStarted(5000))
            return false;
        for (int i = 0; i < 200; ++i) {
            if (bus.interface()->isServiceRegistered(u"org.freedesktop.login1"_s))
                return true;
            if (logind.waitForFinished(25))
                return false; // it ended: no dbusmock
        }
        return false;
    }
};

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
    device(u"pwm-backlight"_s, "platform\n", 10, 40);
    EXPECT_EQ(backlight.device(), u"pwm-backlight"_s);
    EXPECT_DOUBLE_EQ(*backlight.brightness(), 0.25);
    device(u"acpi_video0"_s, "firmware\n", 7, 7);
    EXPECT_EQ(backlight.device(), u"acpi_video0"_s);
    EXPECT_DOUBLE_EQ(*backlight.brightness(), 1.0);
    // A device without a readable maximum (or a zero one) does not count.
    device(u"acpi_video0"_s, "firmware\n", 7, 0);
    EXPECT_EQ(backlight.device(), u"pwm-backlight"_s);
    device(u"aaa"_s, "firmware\n", 3, std::nullopt);
    EXPECT_EQ(backlight.device(), u"pwm-backlight"_s);
    // A value above the maximum reads as full.
    device(u"pwm-backlight"_s, "platform\n", 90, 40);
    EXPECT_DOUBLE_EQ(*backlight.brightness(), 1.0);
}

TEST_F(SysfsBacklightTest, WritesThroughTheOwnLogindSessionAndFailsWhenRefusedOrAlone)
{
    device(u"intel_backlight"_s, "raw\n", 100, 1000);
    SysfsBacklight backlight(sys.path(), bus);
    EXPECT_FALSE(backlight.setBrightness(0.5)) << "no logind on the bus";
    EXPECT_EQ(brightnessFile(u"intel_backlight"_s), "100");

    if (!startLogind())
        GTEST_SKIP() << "python3-dbusmock is not installed";
    EXPECT_TRUE(backlight.setBrightness(0.5));
    EXPECT_EQ(brightnessFile(u"intel_backlight"_s), "500");
    EXPECT_DOUBLE_EQ(*backlight.brightness(), 0.5);
    EXPECT_TRUE(backlight.setBrightness(1.7)) << "clamped";
    EXPECT_EQ(brightnessFile(u"intel_backlight"_s), "1000");
    EXPECT_TRUE(backlight.setBrightness(0.0004));
    EXPECT_EQ(brightnessFile(u"intel_backlight"_s), "0");

    device(u"locked"_s, "firmware\n", 5, 10);
    EXPECT_FALSE(backlight.setBrightness(0.2)) << "logind refused";
    EXPECT_EQ(brightnessFile(u"locked"_s), "5");
    EXPECT_DOUBLE_EQ(*backlight.brightness(), 0.5);
}

} // namespace
} // namespace deze::native
