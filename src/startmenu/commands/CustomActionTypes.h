#pragma once

#include "model/StartMenuSavedCommand.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace deze::startmenu {

// The kinds of a custom command, in the order the editors list them. A kind's title is also its
// stored `type`.
enum class StartMenuCustomActionType {
    urlScheme,
    customURLScheme,
    settingsURL,
    terminalCommand,
    website,
    application,
    shortcutKey,
    fileFolder,
    finderLocation,
    appleScript,
    shortcutsApp,
    systemAction,
    appArguments,
    search,
    sequence,
    iconAppearance,
};

inline constexpr int customActionTypeCount = 16;

QString customActionTitle(StartMenuCustomActionType type);
// Only a title exactly as written names a kind; "Submenu" is none.
std::optional<StartMenuCustomActionType> customActionTypeFromTitle(QStringView title);

inline const QString submenuType = QStringLiteral("Submenu");
// The value of the seeded entry that opens the Commands tab instead of running anything.
inline const QString managePlaceholderValue = QStringLiteral("__deze_open_manage_custom_commands__");

// Only these kinds may run as administrator.
bool isAdminCapableType(QStringView type);

// The symbol drawn for an entry: its own, else its type's, else "command".
QString displayGlyph(const StartMenuSavedCommand& command);

// The payload of an "Open App + Arguments" command.
struct AppArgumentsPayload {
    QString path;
    QString arguments;

    QByteArray encoded() const;
    static std::optional<AppArgumentsPayload> decode(const QByteArray& utf8);
    friend bool operator==(const AppArgumentsPayload&, const AppArgumentsPayload&) = default;
};

} // namespace deze::startmenu
