#include "platform/linux/SysfsBacklight.h"

#include "platform/linux/LinuxLog.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFile>

#include <cmath>

namespace deze::native {

using namespace Qt::StringLiterals;

namespace {
const QString login1 = u"org.freedesktop.login1"_s;
// The bar never waits longer for logind than this.
constexpr int callTimeoutMs = 250;

std::optional<qint64> number(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qint64 n = file.read(64).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

int kindRank(const QString& folder)
{
    QFile file(folder + u"/type"_s);
    const QByteArray type = file.open(QIODevice::ReadOnly) ? file.read(32).trimmed() : QByteArray();
    if (type == "firmware")
        return 0;
    if (type == "platform")
        return 1;
    if (type == "raw")
        return 2;
    return 3;
}
} // namespace

SysfsBacklight::SysfsBacklight(QString sysRoot, QDBusConnection systemBus)
    : backlightRoot_(sysRoot + u"/class/backlight"_s), bus_(std::move(systemBus))
{ }

QString SysfsBacklight::device() const
{
    // Looked up at every use: a driver loaded late (or a display plugged in) adds its device.
    const QStringList names = QDir(backlightRoot_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QString best;
    int bestRank = 4;
    for (const auto& name : names) {
        const int rank = kindRank(backlightRoot_ + u'/' + name);
        if (rank < bestRank && read(name)) {
            best = name;
            bestRank = rank;
        }
    }
    return best;
}

std::optional<SysfsBacklight::Reading> SysfsBacklight::read(const QString& device) const
{
    const QString folder = backlightRoot_ + u'/' + device;
    const auto value = number(folder + u"/brightness"_s);
    const auto maximum = number(folder + u"/max_brightness"_s);
    if (!value || !maximum || *maximum <= 0 || *value < 0)
        return std::nullopt;
    return Reading { std::min(*value, *maximum), *maximum };
}

bool SysfsBacklight::hasControllableDisplay()
{
    return !device().isEmpty();
}

std::optional<double> SysfsBacklight::brightness()
{
    const QString name = device();
    if (name.isEmpty())
        return std::nullopt;
    const auto reading = read(name);
    if (!reading)
        return std::nullopt;
    return double(reading->brightness) / double(reading->maximum);
}

QString SysfsBacklight::sessionPath()
{
    if (!sessionPath_.isEmpty())
        return sessionPath_;
    // "auto" is the caller's own session, or the user's graphical one for a process outside any.
    auto call = QDBusMessage::createMethodCall(
        login1, u"/org/freedesktop/login1"_s, u"org.freedesktop.login1.Manager"_s, u"GetSession"_s);
    call << u"auto"_s;
    const QDBusReply<QDBusObjectPath> reply = bus_.call(call, QDBus::Block, callTimeoutMs);
    if (!reply.isValid()) {
        qCDebug(lcLinux) << "no logind session for the backlight:" << reply.error().message();
        return {};
    }
    sessionPath_ = reply.value().path();
    return sessionPath_;
}

bool SysfsBacklight::setBrightness(double value)
{
    const QString name = device();
    const auto reading = name.isEmpty() ? std::nullopt : read(name);
    if (!reading || !bus_.isConnected() || !std::isfinite(value))
        return false;
    const QString session = sessionPath();
    if (session.isEmpty())
        return false;
    const auto raw = quint32(std::lround(std::clamp(value, 0.0, 1.0) * double(reading->maximum)));
    auto call = QDBusMessage::createMethodCall(
        login1, session, u"org.freedesktop.login1.Session"_s, u"SetBrightness"_s);
    call << u"backlight"_s << name << raw;
    const QDBusMessage reply = bus_.call(call, QDBus::Block, callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCDebug(lcLinux) << "logind refused the brightness:" << reply.errorMessage();
        // The session may have ended; look it up again next time.
        sessionPath_.clear();
        return false;
    }
    return true;
}

} // namespace deze::native
