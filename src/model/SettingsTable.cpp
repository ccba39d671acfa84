/*
 * Expands the settings table into constant arrays indexed by SettingId, so a lookup by id is a
 * plain array access; a hash built once leads back from a key to its id. The static assertions
 * prove that the table and the names list agree in length and order, which the index casts rely
 * on. A value from outside goes to a reader picked by the same index, which decodes it, checks it
 * and encodes it again in stored form.
 */
#include "model/SettingDefinitions.h"
#include "model/SettingTravel.h"

#include <QHash>

namespace deze {

namespace {

// The table and the names list must list the same settings in the same order.
constexpr SettingId tableOrder[] = {
#define DEZE_SETTING(type, name, key, def, normaliser, writer, presetRule, presetLabel) SettingId::name,
#include "model/SettingsAll.inc"
#undef DEZE_SETTING
};
// The order check below reads tableOrder up to settingCount, so the lengths must agree first.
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

// Filled at compile time, so code that runs during static initialisation can already read it.
constinit const std::array<SettingInfo, settingCount> settingTable { {
#define DEZE_SETTING(type, name, keyText, def, normaliser, writerKind, presetRule, presetLabel)              \
    { SettingId::name, QLatin1StringView(#name), QLatin1StringView(keyText), SettingCodec<type>::kind,       \
        SettingWriter::writerKind },
#include "model/SettingsAll.inc"
#undef DEZE_SETTING
} };

namespace {

constinit const std::array<SettingPresetInfo, settingCount> presetTable { {
#define DEZE_SETTING(type, name, keyText, def, normaliser, writerKind, presetRule, presetLabel)              \
    { SettingTravel::presetRule, QLatin1StringView(presetLabel) },
#include "model/SettingsAll.inc"
#undef DEZE_SETTING
} };

} // namespace

// Read as the setting reads its stored value and held to its bounds and normaliser.
template<SettingId I> QVariant boundedFormOf(const QVariant& given)
{
    using Definition = SettingDefinition<I>;
    ReadNotes notes;
    auto value = readSetting<typename Definition::Type>(given, notes, QString(Definition::key));
    // A note to keep the stored value refuses the given one even when it could be read.
    if (!value || notes.keepStored)
        return {};
    // A setting with a set of allowed values refuses one that normalising would change; the others
    // take the normalised value instead.
    if constexpr (Definition::hasAllowedSet) {
        if (Definition::normalise(*value) != *value)
            return {};
    }
    return SettingCodec<typename Definition::Type>::write(Definition::normalise(std::move(*value)));
}

const SettingPresetInfo& settingPresetInfo(SettingId id)
{
    return presetTable[static_cast<std::size_t>(id)];
}

QVariant boundedStoredForm(SettingId id, const QVariant& value)
{
    using Reader = QVariant (*)(const QVariant&);
    // One instantiation per setting, in table order, turns the run-time id into the template
    // argument boundedFormOf needs.
    static constexpr Reader readers[] = {
#define DEZE_SETTING(type, name, keyText, def, normaliser, writerKind, presetRule, presetLabel)              \
    &boundedFormOf<SettingId::name>,
#include "model/SettingsAll.inc"
#undef DEZE_SETTING
    };
    return readers[static_cast<std::size_t>(id)](value);
}

const SettingInfo& settingInfo(SettingId id)
{
    return settingTable[static_cast<std::size_t>(id)];
}

std::optional<SettingId> settingForKey(QStringView key)
{
    // Built on the first call and kept for later ones.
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
