/*
 * Carries out the actions of the Icons & Colors page and keeps the little state its view reads:
 * the pack list, the current pack, the show-all switch and a refresh number for icons. Most
 * actions follow one path: ask through the alerts if something will be lost, call the icons,
 * packs, colours or host, then announce the result. Raising the refresh number emits nothing, so
 * it comes before refreshIconPackList or changed(), and listeners woken by the signal already see
 * the new number. Colours and settings themselves live in the services, not here.
 */
#include "appearance/page/ApplicationWindowColorsPage.h"

#include "appearance/AppColors.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconFileNames.h"
#include "appearance/IconPacks.h"
#include "appearance/NotificationBadgeIcon.h"
#include "appearance/page/ColorsPageHost.h"
#include "model/AppModel.h"
#include "shell/Alerts.h"

#include <QDir>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace deze::appearance {

// Services is a struct of references, so the objects behind it must outlive the page. Nothing is
// read here: until refreshIconPackList runs, the pack list is empty and the manual pack counts as
// selected.
ApplicationWindowColorsPage::ApplicationWindowColorsPage(Services services, QObject* parent)
    : QObject(parent), services_(services)
{ }

void ApplicationWindowColorsPage::setShowAllApps(bool on)
{
    // An unchanged value emits nothing, so a control that writes its state back on changed() does
    // not start a loop.
    if (showAllApps_ == on)
        return;
    showAllApps_ = on;
    emit changed();
}

QString ApplicationWindowColorsPage::iconPackTitle(const QString& pack)
{
    return pack == manualPack ? u"Manual (custom_icons)"_s : pack;
}

QString ApplicationWindowColorsPage::selectedIconPackTitle() const
{
    return iconPackTitle(selectedIconPack_);
}

// Reads both the installed names and the current pack again. The pack recorded as the source of
// the icons wins; without one, the icon folder's name is used. It emits changed() even when
// neither differs, and callers rely on that as their only signal.
void ApplicationWindowColorsPage::refreshIconPackList()
{
    availableIconPacks_ = services_.iconPacks.installedIconPackNames();
    const CustomIcons& icons = services_.customIcons;
    selectedIconPack_ = icons.customAppIconSourcePack().value_or(icons.customAppIconFolder());
    emit changed();
}

// Must be followed by a call that emits changed(), because the number alone wakes nobody.
void ApplicationWindowColorsPage::newIconRefreshID()
{
    ++iconRefreshID_;
}

void ApplicationWindowColorsPage::showError(const QString& message)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = message;
    (void)services_.alerts.presentTaskbarAlert(alert, 0.5);
}

// The response is matched by position, so the order of the buttons list decides what each branch
// does: first applies, third removes. Cancel falls through both and leaves the page as it was.
void ApplicationWindowColorsPage::showIconPackDialog(const QString& packName)
{
    shell::Alert alert;
    alert.messageText = u"Icon pack "_s + packName;
    alert.buttons = { u"Apply Icons"_s, u"Cancel"_s, u"Remove Package"_s };
    const int response = services_.alerts.presentTaskbarAlert(alert, 0.5).response;
    if (response == shell::alertFirstButton) {
        // Only an applied pack raises the number, while the list is read again either way.
        if (services_.host.confirmApplyPackageColors(packName))
            newIconRefreshID();
        refreshIconPackList();
    } else if (response == shell::alertThirdButton) {
        // A failed removal is shown and the rows keep their icons, but the list is still refreshed
        // so that it shows what is installed now.
        if (const auto removed = services_.iconPacks.removeInstalledIconPack(packName); !removed)
            showError(removed.error().message);
        else
            newIconRefreshID();
        refreshIconPackList();
    }
}

