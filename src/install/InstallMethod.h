#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace deze::install {

// What the installation window hands to the start-up.
enum class InstallResult : std::uint8_t {
    FreshInstall = 0,
    InPlaceUpgrade = 1,
    Uninstall = 3,
    DevJustRun = 4,
    Quit = 5, // the user left the installer
    AlreadyInstalled = 6, // this build is installed here already: nothing to do
};

namespace InstallMethod {

inline const QString freshInstall = QStringLiteral("Fresh Install");
inline const QString inPlaceUpgrade = QStringLiteral("In-Place Upgrade");
inline const QString uninstall = QStringLiteral("Uninstall");
inline const QString devJustRun = QStringLiteral("Dev - Just Run");
inline const QString devMenu = QStringLiteral("Dev...");

// Each method with its description, in the menu's order.
inline const std::vector<std::pair<QString, QString>>& descriptions()
{
    static const std::vector<std::pair<QString, QString>> table {
        { freshInstall, QStringLiteral("Runs a fresh Deze install and clears saved settings/data.") },
        { inPlaceUpgrade, QStringLiteral("Resets all Deze permission access, keeps saved settings.") },
        { uninstall, QStringLiteral("Opens the selectable uninstall checklist. Only selected operations run.") },
        { devJustRun, QStringLiteral("Runs this build normally without changing the saved installed build number.") },
    };
    return table;
}

// A title not in the table (none, "Dev...") reads as a fresh install.
inline QString description(const QString& title)
{
    for (const auto& [method, text] : descriptions())
        if (method == title)
            return text;
    return descriptions().front().second;
}

} // namespace InstallMethod

} // namespace deze::install
