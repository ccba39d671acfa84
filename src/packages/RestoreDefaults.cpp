/*
 * Shows three check boxes and runs the chosen restorations, the widest of which deletes the user's
 * presets, icons and packages from disk. The deletion helpers report a failure as finished text
 * naming the item, and that text travels up unchanged to a second alert. The removal resets the
 * icons held by the services, clears the folders, sweeps the program folder for leftover settings
 * files and redraws last. An error ends it on the spot: what is deleted stays deleted, and the
 * sweep or redraw still to come is skipped.
 */
#include "packages/RestoreDefaults.h"

#include "appearance/AppColors.h"
#include "appearance/AppColorsHost.h"
#include "appearance/CustomIcons.h"
#include "appearance/StartButtonFaces.h"
#include "model/AppModel.h"
#include "packages/PresetsFolder.h"
#include "platform/Defaults.h"
#include "platform/LocalFiles.h"
#include "shell/Alerts.h"

#include <QFileInfo>

#include <system_error>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

// Holds three rows 26 high that start 32 apart, at 4, 36 and 68; the last ends at 94, inside the
// height of 100.
constexpr QSize accessorySize { 380, 100 };
// From the top left of the accessory area.
constexpr QRect restoreSettingsFrame { 0, 4, 380, 26 };
constexpr QRect restoreIconsFrame { 0, 36, 380, 26 };
constexpr QRect removeCustomFrame { 0, 68, 380, 26 };

// Messages show the last path part alone: "/data/App/Icons" becomes "Icons".
QString displayName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Both arguments go in with a single call, so a file name that contains "%2" is not itself filled
// in.
std::unexpected<QString> removalFailure(const QString& path, const std::error_code& error)
{
    return std::unexpected(
        u"\u201C%1\u201D couldn\u2019t be removed: %2."_s.arg(displayName(path), platform::message(error)));
}

// What lies at `path`, the item itself and not what a link points to.
std::expected<platform::EntryKind, QString> itemKind(const QString& path)
{
    const auto kind = platform::entryKindAt(path);
    if (!kind)
        return std::unexpected(u"\u201C%1\u201D couldn\u2019t be read: %2."_s.arg(
            displayName(path), platform::message(kind.error())));
    return *kind;
}

// The names in a folder, hidden ones included, in code-point order so a walk is the same each time.
std::expected<QStringList, QString> entryNames(const QString& folder)
{
    auto names = platform::folderEntryNames(folder);
    if (!names)
        return std::unexpected(u"The folder \u201C%1\u201D couldn\u2019t be read: %2."_s.arg(
            displayName(folder), platform::message(names.error())));
    return std::move(*names);
}

// Removes the item with all it holds; a link goes as a link, and a walk never follows one.
std::expected<void, QString> removeItem(const QString& path)
{
    const auto kind = itemKind(path);
    if (!kind)
        return std::unexpected(kind.error());
    switch (*kind) {
    // A missing item counts as removed, so the whole removal can be run again after it stopped
    // halfway.
    case platform::EntryKind::missing:
        return {};
    case platform::EntryKind::other:
        if (auto removed = platform::removeFileEntry(path); !removed)
            return removalFailure(path, removed.error());
        return {};
    case platform::EntryKind::folder:
        break;
    }
    const auto names = entryNames(path);
    if (!names)
        return std::unexpected(names.error());
    // Contents go before their folder, because the last step removes an empty folder only. A
    // failure deep down returns at once and leaves the folders above it standing.
    for (const QString& name : *names)
        if (auto removed = removeItem(path + u'/' + name); !removed)
            return removed;
    if (auto removed = platform::removeEmptyFolder(path); !removed)
        return removalFailure(path, removed.error());
    return {};
}

bool isSettingsOrPackageFile(const QString& name)
{
    // As a path extension: a name that only begins with a dot has none.
    const qsizetype dot = name.lastIndexOf(u'.');
    // Covers no dot (-1) and a leading dot (0). So ".json" is kept and "a.JSON" matches, while
    // "a.json.bak" is kept because its extension is "bak".
    if (dot <= 0)
        return false;
    const QString extension = name.mid(dot + 1).toLower();
    return extension == "qpak"_L1 || extension == "deze"_L1 || extension == "plist"_L1
        || extension == "json"_L1;
}

// Every matching file below `folder`, at any depth; folders stay, links are never followed.
std::expected<void, QString> removeSettingsAndPackageFiles(const QString& folder)
{
    const auto names = entryNames(folder);
    if (!names)
        return std::unexpected(names.error());
    for (const QString& name : *names) {
        const QString path = folder + u'/' + name;
        const auto kind = itemKind(path);
        if (!kind)
            return std::unexpected(kind.error());
        // An entry that vanished since the listing is of kind missing, fits neither branch and is
        // passed over.
        if (*kind == platform::EntryKind::folder) {
            if (auto removed = removeSettingsAndPackageFiles(path); !removed)
                return removed;
        } else if (*kind == platform::EntryKind::other && isSettingsOrPackageFile(name)) {
            if (auto removed = platform::removeFileEntry(path); !removed)
                return removalFailure(path, removed.error());
        }
    }
    return {};
}

} // namespace