// Exports the current icons under a name the user picks, into a folder of that name in the icon
// cache: "My Icons" goes to "My Icons/My Icons.qpak". Cancelling, a refused name or a failed
// export each return before the list is refreshed.
void ApplicationWindowColorsPage::saveManualIconPack()
{
    shell::Alert alert;
    alert.messageText = u"Save Icon Pack"_s;
    alert.informativeText = u"Choose a name for this icon pack."_s;
    alert.textField
        = shell::AlertTextField { .placeholder = {}, .text = defaultPackName, .size = { 280, 24 } };
    alert.buttons = { u"Save"_s, u"Cancel"_s };
    const shell::AlertAnswer answer = services_.alerts.presentTaskbarAlert(alert, 0.5);
    if (answer.response != shell::alertFirstButton)
        return;
    // The typed text becomes both a folder and a file name, so only the validated form is used
    // from here on.
    const auto name = validatedPackName(answer.text);
    if (!name) {
        showError(IconPacks::packNameRule());
        return;
    }
    const QString folder = QDir(services_.iconPacks.iconCacheFolder()).filePath(*name);
    const QString destination = QDir(folder).filePath(*name + u".qpak"_s);
    if (const auto written = services_.iconPacks.exportIconPack(*name, destination, true); !written) {
        // A cancelled export is the user's own choice and is not reported as an error.
        if (!written.error().cancelled)
            showError(written.error().message);
        return;
    }
    refreshIconPackList();
}

void ApplicationWindowColorsPage::presentExportIconPackSheet()
{
    if (services_.host.exportIconPackage())
        refreshIconPackList();
}

void ApplicationWindowColorsPage::importPackageOrPreset()
{
    // The refresh sits in the callback because the host runs it only after a successful import.
    // The callback captures this, so the page must still exist when it runs.
    services_.host.importPackageOrPreset([this] {
        newIconRefreshID();
        refreshIconPackList();
    });
}

void ApplicationWindowColorsPage::confirmRestoreDefaultIcons()
{
    shell::Alert alert;
    alert.messageText = u"Restore Default Icons?"_s;
    alert.informativeText = u"Remove all custom application icon mappings? Saved image files will be kept."_s;
    alert.buttons = { u"Restore Default Icons"_s, u"Cancel"_s };
    if (!services_.alerts.confirm(alert, 0.5))
        return;
    // The mappings go before the refresh, so that rows reading again on changed() find the
    // defaults.
    services_.customIcons.resetCustomAppIcons();
    newIconRefreshID();
    refreshIconPackList();
}

void ApplicationWindowColorsPage::confirmRestoreDefaultColors()
{
    shell::Alert alert;
    alert.messageText = u"Restore Default Colors?"_s;
    alert.informativeText = u"Remove all custom application and window colors?"_s;
    alert.buttons = { u"Restore Default Colors"_s, u"Cancel"_s };
    if (!services_.alerts.confirm(alert, 0.5))
        return;
    services_.colors.restoreDefaultColors();
    // The tab colour opacity returns to 0.5 along with the colours, though the question names only
    // colours. The save comes last so that it includes this value.
    services_.model.set(setting::tabColorOpacity, 0.5);
    services_.model.saveAllSettings();
}

void ApplicationWindowColorsPage::setUseGlass(bool on)
{
    services_.model.set(setting::applicationColorsUseGlass, on);
    services_.model.saveAllSettings();
}

void ApplicationWindowColorsPage::setGlassTinted(bool tinted)
{
    services_.model.set(setting::applicationColorsGlassTinted, tinted);
    services_.model.saveAllSettings();
}

// The last argument asks the host to publish the tasks again. No colour releases the window's own
// one.
void ApplicationWindowColorsPage::setWindowColor(const QString& taskID, const std::optional<QString>& color)
{
    services_.host.setLiveTabColor(color, taskID, true);
}

// Passes false because a colour panel can send many values during one drag, and publishing the
// tasks for each would be wasteful.
void ApplicationWindowColorsPage::pickWindowColor(const QString& taskID, const QString& color)
{
    services_.host.setLiveTabColor(color, taskID, false);
}

bool ApplicationWindowColorsPage::packageEditorAvailable() const
{
    return services_.host.packageEditorAvailable();
}

void ApplicationWindowColorsPage::openPackageEditor()
{
    // Asked again here, so a call made while the editor is unavailable does nothing.
    if (services_.host.packageEditorAvailable())
        services_.host.openPackageEditor();
}

} // namespace deze::appearance

