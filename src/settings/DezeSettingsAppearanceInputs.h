#pragma once

#include "model/AppearanceRecords.h"
#include "model/ModelReads.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class CustomIcons;
}

namespace deze::settings {

struct SettingsTabState;

// Everything the "Transparency, Icons & Colors" card draws from, gathered in one value: the card's
// content is made again only when a new gathering differs from the last. Of the taskbar background
// image only its identity counts, so a newly loaded image counts as a change even when it shows
// the same picture.
struct DezeSettingsAppearanceInputs {
    QList<bool> flags;
    QStringList names;
    QList<double> levels;
    DezeColorAppearance colors;
    // `QImage::cacheKey` of the taskbar background image; none without one.
    std::optional<qint64> imageID;

    friend bool operator==(const DezeSettingsAppearanceInputs&, const DezeSettingsAppearanceInputs&)
        = default;

    // Reads only; the custom icons are not const because their lookup keeps tinted copies.
    // What `current` reads of the model (the icons also what is announced without an id).
    static ModelReads reads();
    static DezeSettingsAppearanceInputs current(
        const AppModel& model, const SettingsTabState& tab, appearance::CustomIcons& customIcons);
};

} // namespace deze::settings
