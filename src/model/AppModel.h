#pragma once

// moc cannot read the table files; it needs none of their content.
#ifndef Q_MOC_RUN
#include "model/Settings.h"
#include "model/State.h"
#endif
#include "model/NotificationCenter.h"
#include "model/SpeedOverrides.h"
#include "model/WorkPriority.h"
#include "platform/Scheduler.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>

namespace deze::platform {
enum class DesktopFeature;
struct Platform;
class DefaultsDomain;
struct DefaultsOutsideChange;
} // namespace deze::platform

namespace deze {

// The one model: every setting and every piece of live state, with their change announcements.
// Main thread only.
//
// Reading:  model.barOpacity()                      (or model.get(setting::barOpacity))
// Writing:  model.set(setting::barOpacity, 0.8)     (normalised, compared, stored by its writer)
// Watching: model.onChange(setting::barOpacity, this, [..] { .. })   one setting or state member
//           connect(&model, &AppModel::changed, ..)  once per event-loop turn after any change
class AppModel final : public QObject {
    Q_OBJECT

public:
    explicit AppModel(platform::Platform& platform, QObject* parent = nullptr);
    ~AppModel() override;

    // Typed getters, one per setting and per state member (moc need not read them).
#ifndef Q_MOC_RUN
#define DEZE_SETTING_NAME(type, name)                                                                        \
    const type& name() const                                                                                 \
    {                                                                                                        \
        return settings_.name;                                                                               \
    }
#include "model/SettingNames.inc"
#undef DEZE_SETTING_NAME
#define DEZE_STATE(type, name, initial, visibility)                                                          \
    const type& name() const                                                                                 \
    {                                                                                                        \
        return state_.name;                                                                                  \
    }
#include "model/StateList.inc"
#undef DEZE_STATE
#endif

    template<SettingId I> const typename SettingTraits<I>::Type& get(SettingKey<I>) const
    {
        return slotOf<I>(settings_);
    }
    template<StateId I> const typename StateTraits<I>::Type& get(StateKey<I>) const
    {
        return slotOf<I>(state_);
    }

    // Stores a setting's normalised value; false when it did not change. The setting's writer
    // decides how it reaches the user defaults (save-all on the next turn, its own key, …).
    // Instantiated for every setting in the model's sources, where the table is expanded.
    template<SettingId I> bool set(SettingKey<I>, typename SettingTraits<I>::Type value);
    template<StateId I> bool set(StateKey<I>, typename StateTraits<I>::Type value);
    // Changes a state member in place, announcing it only when it changed.
    template<StateId I, typename F> bool modify(StateKey<I> key, F&& change)
    {
        auto copy = slotOf<I>(state_);
        std::forward<F>(change)(copy);
        return set(key, std::move(copy));
    }
    // Stores the value even when it compares equal to the old one (task equality leaves the icons
    // out), and announces the change.
    template<StateId I> void replace(StateKey<I>, typename StateTraits<I>::Type value)
    {
        slotOf<I>(state_) = std::move(value);
        stateWasSet(I, StateTraits<I>::visibility == StateVisibility::Published);
    }

    template<SettingId I, typename F>
    QMetaObject::Connection onChange(SettingKey<I>, const QObject* context, F&& callback)
    {
        return connect(this, &AppModel::settingChanged, context,
            [callback = std::forward<F>(callback)](SettingId id) mutable {
                if (id == I)
                    callback();
            });
    }
    template<StateId I, typename F>
    QMetaObject::Connection onChange(StateKey<I>, const QObject* context, F&& callback)
    {
        return connect(this, &AppModel::stateChanged, context,
            [callback = std::forward<F>(callback)](StateId id) mutable {
                if (id == I)
                    callback();
            });
    }

    // Counts every change of a setting or a state member: a reader that derives something from
    // the model may skip deriving it again while the count stands still.
    quint64 revision() const
    {
        return revision_;
    }

    // The settings store.
    void saveAllSettings();
    // The same writes, into the domain at once; the disk write waits for the quiet time as a
    // setter's does (the launch, whose bar should not wait for the disk).
    void saveAllSettingsSoon();
    // Writes a setting that only its owner writes (task order, custom groups, recent windows, …).
    void persist(SettingId id);
    // Writes the Quickly Launch group at once.
    void saveQuicklyLaunchSettings();
    // Every setting back to its default, except the user's own lists (favorites, launchers,
    // folders, custom paths) and what only its owner writes.
    void restoreDefaultSettings();
    // Sets every known setting whose key the dictionary holds with a usable value, then saves.
    void applySettingsDictionary(const QVariantMap& values);
    // The stored form of every setting that save-all writes, by key (presets, packages).
    QVariantMap settingsDictionary() const;
    QVariant storedForm(SettingId id) const;
    // One setting back to its default; its writer stores it as any set does.
    void resetSetting(SettingId id);
    static QVariant defaultStoredForm(SettingId id);
    // Sets one setting from a stored form; false when the value is not usable for it.
    bool applyStoredForm(SettingId id, const QVariant& value);
    // Runs the writes that are waiting for the next turn of the event loop.
    void flushPendingWrites();
    // Settings whose stored value could not be read whole; it stays on disk until replaced.
    bool keepsStoredValue(SettingId id) const
    {
        return keptStored_.contains(id);
    }