namespace deze::appearance {

// Compares identifiers exactly. No match gives an empty list, and an empty identifier matches the
// running items that have none.
QStringList ApplicationWindowColorsPage::runningTaskIDs(const QString& bundleIdentifier) const
{
    QStringList ids;
    for (const RunningAppItem& item : services_.model.runningApps())
        if (item.bundleIdentifier == bundleIdentifier)
            ids.append(item.id);
    return ids;
}

// The default is stored per application, and the windows open at this moment are handed over with
// it. clearApplicationColor takes the same path with no colour.
void ApplicationWindowColorsPage::pickApplicationColor(const AppRow& row, const QString& color)
{
    services_.colors.setDefaultAppColor(color, row.bundleIdentifier, runningTaskIDs(row.bundleIdentifier));
    emit changed();
}

void ApplicationWindowColorsPage::clearApplicationColor(const AppRow& row)
{
    services_.colors.setDefaultAppColor(std::nullopt, row.bundleIdentifier, runningTaskIDs(row.bundleIdentifier));
    emit changed();
}

void ApplicationWindowColorsPage::applyPickedApplicationIcon(const AppRow& row, const QImage& image)
{
    // A theme key decides first: such a row stands for a slot of the theme, not an application.
    // Other rows are stored under their name, with the identifier passed as absent when it is
    // empty.
    if (row.themeKey)
        services_.customIcons.setCustomThemeIcon(image, *row.themeKey);
    else
        services_.customIcons.setCustomAppIcon(image, row.name,
            row.bundleIdentifier.isEmpty() ? std::nullopt : std::optional(row.bundleIdentifier));
    newIconRefreshID();
    refreshIconPackList();
}

void ApplicationWindowColorsPage::setBackgroundThemeImage(const QString& key, const QImage& image)
{
    services_.customIcons.setCustomThemeIcon(image, key);
    newIconRefreshID();
    refreshIconPackList();
}

void ApplicationWindowColorsPage::setNotificationBadgeIcon(const QImage& image, const std::optional<QString>& emoji)
{
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    appearance::setNotificationBadgeIcon(services_.model, services_.customIcons, image, emoji);
    newIconRefreshID();
    refreshIconPackList();
}

// Looks in the same place applyPickedApplicationIcon writes to: the theme key if there is one,
// otherwise the application's name. The identifier plays no part, so a change to the key must be
// made in both and in the removal.
bool ApplicationWindowColorsPage::hasCustomIcon(const AppRow& row) const
{
    if (row.themeKey)
        return services_.customIcons.customThemeIcons().contains(*row.themeKey);
    return services_.customIcons.customAppIcons().contains(row.name);
}

QString ApplicationWindowColorsPage::rowDetail(const AppRow& row)
{
    // Tested before the theme key, since this row has a label of its own whether or not it carries
    // a key.
    if (row.bundleIdentifier == "deze.theme.allWindowsIcon"_L1)
        return u"Deze tab"_s;
    if (!row.themeKey)
        return row.bundleIdentifier;
    if (isBackgroundThemeSlot(*row.themeKey))
        return u"Deze theme image"_s;
    return u"Deze icon"_s;
}

void ApplicationWindowColorsPage::confirmRemoveCustomIcon(const AppRow& row)
{
    shell::Alert alert;
    alert.messageText = u"Remove custom icon for "_s + row.name + u"?"_s;
    alert.buttons = { u"Yes"_s, u"No"_s };
    if (!services_.alerts.confirm(alert))
        return;
    if (row.themeKey) {
        // A theme image is removed only once the manual pack is prepared; on failure the reason is
        // shown and the removal is skipped. Application icons take the other branch without this
        // step.
        if (const auto prepared = services_.customIcons.prepareManualIconPack(); !prepared) {
            shell::Alert failure;
            failure.style = shell::AlertStyle::Warning;
            failure.messageText = prepared.error();
            failure.placedAsModalWindow = true;
            (void)services_.alerts.presentTaskbarAlert(failure);
        } else {
            services_.customIcons.removeCustomThemeIcon(*row.themeKey);
        }
    } else {
        services_.customIcons.removeCustomAppIcon(row.name);
    }
    newIconRefreshID();
    refreshIconPackList();
}

void ApplicationWindowColorsPage::pickWorkspaceColor(const WorkspaceRow& row, const QString& color)
{
    // Sets only the live colour and leaves any stored workspace default alone. The signal lets the
    // row show its clear button, which depends on the colour.
    services_.host.setLiveTabColor(color, row.id, false);
    emit changed();
}

void ApplicationWindowColorsPage::clearWorkspaceColor(const WorkspaceRow& row)
{
    // A desktop space, or a workspace named after a running application, has no default of its own
    // to clear, so only its live colour is released. showsWorkspaceClear repeats this condition;
    // keep the two in step, or the button could appear with nothing to clear.
    const bool ownsDefault = !row.workspace.isDesktopSpace && !namedApplication(row);
    if (ownsDefault)
        services_.colors.setWorkspaceTaskDefaultColor(std::nullopt, row.workspace);
    // The taskbar is re-applied last, after both colours are gone.
    services_.host.setLiveTabColor(std::nullopt, row.id, true);
    emit changed();
}

bool ApplicationWindowColorsPage::namedApplication(const WorkspaceRow& row) const
{
    const auto application = services_.host.workspaceApplication(row.workspace);
    // An application with an empty name counts as none.
    return application && !application->first.isEmpty();
}

bool ApplicationWindowColorsPage::showsWorkspaceClear(const WorkspaceRow& row) const
{
    // A temporary colour can be cleared on any workspace, even a desktop space. Without one, the
    // button shows only if a default is stored under the row's id.
    if (row.temporaryColorName)
        return true;
    return !row.workspace.isDesktopSpace && !namedApplication(row)
        && services_.model.workspaceDefaultColors().contains(row.id);
}

// These icons are kept by the host under the entry's id, apart from the icon packs, so changed()
// is emitted directly and the pack list is not read again. Removal and hasLaunchEntryIcon use the
// same id.
void ApplicationWindowColorsPage::changeLaunchEntryIcon(const LaunchEntryRow& entry, const QImage& image)
{
    services_.host.saveQuicklyLaunchLocalIcon(image, entry.id);
    newIconRefreshID();
    emit changed();
}

void ApplicationWindowColorsPage::confirmRemoveLaunchEntryIcon(const LaunchEntryRow& entry)
{
    shell::Alert alert;
    alert.messageText = u"Remove custom icon for "_s + entry.name + u"?"_s;
    alert.buttons = { u"Yes"_s, u"No"_s };
    if (!services_.alerts.confirm(alert))
        return;
    services_.host.removeQuicklyLaunchLocalIcon(entry.id);
    newIconRefreshID();
    emit changed();
}

bool ApplicationWindowColorsPage::hasLaunchEntryIcon(const LaunchEntryRow& entry) const
{
    return services_.model.quicklyLaunchLocalIcons().contains(entry.id);
}

QString ApplicationWindowColorsPage::launchEntryDetail(const LaunchEntryRow& entry)
{
    QStringList parts;
    if (entry.inQuicklyLaunch)
        parts.append(u"Quickly Launch"_s);
    if (!entry.favoriteIDs.isEmpty())
        parts.append(u"Favorites"_s);
    return parts.isEmpty() ? u"Not shown"_s : parts.join(u" \u00B7 "_s);
}

bool ApplicationWindowColorsPage::taskbarImageRowEnabled() const
{
    return services_.customIcons.hasTaskbarBackgroundImage();
}

bool ApplicationWindowColorsPage::menuImageRowEnabled() const
{
    // When the Start Menu borrows the taskbar's image, only that slot counts: a menu image stored
    // earlier does not enable the row.
    const QString slot = services_.model.useTaskbarImageOnStartMenu() ? u"taskbarBackgroundImage"_s
                                                                      : u"startMenuBackgroundImage"_s;
    return services_.customIcons.themeIconImage(slot).has_value();
}

int ApplicationWindowColorsPage::percent(double value)
{
    // Settled to a millionth first, so 1 − 0.035 reads 97 as its decimal form says.
    const double hundredths = std::round(value * 100 * 1e6) / 1e6;
    // lround takes halves away from zero: 0.125 gives 12.5 and then 13, and −0.125 gives −13.
    // Without the settling step, a product a hair under 96.5 would come out as 96.
    return static_cast<int>(std::lround(hundredths));
}

} // namespace deze::appearance
