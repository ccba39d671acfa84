// Reading, writing, restoring and applying the settings table.

#include "model/AppModel.h"

#include "model/ModelLog.h"
#include "model/SettingDefinitions.h"
#include "platform/Defaults.h"

#include <algorithm>

namespace deze {

using namespace Qt::Literals::StringLiterals;

struct AppModel::SettingOps {
    void (AppModel::*load)();
    QVariant (AppModel::*storedForm)() const;
    bool (AppModel::*apply)(const QVariant&);
    void (AppModel::*reset)();
    QVariant (*defaultForm)();
    QVariant (*storedFormIn)(const platform::DefaultsDomain&);
};

namespace {

template<SettingId I> QVariant defaultFormOf()
{
    return SettingCodec<typename SettingDefinition<I>::Type>::write(SettingDefinition<I>::defaultValue());
}

template<SettingId I> QVariant storedFormInDomain(const platform::DefaultsDomain& domain)
{
    using Traits = SettingDefinition<I>;
    typename Traits::Type value = Traits::defaultValue();
    const QString key(Traits::key);
    if (const auto stored = domain.value(key)) {
        ReadNotes notes;
        if (auto read = readSetting<typename Traits::Type>(*stored, notes, key))
            value = Traits::normalise(std::move(*read));
    }
    return SettingCodec<typename Traits::Type>::write(value);
}

} // namespace

template<SettingId I> bool AppModel::set(SettingKey<I>, typename SettingTraits<I>::Type value)
{
    value = SettingDefinition<I>::normalise(std::move(value));
    auto& slot = slotOf<I>(settings_);
    if (slot == value)
        return false;
    slot = std::move(value);
    settingWasSet(I);
    return true;
}

template<SettingId I> void AppModel::loadSetting()
{
    using Traits = SettingDefinition<I>;
    ++revision_;
    slotOf<I>(settings_) = Traits::defaultValue();
    const QString key(Traits::key);
    const auto stored = domain_.value(key);
    if (!stored)
        return; // stays at its default
    ReadNotes notes;
    auto value = readSetting<typename Traits::Type>(*stored, notes, key);
    if (value)
        slotOf<I>(settings_) = Traits::normalise(std::move(*value));
    if (notes.keepStored)
        keptStored_[I] = *stored;
    for (const auto& problem : std::as_const(notes.problems))
        recordIssue(problem);
}

template<SettingId I> QVariant AppModel::storedFormOf() const
{
    return SettingCodec<typename SettingDefinition<I>::Type>::write(slotOf<I>(settings_));
}

template<SettingId I> bool AppModel::applyStoredFormOf(const QVariant& stored)
{
    using Traits = SettingDefinition<I>;
    ReadNotes notes;
    auto value = readSetting<typename Traits::Type>(stored, notes, QString(Traits::key));
    // Only a value read whole replaces the current one.
    if (!value || notes.keepStored)
        return false;
    if constexpr (Traits::hasAllowedSet) {
        if (Traits::normalise(*value) != *value)
            return false;
    }
    set(SettingKey<I> {}, std::move(*value));
    return true;
}

template<SettingId I> void AppModel::resetSetting()
{
    set(SettingKey<I> {}, SettingDefinition<I>::defaultValue());
}

const std::array<AppModel::SettingOps, settingCount>& AppModel::settingOps()
{
    static const std::array<SettingOps, settingCount> ops { {
#define DEZE_SETTING(type, name, key, def, normaliser, writer, presetRule, presetLabel)                      \
    { &AppModel::loadSetting<SettingId::name>, &AppModel::storedFormOf<SettingId::name>,                     \
        &AppModel::applyStoredFormOf<SettingId::name>, &AppModel::resetSetting<SettingId::name>,             \
        &defaultFormOf<SettingId::name>, &storedFormInDomain<SettingId::name> },
#include "model/SettingsAll.inc"
#undef DEZE_SETTING
    } };
    return ops;
}

// The stored settings were changed outside the program: the settings whose keys it changed take
// their stored values, as at a start, and are announced; nothing is written back for them.
void AppModel::readOutsideChange(const platform::DefaultsOutsideChange& change)
{
    for (const QString& key : change.changedKeys) {
        const auto id = settingForKey(key);
        if (!id)
            continue; // read where it is used
        const QVariant before = storedForm(*id);
        (this->*settingOps()[static_cast<std::size_t>(*id)].load)();
        if (storedForm(*id) == before)
            continue;
        emit revised();
        if (*id == SettingId::machineSpeedLevel)
            rebuildSpeedOverrides();
        emit settingChanged(*id);
        turnChanges_.add(*id);
        scheduleChanged();
    }
    if (change.conflictingKeys.isEmpty())
        return;
    QString text
        = u"The preferences file \"%1\" was changed outside Deze while Deze had changes of its own "
          u"to save (%2). Deze keeps its own values for those settings."_s.arg(change.path,
              change.conflictingKeys.size() <= 5 ? change.conflictingKeys.join(u", "_s)
                                                 : u"%1 settings"_s.arg(change.conflictingKeys.size()));
    text += change.keptAsidePath.isEmpty()
        ? u" The outside version could not be kept."_s
        : u" The outside version was kept as \"%1\"."_s.arg(change.keptAsidePath);
    recordIssue(text);
}

void AppModel::loadAllSettings()
{
    for (const auto& op : settingOps())
        (this->*op.load)();
}

QVariant AppModel::storedForm(SettingId id) const
{
    return (this->*settingOps()[static_cast<std::size_t>(id)].storedForm)();
}

QVariant AppModel::defaultStoredForm(SettingId id)
{
    return settingOps()[static_cast<std::size_t>(id)].defaultForm();
}

QVariant AppModel::storedFormIn(const platform::DefaultsDomain& domain, SettingId id)
{
    return settingOps()[static_cast<std::size_t>(id)].storedFormIn(domain);
}

bool AppModel::applyStoredForm(SettingId id, const QVariant& value)
{
    return (this->*settingOps()[static_cast<std::size_t>(id)].apply)(value);
}

QVariantMap AppModel::settingsDictionary() const
{
    QVariantMap out;
    for (const auto& info : settingTable) {
        if (!isWrittenBySaveAll(info.writer))
            continue;
        const auto kept = keptStored_.find(info.id);
        out.insert(QString(info.key), kept != keptStored_.end() ? kept->second : storedForm(info.id));
    }
    return out;
}

void AppModel::applySettingsDictionary(const QVariantMap& values)
{
    for (const auto& info : settingTable) {
        if (info.writer == SettingWriter::OwnKeyOnly)
            continue;
        const auto it = values.constFind(QString(info.key));
        if (it != values.constEnd())
            applyStoredForm(info.id, *it);
    }
    saveAllSettings();
}

namespace {

// The user's own content: restoring the preferences leaves it alone.
bool isUserContent(SettingId id)
{
    switch (id) {
    case SettingId::startFavorites:
    case SettingId::customWebLaunchers:
    case SettingId::customNewWindowLaunchers:
    case SettingId::quicklyLaunchFolders:
    case SettingId::customQuicklyLaunchPaths:
    case SettingId::customQuicklyLaunchIconPaths:
    case SettingId::quicklyLaunchLocalIcons:
        return true;
    default:
        return false;
    }
}

} // namespace

void AppModel::resetSetting(SettingId id)
{
    (this->*settingOps()[static_cast<std::size_t>(id)].reset)();
    // A value kept because it could not be read is replaced by the default as well.
    if (keptStored_.erase(id) > 0)
        writeKey(id);
}

void AppModel::restoreDefaultSettings()
{
    for (const auto& info : settingTable) {
        if (isWrittenBySaveAll(info.writer) && !isUserContent(info.id))
            resetSetting(info.id);
    }
    saveAllSettings();
    emit settingsRestored();
}

void AppModel::migrateOlderSettings()
{
    // Grouping was a switch before it had modes.
    if (!domain_.contains(u"groupingMode"_s)) {
        if (auto grouped = domain_.boolValue(u"groupTabsEnabled"_s))
            settings_.groupingMode = *grouped ? u"always"_s : u"never"_s;
    }

    // Badges: a switch once turned them off; "full" and "line" were styles of their own.
    const auto badgeStyle = domain_.stringValue(u"notificationBadgeStyle"_s);
    if (!badgeStyle) {
        if (domain_.boolValue(u"notificationIndicatorsEnabled"_s) == false)
            settings_.notificationBadgeStyle = u"none"_s;
    } else if (*badgeStyle == "full"_L1 || *badgeStyle == "line"_L1) {
        settings_.notificationBadgeStyle = u"dot"_s;
        settings_.notificationBadgeFull = true;
    }

    // Magnification was the Swell switch alone.
    const auto mode = domain_.stringValue(u"taskbarMagnificationMode"_s);
    if (!mode || (*mode != "None"_L1 && *mode != "Swell"_L1 && *mode != "Zoom"_L1))
        settings_.taskbarMagnificationMode
            = domain_.boolValue(u"taskbarSwellEnabled"_s).value_or(false) ? u"Swell"_s : u"None"_s;

    // One application joined the alternate-identifier list after it was first seeded.
    const QString claude = u"com.anthropic.claudefordesktop"_s;
    if (!domain_.boolValue(u"alternateAXIdentifierAppsAddedClaude"_s).value_or(false)) {
        if (domain_.contains(u"alternateAXIdentifierApps"_s)
            && !settings_.alternateAXIdentifierApps.contains(claude)) {
            settings_.alternateAXIdentifierApps.append(claude);
            settings_.alternateAXIdentifierApps.sort();
            keptStored_.erase(SettingId::alternateAXIdentifierApps);
            writeKey(SettingId::alternateAXIdentifierApps);
        }
        (void)domain_.setValue(u"alternateAXIdentifierAppsAddedClaude"_s, true);
    }

    // The built-in application colours, installed once.
    if (!domain_.contains(u"defaultAppColors"_s)
        && !domain_.boolValue(u"didSeedDefaultAppColors"_s).value_or(false)) {
        settings_.defaultAppColors = {
            { u"com.apple.finder"_s, u"Custom:#0D1F36"_s },
            { u"com.apple.Safari"_s, u"Custom:#183965"_s },
        };
        writeKey(SettingId::defaultAppColors);
        (void)domain_.setValue(u"didSeedDefaultAppColors"_s, true);
    }

    // The badge colour was once a system colour name.
    const auto badgeColor = domain_.stringValue(u"notificationBadgeColor"_s);
    if (!badgeColor || *badgeColor == "SystemRed"_L1) {
        settings_.notificationBadgeColor = u"#FF3B30"_s;
        writeKey(SettingId::notificationBadgeColor);
    }

    // Migrations write to memory at once and to disk with the next write.
    scheduleSync();
}

// The setter of every setting, for the callers outside the model.
#define DEZE_SETTING(type, name, key, def, normaliser, writer, presetRule, presetLabel)                      \
    template bool AppModel::set<SettingId::name>(SettingKey<SettingId::name>, type);
#include "model/SettingsAll.inc"
#undef DEZE_SETTING

} // namespace deze
