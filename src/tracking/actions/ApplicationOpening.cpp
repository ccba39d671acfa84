/*
 * Opens and activates applications through the workspace, examines and raises windows through
 * Accessibility, and keeps launcher icons and favorites in the model's settings. Opening is
 * followed by a delayed activation, which looks the application up afresh by bundle identifier.
 * Icons live as PNG files in one local folder, while a settings map from key to file name records
 * which file belongs to which key. The icon methods therefore change files and map together, in an
 * order that matters.
 */
#include "tracking/actions/ApplicationOpening.h"

#include "model/AppModel.h"
#include "platform/Accessibility.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "shell/Alerts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace deze::tracking {

namespace {

// A recorded name that would leave the icons folder is never deleted.
bool isPlainFileName(const QString& name)
{
    // An empty name would make the joined path the folder itself; a slash or a dot name could
    // point outside it.
    return !name.isEmpty() && !name.contains(u'/') && name != u"."_s && name != u".."_s;
}

} // namespace

shell::Alert openFailureAlert(const platform::OpenFailure& failure)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Unable to Open “"_s + failure.name + u"”"_s;
    alert.informativeText = platform::describe(failure);
    alert.buttons = { u"OK"_s };
    return alert;
}

ApplicationOpening::ApplicationOpening(AppModel& model, platform::Platform& platform)
    : model_(model), platform_(platform), later_(platform.scheduler)
{ }

void ApplicationOpening::openApplicationAtURL(
    const QString& bundlePath, const std::optional<QString>& bundleIdentifier)
{
    platform_.workspace.openApplication(bundlePath, platform::OpenConfiguration { .activates = true });
    // The caller's identifier wins; otherwise it is read from the bundle at the path. Without one,
    // the application is still opened but not activated a second time.
    auto identifier
        = bundleIdentifier ? bundleIdentifier : platform_.workspace.bundleIdentifierAt(bundlePath);
    if (!identifier || identifier->isEmpty())
        return;
    later_.after(platform::seconds(0.1), [this, id = *identifier] { activateRunningApplication(id); });
}

void ApplicationOpening::openApplicationWithBundleIdentifier(const QString& bundleIdentifier)
{
    if (auto url = platform_.workspace.urlForApplication(bundleIdentifier))
        openApplicationAtURL(*url, bundleIdentifier);
}

void ApplicationOpening::activateRunningApplication(const QString& bundleIdentifier)
{
    // Looked up when the call runs, so an application that is not running by then is simply left
    // alone. Of several instances, the first is activated.
    const auto apps = platform_.workspace.runningApplications(bundleIdentifier);
    if (!apps.isEmpty())
        platform_.workspace.activate(apps.front().pid, platform::ActivationOption::AllWindows);
}

void ApplicationOpening::activateFinderSoon()
{
    later_.after(platform::seconds(0.05), [this] { activateRunningApplication(finderBundleIdentifier); });
}

void ApplicationOpening::raiseFocusedWindowOfApplication(const QString& bundleIdentifier)
{
    const auto apps = platform_.workspace.runningApplications(bundleIdentifier);
    if (apps.isEmpty())
        return;
    const auto pid = apps.front().pid;
    auto& ax = platform_.accessibility;
    const auto focused = ax.copyAttributeValue(ax.applicationElement(pid), platform::ax::FocusedWindow);
    const auto* window = platform::axAs<platform::AXElement>(focused);
    // Without a focused window nothing happens at all: the application is neither unhidden nor
    // activated.
    if (!window || window->isNull())
        return;
    // The application is shown and brought forward first, then the window is taken out of the
    // Dock, and only then raised, since raising a minimized window would not show it.
    platform_.workspace.unhide(pid);
    platform_.workspace.activate(pid, platform::ActivationOption::AllWindows);
    ax.setAttributeValue(*window, platform::ax::Minimized, false);
    ax.performAction(*window, platform::ax::RaiseAction);
}

bool ApplicationOpening::axWindowHasSheet(const platform::AXElement& window)
{
    auto& ax = platform_.accessibility;
    const auto sheets = ax.copyAttributeValue(window, platform::ax::Sheets);
    if (const auto* list = platform::axAs<platform::AXElementList>(sheets); list && !list->isEmpty())
        return true;
    // Reached when the sheets attribute is missing, of another type or empty: a sheet may still
    // appear among the window's direct children, recognized by its role. Deeper descendants are
    // not searched.
    const auto children = ax.copyAttributeValue(window, platform::ax::Children);
    const auto* list = platform::axAs<platform::AXElementList>(children);
    if (!list)
        return false;
    for (const auto& child : *list) {
        const auto role = ax.copyAttributeValue(child, platform::ax::Role);
        if (const auto* text = platform::axAs<QString>(role); text && *text == u"AXSheet"_s)
            return true;
    }
    return false;
}

bool ApplicationOpening::isSameNonFullScreenWindow(const platform::AXElement& candidate,
    const platform::AXElement& target, std::optional<std::uint32_t> windowNumber)
{
    auto& ax = platform_.accessibility;
    // Equal elements match at once. Otherwise the window numbers decide, and 0 never counts as a
    // match, so two windows that both report 0 stay different.
    bool matches = candidate == target;
    if (!matches && windowNumber) {
        const auto number = ax.windowNumber(candidate);
        matches = number && *number != 0 && *number == *windowNumber;
    }
    if (!matches)
        return false;
    const auto fullScreen = ax.copyAttributeValue(candidate, platform::ax::FullScreen);
    const auto* flag = platform::axAs<bool>(fullScreen);
    // The full-screen state must be readable and false. A window that does not report it gives
    // false, even when it is the same window.
    return flag && !*flag;
}

