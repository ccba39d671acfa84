#pragma once

#include <QLatin1StringView>

// The user-defaults keys of the custom commands. They are plain keys of the program's own domain,
// read and written where they are used, not settings of the model's table.
namespace deze::startmenu::commandkeys {

using namespace Qt::Literals::StringLiterals;

inline constexpr auto savedCommands = "startMenuSavedCommands"_L1;
inline constexpr auto actionType = "startMenuCustomActionType"_L1;
inline constexpr auto actionValue = "startMenuCustomActionValue"_L1;
inline constexpr auto shortcutKey = "startMenuCustomShortcutKey"_L1;
inline constexpr auto shortcutModifiers = "startMenuCustomShortcutModifiers"_L1;
inline constexpr auto urlScheme = "startMenuCustomURLScheme"_L1;
inline constexpr auto iconMode = "startMenuCustomIconMode"_L1;
inline constexpr auto iconValue = "startMenuCustomIconValue"_L1;
inline constexpr auto autoRun = "startMenuCustomAutoRun"_L1;
inline constexpr auto autoRunIDs = "startMenuCustomAutoRunIDs"_L1;
inline constexpr auto adminIDs = "startMenuCustomAdminIDs"_L1;
inline constexpr auto showBrew = "startMenuCustomShowBrew"_L1;
inline constexpr auto showTweaks = "startMenuCustomShowTweaks"_L1;
inline constexpr auto managePlaceholderSeeded = "startMenuManagePlaceholderSeededV1"_L1;
inline constexpr auto screenshotSeeded = "startMenuScreenshotCommandSeededV1"_L1;
inline constexpr auto finderOptionsSeeded = "startMenuFinderOptionsSeededV1"_L1;
inline constexpr auto finderOptionsLibrary = "startMenuFinderOptionsLibraryV2"_L1;
inline constexpr auto mouseAfterFinder = "startMenuMouseAfterFinderV1"_L1;

} // namespace deze::startmenu::commandkeys
