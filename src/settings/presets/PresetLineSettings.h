#pragma once

// The built-in presets exist as the lines that tell the user what they change ("Glass Effect: Off
// (default On)"); this one table turns such a line back into the setting it names and the value
// it gives, so what a preset writes and what it says it writes cannot drift apart.

#include "model/Settings.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace deze {
class AppModel;
}

namespace deze::settings {

struct PresetLineSetting {
    SettingId id;
    // The stored form, as the user defaults hold it.
    QVariant value;
};

// The setting a change line names and its value; none for a line that only describes (the
// background image, the app colours removed) or that cannot be read.
std::optional<PresetLineSetting> presetLineSetting(const QString& line);

// Writes every line that names a setting, in order (a later line wins), then saves all settings.
// The lines that name none are returned, for the caller that handles them itself.
QStringList applyPresetLines(AppModel& model, const QStringList& lines);

// The labels that name no setting: read by people only.
const QStringList& descriptiveLineLabels();

} // namespace deze::settings
