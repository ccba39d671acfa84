/*
 * Resolves which colour a task shows and edits the layers behind that answer: live colours, tables
 * saved per workspace, workspace defaults and application defaults. The lookups only read the
 * model; window tracking and workspace questions go through the host. The editing methods replace
 * whole tables in the model, and those that change application defaults also persist that table at
 * once. Where shown colours may have changed at large, the host's reapply comes last, so that it
 * works from the finished state.
 */
#include "appearance/AppColors.h"

#include "appearance/AppColorsHost.h"
#include "appearance/CustomIcons.h"
#include "appearance/DefaultAppColors.h"
#include "appearance/TaskbarHighlights.h"
#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Defaults.h"

using namespace Qt::StringLiterals;

namespace deze::appearance {

namespace {
// This task is settled before any other lookup: its colour comes from the application table, under
// the key below, so a live colour stored for it has no effect.
const QString allWindowsTask = u"deze-all-windows"_s;
const QString allWindowsColorKey = u"deze.theme.allWindowsIcon"_s;
} // namespace

// Stops at the first layer that answers. For a task with a live colour of "#112233" and an
// application default of "#445566", the result is "#112233".
std::optional<QString> effectiveTaskColorName(const AppModel& model, const QString& taskID,
    const std::optional<QString>& applicationKey, bool currentWorkspaceNonDesktop)
{
    if (taskID == allWindowsTask)
        return defaultAppColor(model, allWindowsColorKey);
    // Looking the key up, rather than asking for its value, keeps "no entry" apart from an entry
    // that holds an empty string.
    if (const auto live = model.liveTabColors().constFind(taskID); live != model.liveTabColors().constEnd())
        return *live;
    if (currentWorkspaceNonDesktop)
        for (const auto& task : model.managedWorkspaceTasks())
            if (task.isDesktopSpace) {
                // A desktop without a saved table yields an empty one here, so the search goes on
                // to the defaults below.
                const auto colors = model.workspaceTemporaryColorTables().value(task.id);
                if (const auto saved = colors.constFind(taskID); saved != colors.constEnd())
                    return *saved;
                // Only the first desktop Space in the list is consulted, even when its table has
                // no colour for this task.
                break;
            }
    // An application key ends the search even if its table has no colour for it, so the workspace
    // default below is reached only by tasks without an application.
    if (applicationKey)
        return defaultAppColor(model, *applicationKey);
    if (EntryId::kindOf(taskID) == EntryId::Kind::Workspace)
        if (const auto it = model.workspaceDefaultColors().constFind(taskID);
            it != model.workspaceDefaultColors().constEnd())
            return *it;
    return std::nullopt;
}

AppColors::AppColors(AppModel& model, CustomIcons& icons, AppColorsHost& host)
    : model_(model), icons_(icons), host_(host)
{ }

// Unlike the effective colour, this does not fall back to saved tables or defaults: apart from the
// All Windows task, no live entry means no colour.
std::optional<QString> AppColors::liveTabColor(const QString& taskID) const
{
    if (taskID == allWindowsTask)
        return defaultAppColor(model_, allWindowsColorKey);
    if (const auto it = model_.liveTabColors().constFind(taskID); it != model_.liveTabColors().constEnd())
        return *it;
    return std::nullopt;
}

std::optional<QString> AppColors::effectiveTaskColorName(
    const QString& taskID, const std::optional<QString>& applicationKey) const
{
    return appearance::effectiveTaskColorName(
        model_, taskID, applicationKey, host_.isCurrentWorkspaceNonDesktop());
}

// The workspace is looked up under its entry ID text, the same form that
// setWorkspaceTaskDefaultColor stores. Without a bundle identifier the lookup can therefore reach
// the workspace's own default.
std::optional<QString> AppColors::workspaceTaskColorName(const ManagedWorkspaceTask& workspace) const
{
    return effectiveTaskColorName(
        EntryId::workspace(workspace.id).text(), host_.workspaceApplicationBundleIdentifier(workspace));
}

std::optional<QString> AppColors::defaultColorNameForAppName(const ManagedWorkspaceTask& workspace) const
{
    // The host finds no application for a desktop Space or a workspace of several (" + ").
    const auto bundle = host_.workspaceApplicationBundleIdentifier(workspace);
    if (!bundle)
        return std::nullopt;
    return defaultAppColor(model_, *bundle);
}

// Walks the running tasks, so the entries follow their order and IDs of tasks no longer running
// are left out. A task needs both the manual mark and a live colour to be listed.
QList<ManualWindowColorEntry> AppColors::manualWindowColorEntries() const
{
    QList<ManualWindowColorEntry> entries;
    const auto& manual = model_.manualLiveColorIDs();
    const auto& live = model_.liveTabColors();
    for (const auto& task : model_.runningApps())
        if (manual.contains(task.id))
            if (const auto it = live.constFind(task.id); it != live.constEnd())
                entries.append({ task.id, task.name, task.appName, *it });
    return entries;
}

// Persists what the model holds at this moment, so the table must be set before the call.
void AppColors::writeAppColors()
{
    model_.persist(SettingId::defaultAppColors);
}

// Works in a fixed order: the table is set and written, matching icon records are updated, the
// released tasks lose their manual mark, and the host reapplies the result.
void AppColors::setDefaultAppColor(
    const std::optional<QString>& color, const QString& applicationKey, const QStringList& releasedTaskIDs)
{
    StringMap colors = model_.defaultAppColors();
    if (color)
        colors.insert(applicationKey, *color);
    else
        colors.remove(applicationKey);
    model_.set(setting::defaultAppColors, colors);
    writeAppColors();

    // A custom icon of a running application carries its colour along.
    auto records = icons_.customAppIcons();
    bool changed = false;
    for (auto it = records.begin(); it != records.end(); ++it) {
        // Icon records are keyed by application name and the colour table by bundle identifier; a
        // running task that has both links the two. Without such a task the record keeps its
        // colour.
        const bool running = std::any_of(
            model_.runningApps().cbegin(), model_.runningApps().cend(), [&](const RunningAppItem& task) {
                return task.bundleIdentifier == applicationKey && task.appName == it.key();
            });
        // Both sides are optional, so removing a colour from a record that has none counts as no
        // change and causes no write.
        if (running && it->colorHex != color) {
            it->colorHex = color;
            changed = true;
        }
    }
    if (changed)
        icons_.replaceRecordsAndWriteSilently(std::move(records));

    // The marks must go before the reapply below, or the recomputation would still see these tasks
    // as coloured by hand.
    model_.modify(state::manualLiveColorIDs, [&](StringSet& ids) {
        for (const QString& id : releasedTaskIDs)
            ids.remove(id);
    });
    host_.reapplyTaskbarState();
}

// An application without a built-in colour passes none on, which removes its entry instead of
// leaving the user's colour in place.
void AppColors::restoreDefaultAppColor(const QString& applicationKey, const QStringList& releasedTaskIDs)
{
    const auto& builtIn = builtInDefaultAppColors();
    const auto it = builtIn.constFind(applicationKey);
    setDefaultAppColor(
        it != builtIn.constEnd() ? std::optional(*it) : std::nullopt, applicationKey, releasedTaskIDs);
}

void AppColors::setWorkspaceTaskDefaultColor(
    const std::optional<QString>& color, const ManagedWorkspaceTask& workspace)
{
    // A workspace that stands for an application changes that application's default, and with it
    // every task that falls back to it; the workspace's own entry is left untouched.
    if (const auto bundle = host_.workspaceApplicationBundleIdentifier(workspace)) {
        setDefaultAppColor(color, *bundle, {});
        return;
    }
    StringMap colors = model_.workspaceDefaultColors();
    const QString key = EntryId::workspace(workspace.id).text();
    if (color)
        colors.insert(key, *color);
    else
        colors.remove(key);
    model_.set(setting::workspaceDefaultColors, colors);
}

void AppColors::setLiveTabColorForApplication(
    const std::optional<QString>& color, const QString& bundleIdentifier)
{
    // The loop runs over its own copy of the list, so it stays valid if the host's calls replace
    // the running tasks.
    const TaskList tasks = model_.runningApps();
    QList<qint32> processes;
    for (const auto& task : tasks)
        if (task.bundleIdentifier == bundleIdentifier) {
            host_.setLiveTabColor(color, task.id);
            // Each process is noted once, because its automatic group needs one call however many
            // windows it has. Windows of processes 42, 42 and 57 make three task calls and two
            // group calls.
            if (!processes.contains(task.processIdentifier))
                processes.append(task.processIdentifier);
        }
    for (const qint32 pid : processes)
        host_.setLiveTabColor(color, EntryId::automaticGroup(pid).text());
}

void AppColors::restoreDefaultColors()
{
    model_.set(setting::swapHighlightAndAppColorLayers, true);
    restoreHighlightDefaults(model_, DezeTaskbarHighlight::inactive);
    restoreHighlightDefaults(model_, DezeTaskbarHighlight::active);
    model_.set(setting::applicationColorsUseGlass, false);
    model_.set(setting::applicationColorsGlassTinted, true);
    model_.set(setting::defaultAppColors, builtInDefaultAppColors());
    model_.set(state::manualLiveColorIDs, StringSet());
    model_.set(state::liveTabColors, StringMap());
    model_.set(setting::workspaceDefaultColors, StringMap());
    model_.set(state::workspaceTemporaryColorTables, ColorTables());
    model_.set(state::pendingWorkspaceColorRestoreID, std::nullopt);
    // The table is written and the seeding flag set, so seedAppearanceDefaults does not seed again
    // at a later launch.
    writeAppColors();
    (void)model_.defaultsDomain().setValue(u"didSeedDefaultAppColors"_s, true);
    host_.reapplyTaskbarState();
}

void AppColors::applyPresetWithIconChoice(bool resetIconsAndColors, const std::function<void()>& applyPreset)
{
    if (resetIconsAndColors) {
        // The preset runs first, so that the resets below override whatever icons and colours it
        // set.
        if (applyPreset)
            applyPreset();
        icons_.resetCustomAppIcons();
        restoreDefaultColors();
        model_.set(setting::tabColorOpacity, 0.5);
        model_.saveAllSettings();
        return;
    }
    // These are copies, not references: the preset changes the same settings, and a reference
    // would then show the preset's values instead of the user's.
    const StringMap appColors = model_.defaultAppColors();
    const StringMap live = model_.liveTabColors();
    const StringSet manual = model_.manualLiveColorIDs();
    const StringMap workspaceColors = model_.workspaceDefaultColors();
    const ColorTables temporary = model_.workspaceTemporaryColorTables();
    const auto pending = model_.pendingWorkspaceColorRestoreID();
    const double tabOpacity = model_.tabColorOpacity();
    const double imageTransparency = model_.taskbarImageTransparency();
    const auto appearance = currentColorAppearance(model_);
    const QString startIconChoice = model_.startIconChoice();
    const QString customStartIcon = model_.customStartIcon();
    const QString customStartImagePath = model_.customStartImagePath();
    const bool darkIcons = model_.useDarkIcons();
    if (applyPreset)
        applyPreset();
    // Everything captured above must be set again here; a value added to only one of the two lists
    // is either lost to the preset or never restored.
    model_.set(setting::defaultAppColors, appColors);
    model_.set(state::liveTabColors, live);
    model_.set(state::manualLiveColorIDs, manual);
    model_.set(setting::workspaceDefaultColors, workspaceColors);
    model_.set(state::workspaceTemporaryColorTables, temporary);
    model_.set(state::pendingWorkspaceColorRestoreID, pending);
    model_.set(setting::tabColorOpacity, tabOpacity);
    model_.set(setting::taskbarImageTransparency, imageTransparency);
    applyColorAppearance(model_, appearance);
    model_.set(setting::startIconChoice, startIconChoice);
    model_.set(setting::customStartIcon, customStartIcon);
    model_.set(setting::customStartImagePath, customStartImagePath);
    model_.set(setting::useDarkIcons, darkIcons);
    writeAppColors();
    host_.reloadApplicationIcons();
    host_.reapplyTaskbarState();
}

// Changes the model only. The caller has to write the application table and reapply the taskbar
// state afterwards.
void AppColors::clearAllColors()
{
    model_.set(setting::defaultAppColors, StringMap());
    model_.set(state::liveTabColors, StringMap());
    model_.set(state::manualLiveColorIDs, StringSet());
    model_.set(setting::workspaceDefaultColors, StringMap());
    model_.set(state::workspaceTemporaryColorTables, ColorTables());
    model_.set(state::pendingWorkspaceColorRestoreID, std::nullopt);
}

void AppColors::applyPresetHighlightAppearance(int variant)
{
    // Values out of range take the nearest variant: -1 becomes 0 and 7 becomes 2.
    variant = std::clamp(variant, 0, 2);
    clearAllColors();
    // The custom icons stay, but their records lose their colours, which would otherwise outlive
    // the cleared tables.
    auto records = icons_.customAppIcons();
    for (auto& record : records)
        record.colorHex.reset();
    icons_.replaceRecordsAndWriteSilently(std::move(records));
    writeAppColors();
    (void)model_.defaultsDomain().setValue(u"didSeedDefaultAppColors"_s, true);

    setHighlightColor(model_, u"Custom:#000000"_s, DezeTaskbarHighlight::inactive);
    setHighlightColor(model_, u"Custom:#FFFFFF"_s, DezeTaskbarHighlight::active);
    // Variant 1 gets opacities of 0.21 and 0.22, menu transparency of 0.25 and tinted glass;
    // variant 2 gets 0.5 twice, 0.25 and untinted glass.
    model_.set(setting::inactiveHighlightOpacity, variant == 2 ? 0.5 : 0.21);
    model_.set(setting::activeHighlightOpacity, variant == 2 ? 0.5 : 0.22);
    model_.set(setting::useTaskbarImageOnStartMenu, true);
    model_.set(setting::menuImageTransparency, variant == 0 ? 0.0 : 0.25);
    // Variants 1 and 2 leave this setting as they find it; they do not switch it off.
    if (variant == 0)
        model_.set(setting::invertTaskbarButtonHighlight, true);
    model_.set(setting::swapHighlightAndAppColorLayers, true);
    model_.set(setting::applicationColorsUseGlass, true);
    model_.set(setting::applicationColorsGlassTinted, variant != 2);
    host_.reapplyTaskbarState();
}

} // namespace deze::appearance
