#include "appearance/page/ApplicationWindowColorsPage.h"

#include "appearance/AppColors.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconFileNames.h"
#include "appearance/IconPacks.h"
#include "appearance/page/ColorsPageHost.h"
#include "model/AppModel.h"
#include "shell/Alerts.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace deze::appearance {

ApplicationWindowColorsPage::ApplicationWindowColorsPage(Services services, QObject* parent)
    : QObject(parent), services_(services)
{ }

void ApplicationWindowColorsPage::setShowAllApps(bool on)
{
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

void ApplicationWindowColorsPage::refreshIconPackList()
{
    availableIconPacks_ = services_.iconPacks.installedIconPackNames();
    const CustomIcons& icons = services_.customIcons;
    selectedIconPack_ = icons.customAppIconSourcePack().value_or(icons.customAppIconFolder());
    emit changed();
}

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

void ApplicationWindowColorsPage::showIconPackDialog(const QString& packName)
{
    shell::Alert alert;
    alert.messageText = u"Icon pack "_s + packName;
    alert.buttons = { u"Apply Icons"_s, u"Cancel"_s, u"Remove Package"_s };
    const int response = services_.alerts.presentTaskbarAlert(alert, 0.5).response;
    if (response == shell::alertFirstButton) {
        if (services_.host.confirmApplyPackageColors(packName))
            newIconRefreshID();
        refreshIconPackList();
    } else if (response == shell::alertThirdButton) {
        if (const auto removed = services_.iconPacks.removeInstalledIconPack(packName); !removed)
            showError(removed.error().message);
        else
            newIconRefreshID();
        refreshIconPackList();
    }
}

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
    const auto name = validatedPackName(answer.text);
    if (!name) {
        showError(IconPacks::packNameRule());
        return;
    }
    const QString folder = QDir(services_.iconPacks.iconCacheFolder()).filePath(*name);
    const QString destination = QDir(folder).filePath(*name + u".qpak"_s);
    if (const auto written = services_.iconPacks.exportIconPack(*name, destination, true); !written) {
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

void ApplicationWindowColorsPage::setWindowColor(const QString& taskID, const std::optional<QString>& color)
{
    services_.host.setLiveTabColor(color, taskID, true);
}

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
    if (services_.host.packageEditorAvailable())
        services_.host.openPackageEditor();
}

} // namespace deze::appearance
