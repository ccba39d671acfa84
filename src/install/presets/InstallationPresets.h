#pragma once

#include "install/InstallRecord.h"

#include <QString>
#include <QStringList>

namespace deze::install::presets {

// The built-in looks a fresh installation starts from; the offered ones, "Top Classic" and
// "Bottom Glass", are the install record's (`InstallRecord::offeredProfiles`). The tables only
// describe: applying a preset is the model's preset routines' work.
inline const QString topGlass = QStringLiteral("Top Glass");
inline const QString topModern = QStringLiteral("Top Modern"); // earlier name of "Top Glass"
inline const QString bottomClassic = QStringLiteral("Bottom Classic");
inline const QString justGlass = QStringLiteral("Just Glass");

// The one-paragraph description of a preset, by exact name; a generic sentence for any other.
QString installationPresetCatalogue(const QString& name);

// How a preset differs from the standard settings, one display line per setting, by exact name.
// "Top Classic"'s lines are filed under "Top MacOS" only: an unknown name, "Top Classic"
// included, yields no lines.
QStringList installationPresetSettingLines(const QString& name);

// The name whose lines describe a preset: "Top MacOS" for "Top Classic", else the name itself.
QString installationPresetLookupName(const QString& name);

} // namespace deze::install::presets