QString ApplicationOpening::localNoExportFolderURL() const
{
    return platform_.paths.applicationSupport() + u"/Local_No_Export"_s;
}

void ApplicationOpening::saveQuicklyLaunchLocalIcon(const QImage& image, const QString& key)
{
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    // Encoded in memory first, so a failed encoding touches neither the folder nor the record.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || png.isEmpty())
        return;
    saveQuicklyLaunchLocalIconPng(png, key);
}

void ApplicationOpening::saveQuicklyLaunchLocalIconPng(const QByteArray& png, const QString& key)
{
    if (png.isEmpty())
        return;
    const QString folder = localNoExportFolderURL();
    if (!QDir().mkpath(folder))
        return;
    // A fresh name for every save means the key's old file is never overwritten and stays usable
    // until the new one is complete.
    const QString name = u"ql-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u".png"_s;
    QSaveFile file(folder + u'/' + name);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a short write or a
    // full disk leaves no partial icon under the final name.
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        return;
    auto icons = model_.quicklyLaunchLocalIcons();
    // Only now, with the new file in place, is the old one deleted; the map is then stored with
    // the new name.
    if (const auto it = icons.constFind(key); it != icons.cend() && isPlainFileName(*it))
        QFile::remove(folder + u'/' + *it);
    icons.insert(key, name);
    model_.set(setting::quicklyLaunchLocalIcons, icons);
}

QHash<QString, QString> ApplicationOpening::writeQuicklyLaunchLocalIconPngs(
    const QString& folder, const QHash<QString, QByteArray>& pngs)
{
    QHash<QString, QString> written;
    // Works only on its arguments and never touches the model. The map it returns is in the form
    // that replaceQuicklyLaunchLocalIcons takes, which then records the names.
    if (pngs.isEmpty() || !QDir().mkpath(folder))
        return written;
    for (auto it = pngs.cbegin(); it != pngs.cend(); ++it) {
        // An empty or unwritable icon is skipped and the rest go on, so the result may hold fewer
        // keys than the input.
        if (it.value().isEmpty())
            continue;
        const QString name
            = u"ql-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u".png"_s;
        QSaveFile file(folder + u'/' + name);
        if (file.open(QIODevice::WriteOnly) && file.write(it.value()) == it.value().size() && file.commit())
            written.insert(it.key(), name);
    }
    return written;
}

void ApplicationOpening::replaceQuicklyLaunchLocalIcons(const QHash<QString, QString>& written)
{
    const QString folder = localNoExportFolderURL();
    // Copied before the setting is overwritten, because the file names to delete come from it.
    const StringMap old = model_.quicklyLaunchLocalIcons();
    StringMap icons;
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        icons.insert(it.key(), it.value());
    // Stored before the deletions, so the map does not name files already removed. The whole map
    // is replaced: with a and b recorded and only b written, a loses its icon, and an empty
    // argument clears all.
    model_.set(setting::quicklyLaunchLocalIcons, icons);
    // The new copies have new names: every old one goes.
    for (const QString& name : old)
        if (isPlainFileName(name))
            QFile::remove(folder + u'/' + name);
}

void ApplicationOpening::removeAllQuicklyLaunchLocalIcons()
{
    const QString folder = localNoExportFolderURL();
    // The keys are a snapshot, while the map is read again on each turn, so a key removed
    // meanwhile is skipped. Three icons are stored as maps of two, one and zero entries.
    const auto ids = model_.quicklyLaunchLocalIcons().keys();
    for (const auto& id : ids) {
        auto icons = model_.quicklyLaunchLocalIcons();
        auto it = icons.find(id);
        if (it == icons.end())
            continue;
        const QString fileName = it.value();
        icons.erase(it);
        if (isPlainFileName(fileName))
            QFile::remove(folder + u'/' + fileName);
        model_.set(setting::quicklyLaunchLocalIcons, icons);
    }
}

void ApplicationOpening::addGroupToFavorites(const RunningAppGroup& group)
{
    if (group.isCustom)
        return;
    std::optional<QString> bundle;
    // The first window speaks for the group. Without a bundle identifier there, the application
    // name serves as the value: a group named Notes gets the id app:Notes.
    if (!group.windows.isEmpty() && group.windows.front().bundleIdentifier
        && !group.windows.front().bundleIdentifier->isEmpty())
        bundle = group.windows.front().bundleIdentifier;
    const QString value = bundle.value_or(group.appName);
    addStartFavorite(StartFavorite { .id = u"app:"_s + value,
        .name = group.appName,
        .kind = u"app"_s,
        .value = value,
        .bundleIdentifier = bundle,
        .parentID = std::nullopt,
        .order = std::nullopt });
}

void ApplicationOpening::addStartFavorite(const StartFavorite& favorite)
{
    auto favorites = model_.startFavorites();
    // The whole list is searched, folder contents included, so a favorite already inside a folder
    // is not added again at the top level.
    for (const auto& f : favorites)
        if (f.id == favorite.id)
            return;
    auto added = favorite;
    // Clearing the parent puts the copy at the top level, whatever folder the given favorite
    // named.
    added.parentID.reset();
    favorites.append(added);
    // The top level is numbered in list order; folders keep their own numbering.
    qint64 next = 0;
    // Top-level items A and B with a folder's child between them, plus the new one, get 0, 1 and
    // 2; the child keeps its order.
    for (auto& f : favorites)
        if (!f.parentID)
            f.order = next++;
    model_.set(setting::startFavorites, favorites);
}

} // namespace deze::tracking
