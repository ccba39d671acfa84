#pragma once

#include "model/RecordJson.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace deze {

// The highlight and colour appearance carried by icon packs and presets.
struct DezeColorAppearance {
    QString activeColor;
    QString inactiveColor;
    double activeOpacity = 0;
    double inactiveOpacity = 0;
    double tabOpacity = 0;
    double taskbarImageTransparency = 0;
    std::optional<bool> glass;
    std::optional<bool> glassTinted;
    std::optional<bool> swapLayers;
    std::optional<bool> useTaskbarImageOnStartMenu;
    std::optional<double> menuImageTransparency;
    std::optional<QString> allWindowsGlyph;
    std::optional<bool> startMenuSwapLayers;
    std::optional<bool> startImageGrayscale;

    QJsonObject toJson() const;
    static RecordResult<DezeColorAppearance> fromJson(const QJsonValue& value);
    friend bool operator==(const DezeColorAppearance&, const DezeColorAppearance&) = default;
};

// The tuning of one animation type.
struct AnimationTuning {
    QString fadeInCurve = QStringLiteral("Style Default");
    QString fadeOutCurve = QStringLiteral("Style Default");
    double fadePower = 2.0;
    double taskbarTravel = 12;
    double menuTravel = 20;
    double snapPoint = 0.72;
    double snapMenuOpacity = 0.12;
    double snapMenuDuration = 0.82;
    QString anchor = QStringLiteral("Center");
    bool verticalOnly = false;
    QString travel = QStringLiteral("None");
    double offsetX = 0;
    double offsetY = 0;

    // The built-in tuning of an animation type, listed or not.
    static AnimationTuning builtIn(const QString& typeName);

    QJsonObject toJson() const;
    // Fields an older version did not write take the type's built-in values.
    static RecordResult<AnimationTuning> fromJson(const QJsonValue& value, const QString& typeName);
    friend bool operator==(const AnimationTuning&, const AnimationTuning&) = default;
};

using AnimationTuningTable = QMap<QString, AnimationTuning>;

QByteArray encodeAnimationTuningTable(const AnimationTuningTable& table);
// The records that could be read, and a line for each type whose record could not; `complete` is
// false when anything was dropped or the whole value was unusable.
struct DecodedAnimationTuning {
    AnimationTuningTable table;
    QStringList problems;
    bool complete = true;
};
DecodedAnimationTuning decodeAnimationTuningTable(const QVariant& stored, const QString& what);

struct MagnificationProfile {
    double amount = 0;
    double width = 0;
    double rate = 0;
    double duration = 0;

    QJsonObject toJson() const;
    static RecordResult<MagnificationProfile> fromJson(const QJsonValue& value);
    friend bool operator==(const MagnificationProfile&, const MagnificationProfile&) = default;
};

// The Swell and Zoom profiles, stored as compact JSON text.
struct MagnificationOptions {
    MagnificationProfile swell { 60, 85, 30, 100 };
    MagnificationProfile zoom { 30, 5, 30, 200 };

    static MagnificationOptions builtIn() { return {}; }

    QJsonObject toJson() const;
    // Nothing when a value cannot be written (not finite).
    std::optional<QString> toText() const;
    static RecordResult<MagnificationOptions> fromJson(const QJsonValue& value);
    // Absent, empty or unreadable text gives the built-in options.
    static MagnificationOptions fromText(const QString& text);
    friend bool operator==(const MagnificationOptions&, const MagnificationOptions&) = default;
};

} // namespace deze
