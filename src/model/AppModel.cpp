/*
 * Passes each change of a setting or state on to listeners, and stores settings in the preferences
 * domain. `settingWasSet` and `stateWasSet` raise `revision_` and emit `revised` at once, while
 * `announceChange` folds a burst into one later `changed`. Storing takes two steps: `writeKey`
 * puts a value into `domain_`, and `synchronize` saves the domain, mostly by way of the single
 * timer `pendingWrite_`. `saveAllPending_` tells that timer whether to write the full set of keys
 * first.
 */
#include "model/AppModel.h"

#include "BuildConfig.h"
#include "model/ModelLog.h"
#include "platform/Defaults.h"
#include "platform/Platform.h"
#include "platform/SystemInfo.h"

#include <algorithm>

#include <QThread>

namespace deze {

using namespace Qt::Literals::StringLiterals;

// `constructing_` stays true until the last line: nobody can be connected to a signal yet, so
// `recordIssue` collects messages in `startupIssues_` instead of emitting them.
AppModel::AppModel(platform::Platform& platform, QObject* parent)
    : QObject(parent),
      platform_(platform),
      scheduler_(platform.scheduler),
      domain_(platform.defaults.domain(QString::fromLatin1(build::bundleIdentifier)))
{
    for (const auto& issue : platform.defaults.takeLoadIssues()) {
        QString text = u"The preferences file \"%1\" could not be read (%2)."_s.arg(issue.path, issue.reason);
        if (!issue.keptAsidePath.isEmpty())
            text += u" It was kept as \"%1\"; Deze starts with its default settings."_s.arg(
                issue.keptAsidePath);
        else
            text
                += u" It was left untouched; Deze starts with its default settings and will not overwrite it."_s;
        startupIssues_.append(text);
    }
    startedWithoutSettings_ = domain_.startedEmpty();
    loadAllSettings();
    migrateOlderSettings();
    // Needs the speed level as loaded and migrated. `settingWasSet` leaves this table alone during
    // construction, so it is built here.
    speedOverrides_ = SpeedOverrideTable(domain_, machineSpeedLevel());
    for (const auto& issue : std::as_const(startupIssues_))
        qCWarning(lcModel).noquote() << issue;
    connect(&domain_, &platform::DefaultsDomain::changedOutside, this, &AppModel::readOutsideChange);
    constructing_ = false;
}

bool AppModel::desktopOffers(platform::DesktopFeature feature) const
{
    return platform_.systemInfo.hasFeature(feature);
}

// Saves changes still waiting for the timer, which would otherwise be lost. This uses `domain_`
// and the platform, so the platform must outlive the model.
AppModel::~AppModel()
{
    flushPendingWrites();
}

void AppModel::recordIssue(const QString& message)
{
    qCWarning(lcModel).noquote() << message;
    if (constructing_)
        startupIssues_.append(message);
    else
        emit runtimeIssue(message);
}

// Five settings changed in one turn give five `settingChanged` but one `changed`. The handle is
// reset before the signal, so a listener that changes the model again gets a further `changed`.
void AppModel::announceChange()
{
    if (pendingChanged_.isActive())
        return;
    pendingChanged_ = scheduler_.singleShot(platform::Duration::zero(), [this] {
        pendingChanged_ = {};
        emit changed();
    });
}

void AppModel::stateWasSet(StateId id, bool published)
{
    Q_ASSERT(QThread::currentThread() == thread());
    ++revision_;
    emit revised();
    switch (id) {
    case StateId::settingsWindowVisible:
        // A new showing of the settings task starts from fresh anchors; hiding it ends the hold.
        state_.settingsTabAnchorIDs.reset();
        // Cleared before `stateChanged` goes out below, so its listeners never see a hidden window
        // that still has focus or holds an image open.
        if (!state_.settingsWindowVisible) {
            set(state::settingsImageHoldOpen, false);
            set(state::settingsWindowFocused, false);
        }
        break;
    case StateId::settingsImageHoldOpen:
        if (state_.settingsImageHoldOpen && settingsImageHoldHandler)
            settingsImageHoldHandler();
        break;
    default:
        break;
    }
    // An unpublished change still counts in `revision_` and `revised`, but sends neither
    // `stateChanged` nor `changed`.
    if (!published)
        return;
    emit stateChanged(id);
    announceChange();
}

// The kept value must be erased before `writeKey`, which prefers it: otherwise the old unreadable
// value would be stored again in place of the new one.
void AppModel::settingWasSet(SettingId id)
{
    Q_ASSERT(QThread::currentThread() == thread());
    ++revision_;
    emit revised();
    // The user's new value replaces a stored value that could not be read.
    keptStored_.erase(id);
    switch (settingInfo(id).writer) {
    case SettingWriter::SaveAll:
        // In the domain at once, so an outside change of the file meanwhile is seen to meet it.
        writeKey(id);
        scheduleSaveAll();
        break;
    // These kinds need only their own key written and a sync; they do not ask for a rewrite of the
    // full set.
    case SettingWriter::OwnKey:
    case SettingWriter::QuicklyLaunch:
    case SettingWriter::OwnKeyOnly:
        writeKey(id);
        scheduleSync();
        break;
    // Not stored here, but still announced below.
    case SettingWriter::Separate:
        break;
    }
    switch (id) {
    // The mode "None" stores false, every other mode true.
    case SettingId::taskbarMagnificationMode:
        // Older versions read only the switch.
        (void)domain_.setValue(u"taskbarSwellEnabled"_s, taskbarMagnificationMode() != "None"_L1);
        break;
    case SettingId::machineSpeedLevel:
        if (!constructing_)
            rebuildSpeedOverrides();
        break;
    default:
        break;
    }
    emit settingChanged(id);
    announceChange();
}

// A stored value that could not be read is written back as it was, so a full save does not replace
// it with the value now in use. A failure is logged and does not stop the caller's other keys.
void AppModel::writeKey(SettingId id)
{
    const auto& info = settingInfo(id);
    const auto kept = keptStored_.find(id);
    const QVariant value = kept != keptStored_.end() ? kept->second : storedForm(id);
    if (auto written = domain_.setValue(QString(info.key), value); !written)
        qCWarning(lcModel) << "Could not store" << info.key << message(written.error());
}

void AppModel::persist(SettingId id)
{
    writeKey(id);
    scheduleSync();
}

void AppModel::scheduleSaveAll()
{
    saveAllPending_ = true;
    scheduleWrite();
}

void AppModel::scheduleSync()
{
    scheduleWrite();
}

// Writes wait for a short quiet time, so a burst of changes (windows opening by the hundred, each
// moving the recent list) costs one file write; a steady stream still reaches the disk within
// the longest wait.
void AppModel::scheduleWrite()
{
    // Each change moves the write back by the quiet time, but never past the longest wait, counted
    // from the first unsaved change. If these were 1 s and 5 s, a change 4.5 s after the first
    // would give min(5.5, 5), a write at 5 s.
    const auto now = platform_.clock.monotonicNow();
    if (!pendingWrite_.isActive())
        firstUnsavedChange_ = now;
    const auto latest = firstUnsavedChange_ + writeLongestWait;
    const auto at = std::min(now + writeQuietTime, latest);
    // If the timer is late and `now` is already past `latest`, the difference is negative; it
    // becomes zero and the write comes as soon as it can.
    pendingWrite_ = scheduler_.singleShot(std::max(platform::Duration::zero(), at - now), [this] { writeNow(); });
}

// Also called without the timer having fired, by `flushPendingWrites`, hence the cancel.
void AppModel::writeNow()
{
    pendingWrite_.cancel();
    if (std::exchange(saveAllPending_, false))
        saveAllSettings();
    else
        synchronize();
}

// Plans no new attempt after a failure; the next write tries again.
void AppModel::synchronize()
{
    auto result = domain_.synchronize();
    if (result) {
        saveFailureReported_ = false;
        return;
    }
    // Said once until a save works again, so a broken disk does not flood the user.
    if (!saveFailureReported_) {
        saveFailureReported_ = true;
        recordIssue(message(result.error()));
    } else {
        qCWarning(lcModel) << "Settings not saved:" << message(result.error());
    }
}

void AppModel::flushPendingWrites()
{
    if (pendingWrite_.isActive())
        writeNow();
}

void AppModel::writeSaveAllKeys()
{
    for (const auto& info : settingTable) {
        if (isWrittenBySaveAll(info.writer))
            writeKey(info.id);
    }
}

// Takes the place of any waiting write. Clearing the timer and the flag loses nothing, since keys
// written singly are already in `domain_` and go out with this sync.
void AppModel::saveAllSettings()
{
    pendingWrite_.cancel();
    saveAllPending_ = false;
    writeSaveAllKeys();
    synchronize();
}

// Leaves `saveAllPending_` alone: the keys are in the domain already, so the later write only has
// to sync.
void AppModel::saveAllSettingsSoon()
{
    writeSaveAllKeys();
    scheduleSync();
}

void AppModel::saveQuicklyLaunchSettings()
{
    for (const auto& info : settingTable) {
        if (info.writer == SettingWriter::QuicklyLaunch)
            writeKey(info.id);
    }
    // With a full save waiting, its timer stays and takes these keys along. Otherwise they are
    // saved now, together with whatever a plain sync was waiting for.
    if (!saveAllPending_) {
        pendingWrite_.cancel();
        synchronize();
    }
    announceChange();
}

// Reduces the four distances to one offset per axis, moves it by one and splits it again, so at
// most one of two opposite sides is above zero. Right 2 moved left gives right 1; from 0, moving
// left gives x = -1, stored as left 1 and right 0. An unknown direction changes nothing.
void AppModel::moveApplicationsContainerImage(QStringView direction)
{
    int x = appContainerImageRight() - appContainerImageLeft();
    int y = appContainerImageDown() - appContainerImageUp();
    if (direction == u"up")
        --y;
    else if (direction == u"down")
        ++y;
    else if (direction == u"left")
        --x;
    else if (direction == u"right")
        ++x;
    else
        return;
    set(setting::appContainerImageLeft, std::max(-x, 0));
    set(setting::appContainerImageRight, std::max(x, 0));
    set(setting::appContainerImageUp, std::max(-y, 0));
    set(setting::appContainerImageDown, std::max(y, 0));
}

// Derives glass values for a preset that has none; a single glass key is enough to return it
// unchanged. A `barOpacity` of 0.8 becomes a `glassEffectStrength` of 0.8.
QVariantMap AppModel::resolveGlassSettings(const QVariantMap& preset)
{
    static const std::array glassKeys { u"glassEffectEnabled"_s, u"glassEffectStyle"_s,
        u"glassEffectStrength"_s, u"menuGlassEffectStrength"_s, u"menuGlassTintStrength"_s,
        u"taskGlassTintStrength"_s, u"glassGroupPopups"_s, u"groupGlassEffectStrength"_s,
        u"wsGlassEffectStrength"_s, u"wsGlassTintStrength"_s, u"applicationColorsUseGlass"_s,
        u"applicationColorsGlassTinted"_s, u"dockGlassSurfaces"_s };
    for (const auto& key : glassKeys) {
        if (preset.contains(key))
            return preset;
    }
    QVariantMap out = preset;
    // Floating-point values are copied; any number counts for the "fully opaque" tests.
    auto value = [&preset](const QString& key, bool floatingOnly) -> std::optional<double> {
        const auto it = preset.constFind(key);
        if (it == preset.constEnd())
            return std::nullopt;
        // Text that holds a number counts as absent. A `menuOpacity` stored as the integer 1 is
        // not copied to a strength, yet passes the opaque test below.
        if (it->typeId() == QMetaType::Double || (!floatingOnly && it->typeId() == QMetaType::LongLong))
            return it->toDouble();
        return std::nullopt;
    };
    const std::array<std::pair<QString, QString>, 3> copies { {
        { u"barOpacity"_s, u"glassEffectStrength"_s },
        { u"menuOpacity"_s, u"menuGlassEffectStrength"_s },
        { u"groupPopupOpacity"_s, u"groupGlassEffectStrength"_s },
    } };
    for (const auto& [from, to] : copies) {
        if (auto v = value(from, true))
            out.insert(to, *v);
    }
    if (auto group = value(u"groupPopupOpacity"_s, false); group && *group >= 0.999)
        out.insert(u"glassGroupPopups"_s, false);
    const auto bar = value(u"barOpacity"_s, false);
    const auto menu = value(u"menuOpacity"_s, false);
    // Both values must be present and opaque; otherwise the key is left out, not set to true.
    if (bar && menu && *bar >= 0.999 && *menu >= 0.999)
        out.insert(u"glassEffectEnabled"_s, false);
    return out;
}

} // namespace deze
