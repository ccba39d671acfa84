/*
 * Supplies the texts and the path filtering that the channel between instances needs. The filter
 * works in the order given: each path is made absolute, tested on the disk and kept once.
 */
#include "platform/InstanceChannel.h"

#include <QDir>
#include <QFileInfo>

namespace deze::platform {

QString message(InstanceChannelError error)
{
    switch (error) {
    case InstanceChannelError::NotAvailable:
        return QStringLiteral("The channel between instances is not available.");
    case InstanceChannelError::UnsafeFolder:
        return QStringLiteral("The folder of the channel between instances is not private.");
    case InstanceChannelError::AlreadyInUse:
        return QStringLiteral("Another instance is already running.");
    case InstanceChannelError::ListenFailed:
        return QStringLiteral("The channel between instances could not be opened.");
    case InstanceChannelError::NoPrimary:
        return QStringLiteral("No other instance is running.");
    case InstanceChannelError::SendFailed:
        return QStringLiteral("The running instance did not answer.");
    }
    return {};
}

QString packageHandOverMessageName(const QString& bundleIdentifier)
{
    return QStringLiteral("com.dezesoftware.qpak.open.") + bundleIdentifier;
}

QStringList handOverablePackagePaths(const QStringList& paths, const QString& workingDirectory)
{
    // Relative paths belong to the folder the caller names; an empty one means this process's
    // current folder.
    const QDir base(workingDirectory.isEmpty() ? QDir::currentPath() : workingDirectory);
    QStringList kept;
    for (const auto& path : paths) {
        if (path.isEmpty())
            continue;
        // With the base /home/u, "../a" becomes /home/a, while an absolute path ignores the base.
        // The cleaning works on the text alone, without looking at links.
        const QFileInfo info(QDir::cleanPath(base.absoluteFilePath(path)));
        // isFile follows links: a link to a regular file counts, a folder or device never does.
        if (!info.exists() || !info.isFile())
            continue;
        const QString absolute = info.absoluteFilePath();
        // Duplicates are found by spelling, so "a" and "./a" count once, but a link and its target
        // both stay. The first occurrence sets the place.
        if (!kept.contains(absolute))
            kept.append(absolute);
    }
    return kept;
}

} // namespace deze::platform
