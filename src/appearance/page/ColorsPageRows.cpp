/*
 * Turns the state of the model and its helpers into plain row values that a colour page can draw.
 * Each list method copies what it needs into new rows. All of them but themeRows() then sort by
 * name through one shared collator, so the sort functions and lower() define the order in one
 * place. An application's colour is found by its bundle identifier, and the program's own elements
 * use keys under a common prefix in the same table. The id prefix of an application row names its
 * list, so one application can stand in several lists without two rows sharing an id.
 */
#include "appearance/page/ColorsPageRows.h"

#include "appearance/AppColors.h"
#include "appearance/CustomIcons.h"
#include "appearance/DefaultAppColors.h"
#include "appearance/Glyphs.h"
#include "appearance/StartButtonFaces.h"
#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Workspace.h"

#include <QCollator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace deze::appearance {

namespace {

const QString allWindowsTask = u"deze-all-windows"_s;
// Put before a slot name, this must give exactly the spelling in themeSlotKeys(): "deze.theme."
// and "dezeIcon" make "deze.theme.dezeIcon". If the two differed, the colour of a theme row would
// also turn up among the saved application colours.
const QString themePrefix = u"deze.theme."_s;

// One fixed grey, whatever the palette, for rows that have no picture of their own.
QImage symbolIcon(QStringView name)
{
    return Glyphs::image(name, 20, GlyphWeight::Regular, QColor(0x5a, 0x5a, 0x5a), 2.0);
}

// Case ignored, in the user's collation; strictly lower goes first.
const QCollator& nameCollator()
{
    // Made at the first comparison and then kept, so the sorts share one collator and its locale.
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// "Mail" and "mail" are equal here: neither is lower, so a stable sort leaves them as they came.
bool lower(const QString& a, const QString& b)
{
    return nameCollator().compare(a, b) < 0;
}

} // namespace

const QStringList& themeSlotKeys()
{
    // Each slot in the table of themeRows() has its key here. A slot added there needs one here
    // too, because savedColorRows() leaves out just the keys it finds in this list.
    static const QStringList keys { u"deze.theme.dezeIcon"_s, u"deze.theme.piVoIcon"_s,
        u"deze.theme.showDesktopIcon"_s, u"deze.theme.screenshotIcon"_s,
        u"deze.theme.taskbarBackgroundImage"_s, u"deze.theme.startMenuBackgroundImage"_s,
        u"deze.theme.customGroupIcon"_s, u"deze.theme.customButtonIcon"_s,
        u"deze.theme.notificationBadgeIcon"_s, u"deze.theme.allWindowsIcon"_s };
    return keys;
}

void ColorsPageRows::sortByName(QList<AppRow>& rows)
{
    std::stable_sort(
        rows.begin(), rows.end(), [](const AppRow& a, const AppRow& b) { return lower(a.name, b.name); });
}

// With thenByTitle false, the windows of one application stay in the order they came in.
void ColorsPageRows::sortByApplicationName(QList<WindowRow>& rows, bool thenByTitle)
{
    std::stable_sort(rows.begin(), rows.end(), [thenByTitle](const WindowRow& a, const WindowRow& b) {
        if (thenByTitle && a.appName == b.appName)
            return lower(a.name, b.name);
        return lower(a.appName, b.appName);
    });
}

std::optional<QString> ColorsPageRows::defaultColor(const QString& key) const
{
    return defaultAppColor(services_.model, key);
}

// The rows come in the order of the table and are not sorted, so moving a line of the table moves
// its row on the page.
QList<AppRow> ColorsPageRows::themeRows() const
{
    struct Slot {
        QString slot;
        QString name;
        // Whether the row gets a colour. Where it is false, colorName stays unset even if the
        // table holds a colour under that key.
        bool colored;
    };
    const Slot table[] = {
        { u"taskbarBackgroundImage"_s, u"Taskbar Background Image"_s, false },
        { u"startMenuBackgroundImage"_s, u"Start Menu Image"_s, false },
        { u"dezeIcon"_s, u"Deze Start Menu"_s, true },
        { u"customButtonIcon"_s, u"Custom Button"_s, false },
        { u"piVoIcon"_s, u"Pivo Switcher"_s, true },
        { u"showDesktopIcon"_s, u"Show Desktop"_s, true },
        { u"screenshotIcon"_s, u"Screenshot"_s, true },
        { u"customGroupIcon"_s, u"Custom Group"_s, false },
        { u"notificationBadgeIcon"_s, u"Notification Badge"_s, false },
        { u"allWindowsIcon"_s, u"All Windows Tab"_s, true },
    };
    ColorsPageHost& host = services_.host;
    QList<AppRow> rows;
    for (const Slot& s : table) {
        AppRow row;
        row.id = u"theme:"_s + s.slot;
        row.name = s.name;
        row.bundleIdentifier = themePrefix + s.slot;
        if (s.colored)
            row.colorName = defaultColor(row.bundleIdentifier);
        // The all-windows row is the one theme row without a themeKey, so it offers no slot image
        // to edit.
        if (s.slot != u"allWindowsIcon")
            row.themeKey = s.slot;
        // The final else serves allWindowsIcon, the one slot left over. A slot added to the table
        // without a branch of its own would silently get the all-windows glyph.
        if (s.slot == u"taskbarBackgroundImage")
            row.icon = services_.customIcons.themeIconImage(s.slot).value_or(
                symbolIcon(u"square.stack.3d.up.fill"));
        else if (s.slot == u"startMenuBackgroundImage")
            row.icon = symbolIcon(u"square.stack.3d.up.fill");
        else if (s.slot == u"dezeIcon")
            row.icon = services_.startButtonFaces.startButtonDisplayImage();
        else if (s.slot == u"customButtonIcon")
            row.icon = host.customButtonIconImage().value_or(symbolIcon(u"command"));
        else if (s.slot == u"piVoIcon")
            row.icon = host.pivoSwitcherIconImage();
        else if (s.slot == u"showDesktopIcon")
            row.icon = host.showDesktopIconImage();
        else if (s.slot == u"screenshotIcon")
            row.icon = host.screenshotIconImage();
        else if (s.slot == u"customGroupIcon")
            row.icon = symbolIcon(u"square.grid.2x2.fill");
        else if (s.slot == u"notificationBadgeIcon")
            row.icon = symbolIcon(u"app.badge.fill");
        else
            row.icon = host.allWindowsGlyphImage();
        rows.append(std::move(row));
    }
    return rows;
}

// Looks for a name and an icon in three places, best first: a running window, the application
// found for the key, and last the key itself with a generic icon.
AppRow ColorsPageRows::savedColorRow(const QString& key, const QString& color) const
{
    AppRow row;
    row.id = u"saved:"_s + key;
    row.bundleIdentifier = key;
    row.colorName = color;
    const auto& windows = services_.model.runningApps();
    // The first matching window in the model's order gives the name and icon. A window without a
    // bundle identifier never equals a key.
    const auto window = std::find_if(
        windows.cbegin(), windows.cend(), [&](const RunningAppItem& w) { return w.bundleIdentifier == key; });
    if (window != windows.cend()) {
        row.name = window->appName;
        row.icon = window->icon;
        return row;
    }
    if (const auto path = services_.workspace.urlForApplication(key)) {
        row.name = services_.workspace.applicationNameAt(*path);
        row.icon = services_.host.applicationIcon(*path);
        return row;
    }
    // An application that is neither running nor found still gets a row, so its stored colour
    // stays visible under the raw key.
    row.name = key;
    row.icon = services_.host.genericApplicationIcon();
    return row;
}

QList<AppRow> ColorsPageRows::savedColorRows() const
{
    QList<AppRow> rows;
    // One local map, so that both iterators below belong to the same object.
    const StringMap colors = services_.model.defaultAppColors();
    for (auto it = colors.cbegin(); it != colors.cend(); ++it)
        if (!themeSlotKeys().contains(it.key()))
            rows.append(savedColorRow(it.key(), it.value()));
    sortByName(rows);
    return rows;
}

QList<WindowRow> ColorsPageRows::windowColorRows() const
{
    // The pointers lead into the model's list of windows, so the index is good only within this
    // call and while that list stays unchanged. If two windows had the same id, the later one
    // would win.
    QHash<QString, const RunningAppItem*> index;
    for (const auto& window : services_.model.runningApps())
        index.insert(window.id, &window);
    QList<WindowRow> rows;
    for (const ManualWindowColorEntry& entry : services_.colors.manualWindowColorEntries()) {
        const auto found = index.constFind(entry.taskID);
        // A manual colour whose window is not running gets no row.
        if (found == index.constEnd())
            continue;
        // Title and application name come from the colour entry; only the icon is taken from the
        // running window.
        rows.append({ .id = entry.taskID,
            .name = entry.windowTitle,
            .appName = entry.applicationName,
            .icon = (*found)->icon,
            .colorName = entry.color });
    }
    sortByApplicationName(rows, false);
    return rows;
}

QList<AppRow> ColorsPageRows::openApplicationRows() const
{
    QSet<QString> seen;
    QList<AppRow> rows;
    for (const auto& window : services_.model.runningApps()) {
        // One row for an application, however many windows it has: windows of A, B and A give two
        // rows, and the first window of A supplies its name and icon. Windows without an
        // identifier are passed over.
        if (!window.bundleIdentifier || seen.contains(*window.bundleIdentifier))
            continue;
        const QString& bundle = *window.bundleIdentifier;
        seen.insert(bundle);
        rows.append({ .id = u"open:"_s + bundle,
            .name = window.appName,
            .icon = window.icon,
            .bundleIdentifier = bundle,
            .colorName = defaultColor(bundle),
            .themeKey = std::nullopt });
    }
    sortByName(rows);
    return rows;
}

QList<AppRow> ColorsPageRows::customIconRows() const
{
    QList<AppRow> rows;
    CustomIcons& icons = services_.customIcons;
    const auto& records = icons.customAppIcons();
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        const CustomAppIconRecord& record = it.value();
        // An empty identifier marks an icon that belongs to no application; the choice of colour
        // below depends on it.
        const QString bundle = record.bundleIdentifier.value_or(QString());
        AppRow row;
        row.id = u"custom:"_s + it.key();
        row.name = record.appName;
        row.bundleIdentifier = bundle;
        // Without a loadable picture the row stays, with a null icon.
        if (const auto image = icons.customAppIconImage(record.appName, record.bundleIdentifier))
            row.icon = icons.tintedForLightColorMode(*image);
        // With no application there is no key to look up, so the colour kept in the icon's own
        // record is shown.
        row.colorName = bundle.isEmpty() ? record.colorHex : defaultColor(bundle);
        rows.append(std::move(row));
    }
    sortByName(rows);
    return rows;
}

