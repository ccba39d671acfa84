#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace deze::install::presets {

// What the synthetic preview of a preset draws, read from the preset's setting lines alone (never
// from the live settings). Any thread.
struct DezePresetPreviewConfig {
    enum class Edge { top, bottom, left, right };

    Edge edge = Edge::top;
    bool startAtLeading = true;
    QColor taskbarColor = QColor::fromRgbF(144 / 255.0, 145 / 255.0, 150 / 255.0);
    QColor startMenuColor = taskbarColor;
    QColor edgeColor = QColor::fromRgbF(0.5, 0.5, 0.5);
    QColor badgeColor; // the system red, set by the constructor
    double taskbarImageTransparency = 0.5;
    bool useTaskbarImageOnStartMenu = false;
    double menuImageTransparency = 0.5;
    QColor activeHighlightColor = Qt::white;
    QColor inactiveHighlightColor = Qt::white;
    double activeHighlightOpacity = 0.13;
    double inactiveHighlightOpacity = 0.035;
    bool invertHighlights = false;
    bool applicationColorsGlass = false;
    bool applicationColorsGlassTinted = true;
    double taskbarOpacity = 0.97;
    double startMenuOpacity = 0.85;
    double taskbarGlassStrength = 0.5;
    double startMenuGlassStrength = 0.5;
    double taskbarGlassTint = 0.3;
    double startMenuGlassTint = 0.3;
    bool glassEnabled = true;
    bool showTitles = true;
    bool showTime = false;
    bool showMedia = false;
    bool blueStrips = true;
    bool magnification = false;
    bool startMenuRightPane = false;
    bool useGradient = true;

    DezePresetPreviewConfig();
    // The defaults, then each line in order (a later line overrides an earlier one); the classic
    // presets are drawn opaque whatever their lines say.
    DezePresetPreviewConfig(const QStringList& settingLines, const std::optional<QString>& presetName);
};

// A setting line without its trailing " (default …)".
QString withoutDefaultSuffix(const QString& line);

// A line split at its first ":" into its name and value, both trimmed; none without a colon.
struct PresetSettingLine {
    QString name;
    QString value;
};
std::optional<PresetSettingLine> splitPresetSettingLine(const QString& line);

// The whole text as a C-locale number; none for anything else (spaces, units, an empty text).
std::optional<double> wholeNumber(const QString& text);

} // namespace deze::install::presets
