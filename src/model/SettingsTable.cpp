#include "model/Settings.h"

#include <QHash>

namespace deze {

std::optional<SettingId> settingForKey(QStringView key)
{
    static const QHash<QString, SettingId> byKey = [] {
        QHash<QString, SettingId> map;
        map.reserve(settingCount);
        for (const auto& info : settingTable)
            map.insert(QString(info.key), info.id);
        return map;
    }();
    const auto it = byKey.constFind(key.toString());
    if (it == byKey.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace deze
