#include "app/PackageHandOver.h"

#include "platform/InstanceChannel.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHandOver, "deze.app")

namespace deze::app {

PackageHandOverOutcome handOverPackages(platform::InstanceChannel& channel, const QStringList& packagePaths)
{
    const QStringList paths = platform::handOverablePackagePaths(packagePaths);
    if (paths.isEmpty())
        return PackageHandOverOutcome::NothingToHandOver;
    if (!channel.isAnotherRunning())
        return PackageHandOverOutcome::NoRunningInstance;
    if (auto sent = channel.sendOpenPackages(paths); !sent) {
        qCWarning(lcHandOver).noquote() << "package hand-over failed:" << platform::message(sent.error());
        return sent.error() == platform::InstanceChannelError::NoPrimary
            ? PackageHandOverOutcome::NoRunningInstance
            : PackageHandOverOutcome::Failed;
    }
    return PackageHandOverOutcome::HandedOver;
}

} // namespace deze::app