QList<AppRow> ColorsPageRows::installedApplicationRows() const
{
    QSet<QString> seen;
    QList<AppRow> rows;
    for (const InstalledApplicationEntry& app : services_.host.installedApplications()) {
        if (app.id.isEmpty() || seen.contains(app.id))
            continue;
        seen.insert(app.id);
        // An unnamed application is called after its file, up to the last dot: "my.tool.desktop"
        // gives "my.tool".
        rows.append({ .id = u"installed:"_s + app.id,
            .name = app.name.isEmpty() ? QFileInfo(app.path).completeBaseName() : app.name,
            .icon = services_.host.applicationIcon(app.path),
            .bundleIdentifier = app.id,
            .colorName = defaultColor(app.id),
            .themeKey = std::nullopt });
    }
    sortByName(rows);
    return rows;
}

// Every running window gets a row, coloured or not; a missing live colour becomes an empty string,
// as WindowRow expects.
QList<WindowRow> ColorsPageRows::allWindowRows() const
{
    QList<WindowRow> rows;
    for (const auto& window : services_.model.runningApps())
        rows.append({ .id = window.id,
            .name = window.name,
            .appName = window.appName,
            .icon = window.icon,
            .colorName = services_.colors.liveTabColor(window.id).value_or(QString()) });
    sortByApplicationName(rows, true);
    return rows;
}

