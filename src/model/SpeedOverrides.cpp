/*
 * Holds the fixed catalogue of settings a slower machine may replace, and works out for an item
 * and a level whether its override is on and what value it has. Switches and values are looked up
 * in the user defaults under keys made from item and level; a missing or unfit entry falls back to
 * the catalogue. SpeedOverrideTable does this once, in its constructor, and then answers from its
 * own list, so a later change of the defaults shows only in a newly made table.
 */
#include "model/SpeedOverrides.h"
#include "model/SpeedOverrideValues.h"

#include "platform/Defaults.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace deze {

using namespace Qt::Literals::StringLiterals;

namespace {

// The Medium value stands before the Low one: taskbarRefresh is 1.0 at Medium and 2.0 at Low. Each
// value's type must fit its kind (double for Seconds, qlonglong for Number, QString for Choice,
// bool for Toggle), because the typed getters compare the exact type: a plain int in a Number row
// would never be found by intValue.
const std::vector<SpeedOverrideItem>& catalogue()
{
    // Values that make each setting cheaper on a slow machine: longer intervals, lower icon
    // quality, no glass, animation or magnification.
    using K = SpeedOverrideKind;
    static const std::vector<SpeedOverrideItem> items {
        { "taskbarRefresh"_L1, "Taskbar Refresh Rate"_L1, K::Seconds, 1.0, 2.0 },
        { "windowScan"_L1, "Window check scan"_L1, K::Seconds, 1.5, 3.0 },
        { "badgeScan"_L1, "Badge scan interval"_L1, K::Seconds, 8.0, 15.0 },
        { "priority"_L1, "Scheduling / Priority"_L1, K::Choice, u"Utility"_s, u"Background"_s, false, false,
            { u"Background"_s, u"Utility"_s, u"Default"_s, u"High"_s, u"UI"_s } },
        { "showConfirmRefresh"_L1, "Taskbar Show Confirm Refresh"_L1, K::Number, qlonglong(500),
            qlonglong(0) },
        { "glass"_L1, "Glass"_L1, K::Toggle, false, false },
        { "glassGroupPopups"_L1, "Glass Group Popups"_L1, K::Toggle, false, false },
        { "appColorsGlass"_L1, "Application Colors as Glass"_L1, K::Toggle, false, false },
        { "iconQuality"_L1, "Icon Quality"_L1, K::Number, qlonglong(128), qlonglong(64) },
        { "attentionList"_L1, "Attention List"_L1, K::Toggle, false, false },
        { "badgeStyle"_L1, "Badge Style"_L1, K::Choice, u"dot"_s, u"none"_s, false, false,
            { u"none"_s, u"dot"_s, u"triangle"_s, u"stripe"_s, u"custom"_s, u"free"_s } },
        { "animation"_L1, "Animation"_L1, K::Choice, u"Linear Fade"_s, u"Instant Hide"_s, false, false,
            { u"Linear Fade"_s, u"Ease Fade"_s, u"Ease-Out Fade"_s, u"Ease-In-Out"_s, u"Scale + Fade"_s,
                u"Slide + Fade"_s, u"Slide Only"_s, u"Instant Hide"_s, u"Short Fade + Snap"_s } },
        { "magnification"_L1, "Magnification"_L1, K::Choice, u"None"_s, u"None"_s, false, false,
            { u"None"_s, u"Swell"_s, u"Zoom"_s } },
        { "dockRock"_L1, "DovUvaz"_L1, K::Toggle, false, false },
        { "centerArrows"_L1, "Center Arrows"_L1, K::Toggle, false, false },
        { "stretchToFit"_L1, "Stretch to Fit"_L1, K::Toggle, false, false },
        { "autoHide"_L1, "Auto Hide Deze Taskbar"_L1, K::Toggle, false, false },
        { "cpuDisplay"_L1, "CPU Meter"_L1, K::Toggle, false, false },
        { "taskbarImage"_L1, "Taskbar Image"_L1, K::Toggle, false, false },
    };
    return items;
}

// High would read Medium's entries through this; SpeedOverrideTable returns before it comes to
// that.
QLatin1StringView levelPart(int level)
{
    return level == 0 ? "low"_L1 : "medium"_L1;
}

// The stored value of an item, when it has the item's type.
std::optional<QVariant> storedValue(
    const platform::DefaultsDomain& domain, const SpeedOverrideItem& item, int level)
{
    const QString key = speedOverrideValueKey(QString(item.id), level);
    switch (item.kind) {
    case SpeedOverrideKind::Seconds:
        // NaN, infinite and negative intervals count as not stored; 0 is accepted.
        if (auto v = domain.doubleValue(key); v && std::isfinite(*v) && *v >= 0)
            return QVariant(*v);
        break;
    case SpeedOverrideKind::Number:
        // Widened to qlonglong, the type intValue asks for.
        if (auto v = domain.intValue(key))
            return QVariant(qlonglong(*v));
        break;
    case SpeedOverrideKind::Choice:
        // The match is exact, case included: "Dot" stored for badgeStyle at Medium is passed over
        // and the catalogue's "dot" is used.
        if (auto v = domain.stringValue(key); v && item.choices.contains(*v))
            return QVariant(*v);
        break;
    case SpeedOverrideKind::Toggle:
        if (auto v = domain.boolValue(key))
            return QVariant(*v);
        break;
    }
    return std::nullopt;
}

} // namespace

