/*
 * Stores, removes and runs the user's own launchers, and asks for new web links. Adding or
 * removing changes a copy of the model's list, sets it back whole and then saves, so an edit to
 * the copy alone has no effect. A new-window launcher is tied to its row item by the id
 * "customNewWindow:" plus the record's id, which the code for favorites, hiding and row order
 * depends on. Running one branches on the stored method: application commands and scripts are
 * started from here, and the rest is passed to the shared new-window methods.
 */
#include "launchers/CustomLaunchers.h"

#include "launchers/NewWindowMechanics.h"
#include "launchers/NewWindowMethods.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "shell/Alerts.h"
#include "tracking/Tracking.h"
#include "tracking/utilities/Periphery.h"

#include <QSet>
#include <QUrl>
#include <QUuid>

#include <unicode/uchar.h>

using namespace Qt::StringLiterals;

namespace deze::launchers {

// Keeps references only, so everything passed in must outlive this object.
CustomLaunchers::CustomLaunchers(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
    QuicklyLaunchItems& items, NewWindowMethods& methods, NewWindowMechanics& mechanics, shell::Alerts& alerts)
    : model_(model),
      platform_(platform),
      tracking_(tracking),
      items_(items),
      methods_(methods),
      mechanics_(mechanics),
      alerts_(alerts)
{ }

const QStringList& CustomLaunchers::emojiGlyphChoices()
{
    // Built once, on the first call, and shared afterwards. The spider web is put into the seen
    // set at the start so that the second range, which contains U+1F578, does not add it again.
    static const QStringList choices = [] {
        QStringList list { spiderWeb() };
        QSet<QString> seen { spiderWeb() };
        const auto addRange = [&](char32_t first, char32_t last) {
            for (char32_t c = first; c <= last; ++c) {
                const auto scalar = static_cast<UChar32>(c);
                if (!u_hasBinaryProperty(scalar, UCHAR_EMOJI))
                    continue;
                QString title = QString::fromUcs4(&c, 1);
                // U+1F600 is drawn as emoji by default and stays one code point. U+2764 is not, so
                // it gets the selector that asks for the emoji form.
                if (!u_hasBinaryProperty(scalar, UCHAR_EMOJI_PRESENTATION))
                    title.append(QChar(0xFE0F));
                if (!seen.contains(title)) {
                    seen.insert(title);
                    list.append(title);
                }
            }
        };
        addRange(0x203C, 0x3299);
        addRange(0x1F000, 0x1FAFF);
        return list;
    }();
    return choices;
}

shell::Alert CustomLaunchers::addCustomURLAlert()
{
    shell::Alert alert;
    alert.messageText = u"Add Custom URL"_s;
    alert.informativeText = u"Choose a name, web address, and icon."_s;
    alert.buttons = { u"Add"_s, u"Cancel"_s };
    // 680 × 64: the name and the icon in the top row, the address below.
    using Field = shell::AlertAccessoryField;
    // The order of the fields is the order of the answers that showAddCustomURLDialog() reads by
    // index. The frames fill the size exactly: 600 + 8 + 72 = 680 across and 28 + 8 + 28 = 64
    // down.
    alert.accessory = shell::AlertAccessory { .size = { 680, 64 },
        .fields = {
            Field { .kind = Field::Kind::Text, .frame = { 0, 0, 600, 28 }, .placeholder = u"Name"_s },
            Field { .kind = Field::Kind::PopUp,
                .frame = { 608, 0, 72, 28 },
                .items = emojiGlyphChoices(),
                .selected = 0,
                .fontFamily = u"Noto Color Emoji"_s },
            Field { .kind = Field::Kind::Text,
                .frame = { 0, 36, 680, 28 },
                .placeholder = u"https://example.com"_s,
                .text = u"https://"_s },
        } };
    return alert;
}

void CustomLaunchers::showAddCustomURLDialog()
{
    const shell::AlertAnswer answer = alerts_.presentTaskbarAlert(addCustomURLAlert());
    // An answer without exactly three values is treated like Cancel, which keeps the index reads
    // below in range. The address is value 2 and the icon value 1, so they change places in the
    // call.
    if (answer.response != shell::alertFirstButton || answer.accessoryValues.size() != 3)
        return;
    (void)addCustomWebLauncher(answer.accessoryValues.at(0), answer.accessoryValues.at(2), answer.accessoryValues.at(1));
}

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
    // Without targets the launcher is simply saved: no favorite is made and no item is hidden.
    if (!pendingLauncherTargets)
        return;
    // The items may have been cached before this launcher existed, so the cache goes first and the
    // lookup can find the new one.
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
    // A saved launcher belongs to the row by being in the model's list, so "favorites only" is
    // reached by hiding its row item, not by leaving the record out.
    if (!pendingLauncherTargets->quicklyLaunch)
        items_.setQuicklyLaunchItemHidden(item->id, true);
}

void CustomLaunchers::removeCustomNewWindowLauncher(const QString& id)
{
    auto list = model_.customNewWindowLaunchers();
    list.removeIf([&](const CustomNewWindowLauncher& l) { return l.id == id; });
    model_.set(setting::customNewWindowLaunchers, list);
    // The row order names the launcher by its prefixed id, so it is cleaned separately; one save
    // then covers both settings. An unknown id removes nothing.
    auto order = model_.quicklyLaunchOrder();
    order.removeAll(u"customNewWindow:"_s + id);
    model_.set(setting::quicklyLaunchOrder, order);
    model_.saveQuicklyLaunchSettings();
}

void CustomLaunchers::runCustomNewWindowLauncher(const CustomNewWindowLauncher& launcher)
{
    // This method is the one that needs the application's path as well as its identifier, so it is
    // handled before the others.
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
    // The result arrives through a callback that uses this object, which must still exist then.
    // The pid is passed on even when it is empty, so the mechanics also hear of a launch that gave
    // none.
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
    // Callers may pass an empty glyph; the record then gets the spider web, so its icon text is
    // not empty.
    list.append(CustomWebLauncher { .id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
        .name = trimmedName,
        .url = webAddressWithScheme(trimmedAddress),
        .glyph = glyph.isEmpty() ? spiderWeb() : glyph });
    model_.set(setting::customWebLaunchers, list);
    model_.saveQuicklyLaunchSettings();
    return true;
}

std::optional<CustomNewWindowInspection> CustomLaunchers::inspectApplication(const QString& path)
{
    // The namespace is needed: inside the class the plain name finds this member, which hides the
    // free function. The same holds for quickPickApplications() below.
    return launchers::inspectApplication(platform_.scripting, path);
}

QList<QuickPickApplication> CustomLaunchers::quickPickApplications()
{
    return launchers::quickPickApplications(platform_);
}

QString CustomLaunchers::systemApplicationsFolder() const
{
    // The first folder that is not the user's own wins; when there is none, the panel starts in
    // the user's folder.
    for (const QString& folder : platform_.paths.applicationFolders())
        if (folder != platform_.paths.userApplications())
            return folder;
    return platform_.paths.userApplications();
}

QString CustomLaunchers::userApplicationsFolder() const
{
    return platform_.paths.userApplications();
}

} // namespace deze::launchers