WorkspaceRow ColorsPageRows::workspaceRow(const ManagedWorkspaceTask& workspace) const
{
    WorkspaceRow row;
    // This text is more than the row's id: the live colour and the workspace's stored default
    // colour are both looked up under it below.
    row.id = EntryId::workspace(workspace.id).text();
    row.workspace = workspace;
    const auto application = services_.host.workspaceApplication(workspace);
    row.name = services_.host.workspaceDisplayTitle(workspace);
    if (application)
        row.detail = u"Workspace \u2022 "_s + application->first;
    else if (workspace.isDesktopSpace)
        row.detail = u"Desktop Workspace"_s;
    else
        row.detail = u"Workspace"_s;
    // An application whose image is null is treated like no application and gets the workspace
    // icon.
    row.icon
        = application && !application->second.isNull() ? application->second : services_.host.workspaceIcon();
    row.temporaryColorName = services_.colors.liveTabColor(row.id);
    // The order matters. A desktop space never shows a default colour, even with an application on
    // it; next the application's colour counts, and the colour stored for the workspace itself is
    // asked for last. If nothing is found the default stays unset.
    if (workspace.isDesktopSpace)
        row.defaultColorName = std::nullopt;
    else if (application)
        row.defaultColorName = services_.colors.defaultColorNameForAppName(workspace);
    else if (const auto it = services_.model.workspaceDefaultColors().constFind(row.id);
             it != services_.model.workspaceDefaultColors().constEnd())
        row.defaultColorName = *it;
    return row;
}

QList<WorkspaceRow> ColorsPageRows::workspaceRows() const
{
    QList<WorkspaceRow> rows;
    for (const auto& workspace : services_.model.managedWorkspaceTasks())
        rows.append(workspaceRow(workspace));
    std::stable_sort(rows.begin(), rows.end(),
        [](const WorkspaceRow& a, const WorkspaceRow& b) { return lower(a.name, b.name); });
    return rows;
}

} // namespace deze::appearance
