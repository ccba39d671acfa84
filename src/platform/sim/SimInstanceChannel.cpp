/*
 * Channels that share a SimInstanceBus act as separate instances of the program. One claims the
 * primary place; the others send it packages or a quit request, which reach it as signals from the
 * bus's scheduler.
 */
#include "platform/sim/SimInstanceChannel.h"

#include <QPointer>

namespace deze::sim {

using platform::InstanceChannelError;

SimInstanceChannel::SimInstanceChannel(
    SimInstanceBus& bus, QString bundleIdentifier, qint64 processId, QObject* parent)
    : InstanceChannel(parent),
      bus_(bus),
      bundleIdentifier_(std::move(bundleIdentifier)),
      processId_(processId)
{ }

SimInstanceChannel::~SimInstanceChannel()
{
    // Frees the primary place, so that another channel can claim it.
    resign();
}

std::expected<void, InstanceChannelError> SimInstanceChannel::becomePrimary()
{
    // The holder may claim the place again and succeeds.
    if (bus_.primary_ && bus_.primary_ != this)
        return std::unexpected(InstanceChannelError::AlreadyInUse);
    bus_.primary_ = this;
    return {};
}

void SimInstanceChannel::resign()
{
    if (bus_.primary_ == this)
        bus_.primary_ = nullptr;
}

bool SimInstanceChannel::isAnotherRunning()
{
    return bus_.primary_ && bus_.primary_ != this;
}

std::optional<qint64> SimInstanceChannel::primaryProcessId()
{
    // A process id below 1 counts as unknown, so this can be nullopt while isAnotherRunning
    // answers true.
    if (!isAnotherRunning() || bus_.primary_->processId_ < 1)
        return std::nullopt;
    return bus_.primary_->processId_;
}

std::expected<void, InstanceChannelError> SimInstanceChannel::reachablePrimary() const
{
    if (!bus_.primary_ || bus_.primary_ == this)
        return std::unexpected(InstanceChannelError::NoPrimary);
    // Only sending fails here: isAnotherRunning still sees an unresponsive primary.
    if (bus_.primaryUnresponsive)
        return std::unexpected(InstanceChannelError::SendFailed);
    return {};
}

std::expected<void, InstanceChannelError> SimInstanceChannel::sendOpenPackages(const QStringList& paths)
{
    const QStringList kept = platform::handOverablePackagePaths(paths);
    // Checked before the empty list, so a missing primary is reported even when no path is left to
    // send.
    if (auto ok = reachablePrimary(); !ok)
        return ok;
    if (kept.isEmpty())
        return {};
    bus_.sent_.push_back({ platform::packageHandOverMessageName(bundleIdentifier_), kept });
    // The receiver is fixed at sending: a later primary does not get the message, one that has
    // merely resigned still does, and a destroyed one leaves the pointer null.
    QPointer<SimInstanceChannel> target = bus_.primary_;
    bus_.scheduler_.post([target, kept] {
        if (!target)
            return;
        // The receiving side checks again: the files may have gone since.
        const QStringList still = platform::handOverablePackagePaths(kept);
        if (!still.isEmpty())
            emit target->packagesReceived(still);
    });
    return {};
}

std::expected<void, InstanceChannelError> SimInstanceChannel::requestQuit()
{
    if (auto ok = reachablePrimary(); !ok)
        return ok;
    // Noted as sent once the primary is reachable, whether or not the signal is raised later.
    bus_.sent_.push_back({ QStringLiteral("quit"), {} });
    QPointer<SimInstanceChannel> target = bus_.primary_;
    bus_.scheduler_.post([target] {
        if (target)
            emit target->quitRequested();
    });
    return {};
}

} // namespace deze::sim
