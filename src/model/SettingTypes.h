#pragma once

#include "model/AppearanceRecords.h"
#include "model/LauncherRecords.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <cstdint>

namespace deze {

// Value types of settings that need a name of their own (macro arguments cannot hold commas).
using StringSet = QSet<QString>;
using StringMap = QMap<QString, QString>;
using FavoriteList = QList<StartFavorite>;
using FolderList = QList<QuicklyLaunchFolder>;
using WebLauncherList = QList<CustomWebLauncher>;
using NewWindowLauncherList = QList<CustomNewWindowLauncher>;

// Who writes a setting to the user defaults.
enum class SettingWriter : std::uint8_t {
    SaveAll, // its setter runs the save-all routine
    OwnKey, // its setter writes its own key; save-all writes it too
    QuicklyLaunch, // written with the Quickly Launch group; save-all writes it too
    Separate, // only its owner's routine writes it (task order, custom groups, …); save-all never does
    // Its setter writes its own key; save-all, the settings dictionary and restore-defaults leave it
    // out, as they always have (settings the views once read straight from the user defaults).
    OwnKeyOnly,
};

// Whether save-all, the settings dictionary and restore-defaults take the setting in.
constexpr bool isWrittenBySaveAll(SettingWriter writer)
{
    return writer != SettingWriter::Separate && writer != SettingWriter::OwnKeyOnly;
}

enum class SettingKind : std::uint8_t { Bool, Int, Double, String, List, Set, Map, Dictionary, Records };

} // namespace deze
