#include "model/SettingDefinitions.h"

#include <QHash>

namespace deze {

namespace {

// The table and the names list must list the same settings in the same order.
constexpr SettingId tableOrder[] = {
#define DEZE_SETTING(type, name, key, def, normaliser, writer) SettingId::name,
#include "model/SettingsAll.inc"
#undef DEZE_SETTING
};
static_assert(std::size(tableOrder) == settingCount, "SettingNames.inc and the table differ in length");

constexpr bool tableFollowsNames()
{
    for (std::size_t i = 0; i < settingCount; ++i) {
        if (tableOrder[i] != static_cast<SettingId>(i))
            return false;
    }
    return true;
}
static_assert(tableFollowsNames(), "the table lists its settings in another order than SettingNames.inc");

} // namespace

constinit const std::array<SettingInfo, settingCount> settingTable { {
#define DEZE_SETTING(type, name, keyText, def, normaliser, writerKind)                                       \
    { SettingId::name, QLatin1StringView(#name), QLatin1StringView(keyText), SettingCodec<type>::kind,       \
        SettingWriter::writerKind },
#include "model/SettingsAll.inc"
#undef DEZE_SETTING
} };

const SettingInfo& settingInfo(SettingId id)
{
    return settingTable[static_cast<std::size_t>(id)];
}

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