QString levelName(int level)
{
    // The clamp makes -1 "Low" and 5 "High", so the default branch stands for 2 alone.
    switch (std::clamp(level, 0, 2)) {
    case 0:
        return u"Low"_s;
    case 1:
        return u"Medium"_s;
    default:
        return u"High"_s;
    }
}

std::span<const SpeedOverrideItem> speedOverrideCatalogue()
{
    return catalogue();
}

// The pointer leads into the static catalogue: the caller does not own it, and it stays valid
// while the program runs. An unknown id gives null.
const SpeedOverrideItem* findSpeedOverrideItem(QStringView id)
{
    for (const auto& item : catalogue()) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

// For example, "glass" at level 1 gives "speedOverride.glass.medium.on".
QString speedOverrideSwitchKey(QStringView item, int level)
{
    return "speedOverride."_L1 + item + u'.' + levelPart(level) + ".on"_L1;
}

QString speedOverrideValueKey(QStringView item, int level)
{
    return "speedOverride."_L1 + item + u'.' + levelPart(level) + ".value"_L1;
}

bool isSpeedOverrideOn(const platform::DefaultsDomain& domain, QStringView item, int level)
{
    const auto* entry = findSpeedOverrideItem(item);
    if (!entry)
        return false;
    // The optional tells a stored false from no entry at all, so a switch the user turned off wins
    // over the catalogue's default.
    if (auto stored = domain.boolValue(speedOverrideSwitchKey(item, level)))
        return *stored;
    return level == 0 ? entry->lowOnByDefault : entry->mediumOnByDefault;
}

// The switch is not looked at, so an item whose override is off still gives a value; ask
// isSpeedOverrideOn for that.
QVariant speedOverrideValue(const platform::DefaultsDomain& domain, QStringView item, int level)
{
    const auto* entry = findSpeedOverrideItem(item);
    if (!entry)
        return {};
    return storedValue(domain, *entry, level).value_or(level == 0 ? entry->low : entry->medium);
}

SpeedOverrideTable::SpeedOverrideTable(const platform::DefaultsDomain& domain, int level)
    : level_(std::clamp(level, 0, 2))
{
    // High replaces nothing: the list stays empty and every getter gives nullopt. From here on the
    // level is 0 or 1.
    if (level_ == 2)
        return;
    for (const auto& item : catalogue()) {
        if (!isSpeedOverrideOn(domain, QString(item.id), level_))
            continue;
        auto value = storedValue(domain, item, level_).value_or(level_ == 0 ? item.low : item.medium);
        values_.emplace_back(QString(item.id), std::move(value));
    }
}

// Null when the item is unknown, its override is off or the table is for High; the getters turn
// each of these into nullopt.
const QVariant* SpeedOverrideTable::find(QStringView item) const
{
    for (const auto& [id, value] : values_) {
        if (id == item)
            return &value;
    }
    return nullptr;
}

std::optional<bool> SpeedOverrideTable::boolValue(QStringView item) const
{
    const auto* v = find(item);
    // The type is compared rather than converted, since QVariant would turn a text such as "dot"
    // into true.
    if (!v || v->typeId() != QMetaType::Bool)
        return std::nullopt;
    return v->toBool();
}

std::optional<qint64> SpeedOverrideTable::intValue(QStringView item) const
{
    const auto* v = find(item);
    // A Seconds item such as windowScan gives nullopt here, not its 1.5 rounded.
    if (!v || v->typeId() != QMetaType::LongLong)
        return std::nullopt;
    return v->toLongLong();
}

std::optional<double> SpeedOverrideTable::doubleValue(QStringView item) const
{
    const auto* v = find(item);
    if (!v || v->typeId() != QMetaType::Double)
        return std::nullopt;
    return v->toDouble();
}

std::optional<QString> SpeedOverrideTable::stringValue(QStringView item) const
{
    const auto* v = find(item);
    if (!v || v->typeId() != QMetaType::QString)
        return std::nullopt;
    return v->toString();
}

// The keys come from the catalogue, so an entry stored under an id it does not list stays. Tables
// made earlier keep their values.
void removeStoredSpeedOverrides(platform::DefaultsDomain& domain)
{
    for (const auto& item : catalogue()) {
        for (int level : { 0, 1 }) {
            domain.remove(speedOverrideSwitchKey(QString(item.id), level));
            domain.remove(speedOverrideValueKey(QString(item.id), level));
        }
    }
    domain.remove(u"speedChangeBanner"_s);
}

} // namespace deze
