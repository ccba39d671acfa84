#include "launchers/CustomLaunchers.h"

#include "launchers/NewWindowMechanics.h"
#include "launchers/NewWindowMethods.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "tracking/Tracking.h"
#include "tracking/utilities/Periphery.h"

#include <QUrl>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace deze::launchers {

CustomLaunchers::CustomLaunchers(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
    QuicklyLaunchItems& items, NewWindowMethods& methods, NewWindowMechanics& mechanics)
    : model_(model), platform_(platform), tracking_(tracking), items_(items), methods_(methods), mechanics_(mechanics)
{ }

QString CustomLaunchers::spiderWeb()
{
    return QString::fromUcs4(U"\U0001F578\uFE0F");
}

void CustomLaunchers::addCustomNewWindowLauncher(const CustomNewWindowLauncher& launcher)
{
    auto list = model_.customNewWindowLaunchers();
    list.append(launcher);
    model_.set(setting::customNewWindowLaunchers, list);
    model_.saveQuicklyLaunchSettings();
    if (!pendingLauncherTargets)
        return;
    items_.dropItemCaches();
    const auto item = items_.quicklyLaunchItem(u"customNewWindow:"_s + launcher.id);
    if (!item)
        return;
    if (pendingLauncherTargets->favorites)
        tracking_.periphery().opening.addStartFavorite(StartFavorite { .id = u"ql:"_s + item->id,
            .name = item->name,
            .kind = u"quicklyLaunch"_s,
            .value = item->id,
            .bundleIdentifier = std::nullopt,
            .parentID = std::nullopt,
            .order = std::nullopt });
    if (!pendingLauncherTargets->quicklyLaunch)
        items_.setQuicklyLaunchItemHidden(item->id, true);
}

void CustomLaunchers::removeCustomNewWindowLauncher(const QString& id)
{
    auto list = model_.customNewWindowLaunchers();
    list.removeIf([&](const CustomNewWindowLauncher& l) { return l.id == id; });
    model_.set(setting::customNewWindowLaunchers, list);
    auto order = model_.quicklyLaunchOrder();
    order.removeAll(u"customNewWindow:"_s + id);
    model_.set(setting::quicklyLaunchOrder, order);
    model_.saveQuicklyLaunchSettings();
}

void CustomLaunchers::runCustomNewWindowLauncher(const CustomNewWindowLauncher& launcher)
{
    if (launcher.method == NewWindowMethods::customApplicationCommand) {
        launchCustomApplicationCommand(
            launcher.applicationPath, launcher.bundleIdentifier, launcher.customApplicationCommand.value_or(QString()));
        return;
    }
    if (launcher.method == NewWindowMethods::appleScript) {
        tracking_.periphery().scripts.runAppleScriptForApplication(
            launcher.bundleIdentifier, launcher.appleScriptCommand);
        return;
    }
    methods_.runNewWindowMethod(launcher.method, launcher.bundleIdentifier, launcher.appleScriptCommand,
        launcher.accessibilityMenuItemTitles);
}

void CustomLaunchers::launchCustomApplicationCommand(
    const QString& applicationPath, const QString& bundleIdentifier, const QString& commandLine)
{
    platform_.workspace.openApplication(applicationPath,
        platform::OpenConfiguration { .activates = true,
            .createsNewApplicationInstance = true,
            .arguments = tracking::NewWindows::splitCommandLineArguments(commandLine) },
        [this, bundleIdentifier](std::optional<std::int32_t> pid) {
            mechanics_.customCommandLaunchFinished(pid, bundleIdentifier);
        });
}

QString CustomLaunchers::webAddressWithScheme(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return u"https://"_s + address;
    return address;
}

bool CustomLaunchers::addCustomWebLauncher(const QString& name, const QString& address, const QString& glyph)
{
    const QString trimmedName = name.trimmed();
    const QString trimmedAddress = address.trimmed();
    if (trimmedName.isEmpty() || trimmedAddress.isEmpty())
        return false;
    items_.dropItemCaches();
    auto list = model_.customWebLaunchers();
    list.append(CustomWebLauncher { .id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
        .name = trimmedName,
        .url = webAddressWithScheme(trimmedAddress),
        .glyph = glyph.isEmpty() ? spiderWeb() : glyph });
    model_.set(setting::customWebLaunchers, list);
    model_.saveQuicklyLaunchSettings();
    return true;
}

} // namespace deze::launchers
