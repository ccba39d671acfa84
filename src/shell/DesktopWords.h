#pragma once

#include <QString>

// The words for the desktop's own parts that several texts share: the Parts' (macOS's) where the
// desktop has the part (SystemInfo's desktop features), the Linux way elsewhere.
namespace deze::shell::words {

// "from Finder" / "from the file manager", mid-sentence.
inline QString fileManager(bool finder)
{
    return finder ? QStringLiteral("Finder") : QStringLiteral("the file manager");
}
// What a file manager drags in besides files and folders: "aliases" / "links".
inline QString fileLinks(bool finder)
{
    return finder ? QStringLiteral("aliases") : QStringLiteral("links");
}
inline QString showInFileManager(bool finder)
{
    return finder ? QStringLiteral("Show in Finder") : QStringLiteral("Show in File Manager");
}
// The installed applications of the system, as a menu names them.
inline QString systemApplications(bool macOS)
{
    return macOS ? QStringLiteral("macOS Apps") : QStringLiteral("Installed Apps");
}

} // namespace deze::shell::words
