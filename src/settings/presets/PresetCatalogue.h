#pragma once

// The built-in application presets: their groups, the paragraph that describes each, and the
// lines that tell what each changes. Descriptions and lines of the installation presets are the
// installer's; those of the presets shipped as packages are read from the packages themselves.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace deze::settings {

// The five groups, in order: the package presets, the blue family, top, bottom, "Just Glass".
const std::vector<QStringList>& builtInPresetGroups();
bool isBuiltInPreset(const QString& name);
// The package presets kept in the program's resources.
bool isEmbeddedPreset(const QString& name);

// The fixed lists of the presets that build on the installation presets.
const QStringList& topOnTopLines();
const QStringList& oleBlueGlassLines();
const QStringList& oleBlueDarkLines();
const QStringList& glassyLines();
const QStringList& blueCamo1Lines();

class PresetCatalogue {
public:
    // The lines of a package preset's settings; none when its package cannot be read.
    using EmbeddedLines = std::function<std::optional<QStringList>(const QString& presetName)>;

    explicit PresetCatalogue(EmbeddedLines embeddedLines) : embeddedLines_(std::move(embeddedLines)) { }

    // Never empty; the custom-preset text for a name the catalogue does not know.
    static QString presetDescription(const QString& name);
    // Empty for a name it does not know, and for a package preset that cannot be read.
    QStringList presetChangeLines(const QString& name) const;

private:
    EmbeddedLines embeddedLines_;
};

} // namespace deze::settings
