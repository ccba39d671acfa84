/*
 * Turns the choices of the "Top Options" into preset writes on the model. The standard and the
 * both-at-top presets follow one path: collect the change lines, confirm them, then write the
 * values, the name of the last preset and the detection keys. Writes start only once the questions
 * are answered. The both-at-top preset spreads its writes over later scheduler turns, whose timers
 * this object holds.
 */
#include "settings/TaskbarLocationPresets.h"

#include "install/presets/PresetDescriptionText.h"
#include "model/AppModel.h"
#include "settings/TopMenuBarSettings.h"
#include "settings/presets/PresetCatalogue.h"
#include "settings/presets/PresetConfirmation.h"
#include "settings/presets/PresetWriters.h"
#include "settings/search/SettingsSearchIndex.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

const QString topGlass = u"Top Glass"_s;
const QString bothAtTop = u"Both Taskbars @ Top"_s;

} // namespace

QString TaskbarLocationPresets::standardProfile(const std::optional<QString>& installed)
{
    // An installed "Top Glass", for example, is not a standard profile and falls through to "App
    // Defaults", just as a missing record does.
    if (installed && (*installed == u"Top Classic"_s || *installed == u"Bottom Glass"_s))
        return *installed;
    return u"App Defaults"_s;
}

// With "App Defaults" neither branch runs, so the revert then rests on the seeded appearance
// defaults and the reapplied state alone.
void TaskbarLocationPresets::applyTaskbarPreset(AppModel& model, const QString& profile)
{
    if (profile == u"Top Classic"_s)
        applyTaskbarPresetValues(model, u"Top MacOS"_s);
    else if (profile == u"Bottom Glass"_s)
        applyTaskbarPresetValues(model, profile);
}

void TaskbarLocationPresets::revertToStandardPreset()
{
    // Without the callback the profile counts as unrecorded, which gives "App Defaults".
    const QString profile
        = standardProfile(s_.installedTaskbarProfile ? s_.installedTaskbarProfile() : std::nullopt);
    const QStringList lines = s_.catalogue.presetChangeLines(profile);
    const QString title = u"Revert to Standard \u2014 "_s + profile;
    if (!confirmApplyPreset(s_.alerts, title, lines, install::presets::presetAnimationSentence(profile, lines),
            s_.preview ? s_.preview(lines, profile) : PresetPreviewFiller {}))
        return;
    AppModel& model = s_.model;
    // Seeded before the preset, so the preset's values win wherever both write the same setting.
    if (s_.seedAppearanceDefaults)
        s_.seedAppearanceDefaults();
    applyTaskbarPreset(model, profile);
    model.set(setting::lastUsedTaskbarPreset, profile);
    if (s_.reapplyTaskbarState)
        s_.reapplyTaskbarState();
    // Set in the model first, because the call below takes no value: it persists what the model
    // holds and posts the change.
    model.set(setting::topContextMenuDetectionMode, u"Auto Detect"_s);
    s_.topMenuBar.setTopContextMenuDetectionMode();
}

QStringList TaskbarLocationPresets::bothTaskbarsAtTopLines() const
{
    QStringList lines = s_.catalogue.presetChangeLines(topGlass);
    // Written by hand to match the settings made in the later steps of bothTaskbarsAtTopPreset; a
    // change there needs the same change here.
    lines << u"Top Context Menu Detection: Manual"_s << u"Top Context Menu Buffer: No Buffer"_s
          << u"Applications Container Locked to Taskbar: On (default Off)"_s;
    return lines;
}

void TaskbarLocationPresets::bothTaskbarsAtTopPreset()
{
    // The callback is called without another test further down, and calling an empty std::function
    // throws.
    if (!canPutBothTaskbarsAtTop())
        return;
    const QStringList lines = bothTaskbarsAtTopLines();
    if (!confirmApplyPreset(s_.alerts, bothAtTop, lines, install::presets::presetAnimationSentence(topGlass, lines),
            s_.preview ? s_.preview(lines, topGlass) : PresetPreviewFiller {}))
        return;
    // The second question also comes before the first write, so declining it leaves the model as
    // it was.
    if (!s_.askHideMacOSMenuBar())
        return;
    AppModel& model = s_.model;
    applyTaskbarPresetValues(model, topGlass);
    model.set(setting::lastUsedTaskbarPreset, bothAtTop);
    // The second step is queued from inside the first, which fixes their order: detection keys,
    // then the container lock, then the save that ends the sequence.
    later([this] {
        s_.model.set(setting::topContextMenuDetectionMode, u"Manual"_s);
        s_.model.set(setting::topContextMenuManualMode, u"No Buffer"_s);
        s_.topMenuBar.setTopContextMenuDetectionMode();
        later([this] {
            s_.model.set(setting::lockApplicationsContainerToTaskbar, true);
            s_.model.saveAllSettings();
        });
    });
}

void TaskbarLocationPresets::openAdditionalTopPresets()
{
    if (!s_.openSearchResult)
        return;
    const auto& entries = settingsSearchFixedEntries();
    // The target is looked up in the index rather than passed on directly, so nothing opens if the
    // entry is no longer listed.
    const auto found = std::ranges::find_if(
        entries, [](const SettingsSearchEntry& entry) { return entry.targetID == u"search.topPresets"_s; });
    if (found != entries.end())
        s_.openSearchResult(found->targetID);
}

void TaskbarLocationPresets::later(std::function<void()> step)
{
    // Timers that have fired are dropped here, so the list does not grow with each preset; those
    // still active are kept.
    std::erase_if(pending_, [](const platform::ScopedTimer& timer) { return !timer.isActive(); });
    pending_.emplace_back(s_.scheduler.singleShot(platform::Duration::zero(), std::move(step)));
}

} // namespace deze::settings