    // Whether the desktop offers a service that texts and controls name (SystemInfo::hasFeature):
    // views pick their words and enable their controls by it, never by the platform that runs.
    bool desktopOffers(platform::DesktopFeature feature) const;
    // No settings had been stored when the model was created (the defaults domain started empty):
    // the program's first start here.
    bool startedWithoutSettings() const
    {
        return startedWithoutSettings_;
    }

    // Problems met while the model was created (an unreadable preferences file, unreadable
    // stored records), for the start-up to report.
    const QStringList& startupIssues() const
    {
        return startupIssues_;
    }
    QStringList takeStartupIssues()
    {
        return std::exchange(startupIssues_, {});
    }

    // Machine speed.
    bool speedOverriddenBool(QStringView item, bool own) const;
    int speedOverriddenInt(QStringView item, int own) const;
    double speedOverriddenDouble(QStringView item, double own) const;
    QString speedOverriddenString(QStringView item, const QString& own) const;
    bool isSpeedOverrideOn(QStringView item, int level) const;
    // Re-reads the level from the user defaults, rebuilds the override table and bumps
    // `machineSpeedRevision`; timers, magnification and icons follow that change.
    void applyMachineSpeedChange();
    void restoreSpeedOverrideDefaults();
    const SpeedOverrideTable& speedOverrides() const
    {
        return speedOverrides_;
    }

    // Readers of user defaults that views and components share.
    int effectiveIconQuality() const;
    bool heavyLoadOptimizationEnabled() const;
    bool heavyLoadMethodTwoEnabled() const;
    bool heavyLoadRevealFreshEnabled() const;
    bool heavyLoadSkipAnimationsEnabled() const;
    bool rememberAppKindsEnabled() const;
    DezeWorkPriority effectiveWorkPriority() const;
    void dispatchBackgroundWork(DezeWorkPriority priority, std::function<void()> work);
    BackgroundWork& backgroundWork()
    {
        return backgroundWork_;
    }
    int appIconCacheCountLimit() const
    {
        return std::max(maximumCachedAppIcons(), 1);
    }

    // Moves the Start Menu image one point in a direction ("up", "down", "left", "right").
    void moveApplicationsContainerImage(QStringView direction);
    // A preset from before the glass settings, brought to them.
    static QVariantMap resolveGlassSettings(const QVariantMap& preset);

    // Hooks that controllers install.
    std::function<void(bool)> taskResizePauseHandler;
    std::function<void()> settingsImageHoldHandler;

    // The notifications that components post to each other.
    NotificationCenter& notificationCenter()
    {
        return notifications_;
    }

    platform::DefaultsDomain& defaultsDomain()
    {
        return domain_;
    }
    const platform::DefaultsDomain& defaultsDomain() const
    {
        return domain_;
    }

signals:
    void settingChanged(deze::SettingId id);
    void stateChanged(deze::StateId id);
    // Once per event-loop turn after any published change: for views that simply redraw.
    void changed();
    // At once after every change the revision counts, published or not.
    void revised();
    // After restoreDefaultSettings, for the components that restart timers.
    void settingsRestored();
    // Something went wrong that the user should hear about.
    void runtimeIssue(const QString& message);
    // Every replacement of the stale reveal set, with the set it replaced.
    void revealStalePIDsReplaced(const deze::PidSet& previous);

public:
    // Announces a change of something the views draw that is not a published member.
    void announceChange();

private:
    struct SettingOps;
    static const std::array<SettingOps, settingCount>& settingOps();

    template<SettingId I> void loadSetting();
    template<SettingId I> QVariant storedFormOf() const;
    template<SettingId I> bool applyStoredFormOf(const QVariant& value);
    template<SettingId I> void resetSetting();

    void loadAllSettings();
    void migrateOlderSettings();
    void settingWasSet(SettingId id);
    void stateWasSet(StateId id, bool published);
    void writeKey(SettingId id);
    void writeSaveAllKeys();
    void scheduleSaveAll();
    void scheduleSync();
    void scheduleWrite();
    void writeNow();
    void synchronize();
    void recordIssue(const QString& message);
    void rebuildSpeedOverrides();
    void readOutsideChange(const platform::DefaultsOutsideChange& change);

    platform::Platform& platform_;
    platform::Scheduler& scheduler_;
    platform::DefaultsDomain& domain_;
    SettingValues settings_;
    StateValues state_;
    SpeedOverrideTable speedOverrides_;
    std::map<SettingId, QVariant> keptStored_;
    QStringList startupIssues_;
    bool constructing_ = true;
    bool startedWithoutSettings_ = false;
    quint64 revision_ = 0;
    bool saveFailureReported_ = false;
    static constexpr platform::Duration writeQuietTime = std::chrono::seconds(1);
    static constexpr platform::Duration writeLongestWait = std::chrono::seconds(5);
    platform::ScopedTimer pendingWrite_;
    platform::MonotonicTime firstUnsavedChange_ {};
    bool saveAllPending_ = false;
    platform::ScopedTimer pendingChanged_;
    BackgroundWork backgroundWork_;
    NotificationCenter notifications_;
};

template<StateId I> bool AppModel::set(StateKey<I>, typename StateTraits<I>::Type value)
{
    auto& slot = slotOf<I>(state_);
    if (slot == value)
        return false;
    if constexpr (I == StateId::revealStalePIDs) {
        auto previous = std::exchange(slot, std::move(value));
        stateWasSet(I, true);
        emit revealStalePIDsReplaced(previous);
    } else {
        slot = std::move(value);
        stateWasSet(I, StateTraits<I>::visibility == StateVisibility::Published);
    }
    return true;
}

} // namespace deze
