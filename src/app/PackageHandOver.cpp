/*
 * Offers package files to a running instance and reports who has to deal with them.
 */
#include "app/PackageHandOver.h"

#include "app/AppLog.h"
#include "platform/InstanceChannel.h"

namespace deze::app {

PackageHandOverOutcome handOverPackages(platform::InstanceChannel& channel, const QStringList& packagePaths)
{
    // Filtering comes first, so a start without usable files never asks the channel anything.
    const QStringList paths = platform::handOverablePackagePaths(packagePaths);
    if (paths.isEmpty())
        return PackageHandOverOutcome::NothingToHandOver;
    if (!channel.isAnotherRunning())
        return PackageHandOverOutcome::NoRunningInstance;
    if (auto sent = channel.sendOpenPackages(paths); !sent) {
        qCWarning(lcApp).noquote() << "package hand-over failed:" << platform::message(sent.error());
        // The other instance may quit between the check above and the sending; that counts as no
        // running instance, not as a failure.
        return sent.error() == platform::InstanceChannelError::NoPrimary
            ? PackageHandOverOutcome::NoRunningInstance
            : PackageHandOverOutcome::Failed;
    }
    return PackageHandOverOutcome::HandedOver;
}

} // namespace deze::app
