#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace deze::platform {
class DefaultsDomain;
}

namespace deze {

// The machine speed levels; below High the speed overrides may replace settings.
enum class MachineSpeedLevel : int { Low = 0, Medium = 1, High = 2 };

QString levelName(int level); // "Low", "Medium" or "High" for the level clamped to 0...2

enum class SpeedOverrideKind : std::uint8_t { Seconds, Number, Choice, Toggle };

// One line of the override catalogue: the setting a slower machine may replace, with the value
// used at Medium and at Low. Every switch is off until the user turns it on.
struct SpeedOverrideItem {
    QLatin1StringView id;
    QLatin1StringView title;
    SpeedOverrideKind kind;
    QVariant medium;
    QVariant low;
    bool mediumOnByDefault = false;
    bool lowOnByDefault = false;
    QStringList choices; // for Choice items, the values offered
};

std::span<const SpeedOverrideItem> speedOverrideCatalogue();
const SpeedOverrideItem* findSpeedOverrideItem(QStringView id);

// "speedOverride.<item>.<low|medium>.on" and ".value"; the level part is "low" at 0, else "medium".
QString speedOverrideSwitchKey(QStringView item, int level);
QString speedOverrideValueKey(QStringView item, int level);

// Whether an item's override is on at a level: the stored switch, else the catalogue's default.
bool isSpeedOverrideOn(const platform::DefaultsDomain& domain, QStringView item, int level);

// The overrides in effect at one level, read once from the user defaults: for every item whose
// switch is on, its value (the user's stored value when it has the item's type, else the
// catalogue's). At High the table is empty.
class SpeedOverrideTable {
public:
    SpeedOverrideTable() = default;
    SpeedOverrideTable(const platform::DefaultsDomain& domain, int level);

    int level() const { return level_; }
    std::optional<bool> boolValue(QStringView item) const;
    std::optional<qint64> intValue(QStringView item) const;
    std::optional<double> doubleValue(QStringView item) const;
    std::optional<QString> stringValue(QStringView item) const;

private:
    const QVariant* find(QStringView item) const;

    int level_ = 2;
    std::vector<std::pair<QString, QVariant>> values_;
};

// Removes every stored override switch and value of every item at both levels, and the banner
// choice.
void removeStoredSpeedOverrides(platform::DefaultsDomain& domain);

} // namespace deze
