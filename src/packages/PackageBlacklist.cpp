#include "packages/PackageBlacklist.h"

#include "model/SettingTravel.h"
#include "packages/PortableScreening.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace deze::packages {

namespace {

// The settings table's rule for a key in any letter case, as packages have always compared keys.
std::optional<SettingTravel> travelIgnoringCase(const QString& key)
{
    static const QHash<QString, SettingTravel> byLowerKey = [] {
        QHash<QString, SettingTravel> rules;
        rules.reserve(settingCount);
        for (const SettingInfo& info : settingTable)
            rules.insert(QString(info.key).toLower(), settingPresetInfo(info.id).travel);
        return rules;
    }();
    const auto it = byLowerKey.constFind(key.toLower());
    if (it == byLowerKey.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace

bool isBlacklistedPackageKey(const QString& key)
{
    // What the table does not know is no setting of this program: it never travels either.
    const auto travel = travelIgnoringCase(key);
    return !travel || *travel == SettingTravel::KeptOut;
}

bool isDevControlKey(const QString& key)
{
    return travelIgnoringCase(key) == SettingTravel::DevControl;
}

bool containsDevControls(const QVariantMap& settings)
{
    return std::ranges::any_of(settings.keys(), isDevControlKey);
}

bool isKeyExcludedFromPresets(const QString& key)
{
    if (isLocalDataKey(key))
        return true;
    // Only the key as the table writes it is one the program reads.
    const auto id = settingForKey(key);
    return !id || settingPresetInfo(*id).travel == SettingTravel::KeptOut;
}

} // namespace deze::packages
