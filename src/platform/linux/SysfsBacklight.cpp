/*
 * Reads a backlight's level from sysfs files and sets it through logind over D-Bus. A new level
 * goes into `queued_`, moves to `sending_` once the session path is known and no other write is
 * travelling, and is cleared when the reply arrives, which starts the next one. Reads look at
 * those two slots before the file. All of this state is changed from plain calls and event loop
 * callbacks without a lock, so it belongs to one thread.
 */
#include "platform/linux/SysfsBacklight.h"

#include "platform/linux/LinuxLog.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <utility>

namespace deze::native {

using namespace Qt::StringLiterals;

namespace {
const QString login1 = u"org.freedesktop.login1"_s;

std::optional<qint64> number(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qint64 n = file.read(64).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// A missing or unknown type ranks 3, behind the three known kinds but still eligible.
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

SysfsBacklight::SysfsBacklight(
    QString sysRoot, QDBusConnection systemBus, std::chrono::milliseconds callTimeout)
    : backlightRoot_(sysRoot + u"/class/backlight"_s),
      bus_(std::move(systemBus)),
      callTimeoutMs_(int(callTimeout.count()))
{ }

QString SysfsBacklight::device() const
{
    // Looked up at every use: a driver loaded late (or a display plugged in) adds its device.
    const QStringList names = QDir(backlightRoot_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QString best;
    // One above the worst rank, so that even a device of unknown kind can be picked. The strict
    // comparison below keeps the first name within a kind. With a raw "a" and firmware "b" and
    // "c", "a" is taken first, "b" replaces it and "c" does not; if "b" had a maximum of 0, read()
    // would reject it and "c" would win.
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
    // Capped so that the fraction computed from it never exceeds 1.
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
    // What was set here and is still on its way shows, not what the device had before it.
    for (const auto* write : { &queued_, &sending_ })
        if (*write && (*write)->device == name)
            return double((*write)->raw) / double((*write)->maximum);
    const auto reading = read(name);
    if (!reading)
        return std::nullopt;
    return double(reading->brightness) / double(reading->maximum);
}

void SysfsBacklight::lookUpSession()
{
    lookingUp_ = true;
    // "auto" is the caller's own session, or the user's graphical one for a process outside any.
    auto call = QDBusMessage::createMethodCall(
        login1, u"/org/freedesktop/login1"_s, u"org.freedesktop.login1.Manager"_s, u"GetSession"_s);
    call << u"auto"_s;
    // The watcher is a child of this object, so an answer that comes after destruction calls
    // nothing.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, callTimeoutMs_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        lookingUp_ = false;
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError() || reply.value().path().isEmpty()) {
            qCWarning(lcLinux).noquote()
                << "no logind session for the backlight, the brightness stays:" << reply.error().message();
            // Dropped before the signal, so that a listener calling brightness() gets the file's
            // value and not the abandoned one.
            queued_.reset();
            emit changed();
            return;
        }
        sessionPath_ = reply.value().path();
        sendQueued();
    });
}

void SysfsBacklight::sendQueued()
{
    // These guards make the method harmless to call at any moment. Whatever is under way calls it
    // again when it ends, apart from a failed lookup, which drops the waiting write.
    if (sending_ || lookingUp_ || !queued_)
        return;
    if (sessionPath_.isEmpty()) {
        lookUpSession();
        return;
    }
    sending_ = std::exchange(queued_, std::nullopt);
    auto call = QDBusMessage::createMethodCall(
        login1, sessionPath_, u"org.freedesktop.login1.Session"_s, u"SetBrightness"_s);
    call << u"backlight"_s << sending_->device << sending_->raw;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, callTimeoutMs_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        // A null string stands for success in written().
        written(watcher->isError() ? watcher->error().message() : QString());
    });
}

void SysfsBacklight::written(const QString& error)
{
    // Must come before sendQueued(), which returns at once while a write is marked as travelling.
    sending_.reset();
    if (!error.isNull()) {
        qCWarning(lcLinux).noquote() << "logind did not set the brightness:" << error;
        // The session may have ended; it is looked up again for the next write.
        sessionPath_.clear();
        // The device's own value shows again, unless a newer one is on its way.
        if (!queued_)
            emit changed();
    }
    sendQueued();
}

bool SysfsBacklight::setBrightness(double value)
{
    const QString name = device();
    const auto reading = name.isEmpty() ? std::nullopt : read(name);
    if (!reading || !bus_.isConnected() || !std::isfinite(value))
        return false;
    // With a maximum of 937, 0.5 gives 468.5, which rounds to 469. The unsigned 32-bit type
    // matters, since QtDBus takes the argument's D-Bus type from it.
    const auto raw = quint32(std::lround(std::clamp(value, 0.0, 1.0) * double(reading->maximum)));
    // Replaces a value still waiting: if 0.3 is travelling and 0.4 and then 0.5 are set, only 0.5
    // follows.
    queued_ = Write { name, raw, reading->maximum };
    sendQueued();
    return true;
}

} // namespace deze::native