void RestoreDefaults::showRestoreDefaultsDialog(const std::function<void()>& restorePresetAndSettings)
{
    shell::Alert alert;
    alert.messageText = u"Restore Defaults"_s;
    alert.informativeText
        = u"Choose what to restore. Removing custom presets & icons also deletes their saved "
          u"packages and backups from the Deze library."_s;
    alert.buttons = { u"Continue"_s, u"Cancel"_s };
    alert.accessory = shell::AlertAccessory { accessorySize, {} };
    shell::AlertCheckBox settings { u"Restore default preset and settings"_s, true, true };
    settings.frame = restoreSettingsFrame;
    shell::AlertCheckBox icons { u"Restore default icons & colors"_s, false, true };
    icons.frame = restoreIconsFrame;
    shell::AlertCheckBox custom { u"Remove custom presets & icons"_s, false, true };
    custom.frame = removeCustomFrame;
    alert.checkBoxes = { settings, icons, custom };

    const shell::AlertAnswer answer = services_.alerts.presentTaskbarAlert(alert, 0.5);
    if (answer.response != shell::alertFirstButton)
        return;
    // Indices follow the order of `alert.checkBoxes`: 0 settings, 1 icons and colors, 2 custom
    // items. An answer with fewer entries reads as unchecked, so reordering the boxes means
    // changing the indices below.
    const auto box = [&](std::size_t i) { return i < answer.checkBoxes.size() && answer.checkBoxes[i]; };
    // Calling an empty std::function would throw, so an absent restore is skipped.
    if (box(0) && restorePresetAndSettings)
        restorePresetAndSettings();
    if (box(1))
        restoreDefaultIconsAndColors();
    // Runs last; if it fails, the restorations chosen above have already been done and stay in
    // force.
    if (box(2)) {
        if (auto removed = removeCustomPresetsAndIcons(); !removed) {
            shell::Alert failed;
            failed.messageText = u"Could not remove all custom presets and icons"_s;
            failed.informativeText = removed.error();
            services_.alerts.presentTaskbarAlert(failed, 0.5);
        }
    }
}

void RestoreDefaults::restoreDefaultIconsAndColors()
{
    services_.customIcons.resetCustomAppIcons();
    services_.appColors.restoreDefaultColors();
    // The opacity is reset along with the colors, and everything is saved before the taskbar is
    // applied again.
    services_.model.set(setting::tabColorOpacity, 0.5);
    services_.model.saveAllSettings();
    services_.host.reapplyTaskbarState();
}

std::expected<void, QString> RestoreDefaults::removeCustomPresetsAndIcons()
{
    const QString iconCache = services_.customIcons.iconCacheFolderURL();
    // The parent of the icon cache is taken as the program's folder: "/data/App/Icons" gives
    // "/data/App". The sweep further down covers this whole parent, so the cache has to lie
    // directly inside the program's folder.
    const QString programFolder = QFileInfo(iconCache).path();

    // These resets come before any deletion, so the icons are back to their defaults even if a
    // folder below cannot be removed.
    services_.customIcons.resetCustomAppIcons();
    services_.startButton.resetStartButtonIcon();

    if (auto removed = removeItem(taskbarPresetsFolder(services_.paths)); !removed)
        return removed;
    if (auto removed = removeItem(iconCache); !removed)
        return removed;

    // clearPresetPackagesFolder derives this path from the presets folder instead, so the presets
    // folder and the icon cache must share a parent for both to mean the same folder.
    const QString packages = programFolder + u'/' + packagesFolderName;
    // True for a link whose target is gone as well, so a dangling link is removed too.
    if (QFileInfo(packages).isSymLink()) {
        if (auto removed = platform::removeFileEntry(packages); !removed)
            return removalFailure(packages, removed.error());
        // The stored links are forgotten once the folder link is gone; a failed removal returns
        // earlier and keeps them.
        services_.model.defaultsDomain().remove(packageLinksKey);
    } else if (auto cleared = clearPresetPackagesFolder(); !cleared) {
        return cleared;
    }

    // The folder may not exist at all, and listing its entries is then left out.
    const auto programKind = itemKind(programFolder);
    if (!programKind)
        return std::unexpected(programKind.error());
    if (*programKind != platform::EntryKind::missing)
        if (auto removed = removeSettingsAndPackageFiles(programFolder); !removed)
            return removed;

    // Drawing the icons again clears the application icon caches first.
    services_.host.reloadApplicationIcons();
    services_.host.reapplyTaskbarState();
    return {};
}

std::expected<void, QString> RestoreDefaults::clearPresetPackagesFolder()
{
    // The packages folder is a sibling of the presets folder: "/data/App/Taskbar Presets" leads to
    // "/data/App/Preset Packages".
    const QString packages
        = QFileInfo(taskbarPresetsFolder(services_.paths)).path() + u'/' + packagesFolderName;
    const auto kind = itemKind(packages);
    if (!kind)
        return std::unexpected(kind.error());
    if (*kind != platform::EntryKind::missing) {
        // A link is not ours to empty: what it points to lies outside the program's folder.
        if (QFileInfo(packages).isSymLink()) {
            if (auto removed = removeItem(packages); !removed)
                return removed;
        } else {
            const auto names = entryNames(packages);
            if (!names)
                return std::unexpected(names.error());
            for (const QString& name : *names)
                if (auto removed = removeItem(packages + u'/' + name); !removed)
                    return removed;
        }
    }
    // Also reached when the folder is missing, so links left over from an earlier time are
    // cleared. A failed removal returns before this and keeps them.
    services_.model.defaultsDomain().remove(packageLinksKey);
    return {};
}

} // namespace deze::packages
