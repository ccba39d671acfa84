/*
 * Reads the custom commands from the user defaults, brings them up to date and writes them back as
 * one JSON array. A load decodes the stored bytes, or builds a first list from the older
 * single-action keys, then runs the seeding and upgrade steps, each guarded by a flag in the same
 * defaults. If a step changed anything, the load itself saves and announces the change, so loading
 * is not a pure read. A save first checks that the bytes it is about to replace can be decoded
 * whole, and puts them in a separate file if not.
 */
#include "startmenu/commands/SavedCommandStore.h"

#include "model/AppModel.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "startmenu/commands/CustomActionTypes.h"
#include "startmenu/commands/CustomCommandKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

namespace keys = commandkeys;

// A submenu inside a submenu is fine; a file that nests deeper than this is not a real list.
constexpr int maximumDepth = 32;

// These texts are also what stored entries are compared with, character for character. Editing one
// here means that entries saved with the former text are no longer recognised by the upgrade steps
// below.
const QString mouseName = u"macOS Mouse Settings"_s;
const QString mouseValue = u"x-apple.systempreferences:com.apple.Mouse-Settings.extension"_s;
const QString finderOptionsName = u"Finder Options"_s;
// The old forms are no longer handed out; they stay so that a list stored with them can be found
// and upgraded.
const QString showAllFilesOld
    = u"defaults write com.apple.finder AppleShowAllFiles -bool true\nkillall Finder"_s;
const QString showAllFilesNew
    = u"defaults write com.apple.finder AppleShowAllFiles -bool true\nchflags nohidden ~/Library\nkillall Finder"_s;
const QString defaultHideOld = u"defaults delete com.apple.finder AppleShowAllFiles\nkillall Finder"_s;
const QString defaultHideNew
    = u"defaults delete com.apple.finder AppleShowAllFiles\nchflags hidden ~/Library\nkillall Finder"_s;
const QString fileManagerOptionsName = u"File Manager Options"_s;
const QString defaultHideName = u"Default macOS Hide"_s;
const QString linuxDefaultHideName = u"Default Hide"_s;

// The Finder's switch where macOS's programs are missing: the hidden-files switch of the file
// managers that follow the GTK file chooser's (Nautilus, Nemo, Caja) and of Thunar. Each shows the
// change at once, so none needs a restart.
QString hiddenFilesCommand(bool shown)
{
    // arg() fills every "%1" at once, so the three lines get the same value.
    const QString value = shown ? u"true"_s : u"false"_s;
    return u"gsettings set org.gtk.Settings.FileChooser show-hidden %1\n"
           "gsettings set org.gtk.gtk4.Settings.FileChooser show-hidden %1\n"
           "xfconf-query -c thunar -p /last-show-hidden -n -t bool -s %1"_s.arg(value);
}

bool isFinderOptions(const StartMenuSavedCommand& c)
{
    return c.type == submenuType && (c.name == finderOptionsName || c.name == fileManagerOptionsName);
}

// A default of macOS's Finder Options, stored before, becomes its counterpart here; a command the
// user changed stays as it is (and shows as macOS only).
bool replaceMacDefaults(SavedCommandList& list)
{
    // The replacements differ from all four texts looked for, so a second pass over the same list
    // finds nothing and returns false. The load relies on that to save once and not at every call.
    bool changed = false;
    for (auto& entry : list) {
        // Children go first because the submenu's new name depends on them: a "Finder Options" in
        // which nothing was replaced keeps its name.
        if (entry.children && replaceMacDefaults(*entry.children)) {
            changed = true;
            if (entry.type == submenuType && entry.name == finderOptionsName)
                entry.name = fileManagerOptionsName;
        }
        if (entry.value == showAllFilesOld || entry.value == showAllFilesNew) {
            entry.value = hiddenFilesCommand(true);
            changed = true;
        } else if (entry.value == defaultHideOld || entry.value == defaultHideNew) {
            entry.value = hiddenFilesCommand(false);
            if (entry.name == defaultHideName)
                entry.name = linuxDefaultHideName;
            changed = true;
        }
    }
    return changed;
}

StartMenuSavedCommand command(const QString& name, const QString& type, const QString& value)
{
    return StartMenuSavedCommand { .id = QUuid::createUuid(), .name = name, .type = type, .value = value };
}

void decodeLevel(
    const QJsonArray& array, int depth, const QString& where, DecodedCommands& out, SavedCommandList& level)
{
    for (qsizetype i = 0; i < array.size(); ++i) {
        // The position as told to the user, counted from 1 with a dot for each level: the second
        // child of the third entry is "3.2".
        const QString place = where + QString::number(i + 1);
        if (!array.at(i).isObject()) {
            out.failures << u"entry %1: not an object"_s.arg(place);
            continue;
        }
        QJsonObject object = array.at(i).toObject();
        // Taken out before the record is parsed, so that children are decoded one by one below. A
        // bad child is then reported and dropped alone, while its submenu and siblings stay.
        const QJsonValue children = object.take("children"_L1);
        auto record = StartMenuSavedCommand::fromJson(object);
        if (!record) {
            out.failures << u"entry %1: %2"_s.arg(place, record.error().describe());
            continue;
        }
        if (!children.isUndefined() && !children.isNull()) {
            // The top level has depth 0, so children are still read for an entry at depth 31 and
            // refused at depth 32. A refused entry is left out as a whole, not kept without its
            // children, and the failure makes the next save keep the original bytes.
            if (!children.isArray() || depth >= maximumDepth) {
                out.failures << u"entry %1: children that cannot be read"_s.arg(place);
                continue;
            }
            // An empty array still sets children, which keeps an empty submenu distinct from a
            // command that has none.
            SavedCommandList inner;
            decodeLevel(children.toArray(), depth + 1, place + u'.', out, inner);
            record->children = std::move(inner);
        }
        level.append(std::move(*record));
    }
}

QByteArray storedBytes(const platform::DefaultsDomain& domain)
{
    // The list may be stored as data or as a string; data wins when both can be read.
    if (auto data = domain.dataValue(keys::savedCommands))
        return *data;
    if (auto text = domain.stringValue(keys::savedCommands))
        return text->toUtf8();
    return {};
}

} // namespace

DecodedCommands decodeSavedCommands(const QByteArray& bytes)
{
    DecodedCommands out;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // "[]" passes as a whole, empty list. An object at the top is valid JSON but still a failure,
    // which is why the two messages are told apart.
    if (!document.isArray()) {
        out.failures << (document.isNull() ? u"not JSON: %1"_s.arg(error.errorString())
                                           : u"not a list of commands"_s);
        return out;
    }
    decodeLevel(document.array(), 0, QString(), out, out.list);
    return out;
}

QByteArray encodeSavedCommands(const SavedCommandList& list)
{
    QJsonArray array;
    for (const auto& entry : list)
        array.append(entry.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The services hold references to the model, the paths and the clock, so these three must outlive
// the store.
SavedCommandStore::SavedCommandStore(Services services) : s_(std::move(services))
{ }

StartMenuSavedCommand SavedCommandStore::makeFinderOptionsSubmenu(bool macCommands)
{
    // Every call makes new ids for the submenu and both commands, so two results never count as
    // the same entry when looked up by id.
    auto submenu = command(macCommands ? finderOptionsName : fileManagerOptionsName, submenuType, QString());
    submenu.glyph = u"folder.badge.gearshape"_s;
    auto show = command(u"Show All Files"_s, customActionTitle(StartMenuCustomActionType::terminalCommand),
        macCommands ? showAllFilesNew : hiddenFilesCommand(true));
    show.glyph = u"eye"_s;
    // The values have to be the shared constants or hiddenFilesCommand's text: the upgrade steps
    // know a default by its exact value.
    auto hide = command(macCommands ? defaultHideName : linuxDefaultHideName,
        customActionTitle(StartMenuCustomActionType::terminalCommand),
        macCommands ? defaultHideNew : hiddenFilesCommand(false));
    hide.glyph = u"eye.slash"_s;
    submenu.children = SavedCommandList { show, hide };
    return submenu;
}

bool SavedCommandStore::desktopOffers(platform::DesktopFeature feature) const
{
    return s_.model.desktopOffers(feature);
}

StartMenuSavedCommand SavedCommandStore::finderOptionsSubmenu() const
{
    return makeFinderOptionsSubmenu(s_.model.desktopOffers(platform::DesktopFeature::MacCommands));
}

SavedCommandList SavedCommandStore::loadStartMenuSavedCommands()
{
    auto& domain = s_.model.defaultsDomain();
    const auto flag = [&domain](QLatin1StringView key) { return domain.boolValue(key).value_or(false); };

    // The oldest form: a URL scheme alone.
    if (!domain.contains(keys::actionType)) {
        // This runs before the list is looked at, because the first list is built from actionType
        // and actionValue, and a scheme stored alone would be missed there.
        const QString scheme = domain.stringValue(keys::urlScheme).value_or(QString());
        if (!scheme.isEmpty()) {
            (void)domain.setValue(keys::actionType, customActionTitle(StartMenuCustomActionType::urlScheme));
            (void)domain.setValue(keys::actionValue, scheme);
            (void)domain.synchronize();
        }
    }

    SavedCommandList list;
    bool changed = false;
    if (domain.contains(keys::savedCommands)) {
        const QByteArray bytes = storedBytes(domain);
        DecodedCommands decoded = decodeSavedCommands(bytes);
        // The readable part is used at once, while the stored bytes stay untouched until something
        // saves.
        list = std::move(decoded.list);
        if (!decoded.whole() && bytes != reported_) {
            reported_ = bytes;
            if (s_.reportIssue)
                s_.reportIssue(u"Some saved custom commands could not be read and are left out (%1). "
                               "The stored list is kept in a file of its own before it is next saved."_s.arg(
                                   decoded.failures.join(u"; "_s)));
        }
    } else {
        // With no stored list, the one built here has to be saved even if every flag below is
        // already set.
        changed = true;
        const auto type = domain.stringValue(keys::actionType);
        const auto kind = type ? customActionTypeFromTitle(*type) : std::nullopt;
        // An action of the iconAppearance kind is not carried over; the list is then still empty
        // and gets the mouse entry instead.
        if (kind && *kind != StartMenuCustomActionType::iconAppearance) {
            auto single = command(
                customActionTitle(*kind), *type, domain.stringValue(keys::actionValue).value_or(QString()));
            single.shortcutKey = domain.stringValue(keys::shortcutKey);
            single.shortcutModifiers = domain.intValue(keys::shortcutModifiers).value_or(0);
            list.append(single);
        }
        if (list.isEmpty())
            list.append(command(
                mouseName, customActionTitle(StartMenuCustomActionType::customURLScheme), mouseValue));
    }

    // Each flag below is set whether or not its entry survives later, so a default the user
    // deletes does not come back at the next load.
    if (!flag(keys::managePlaceholderSeeded)) {
        list.prepend(command(u"Click Manage to add a command"_s,
            customActionTitle(StartMenuCustomActionType::customURLScheme), managePlaceholderValue));
        (void)domain.setValue(keys::managePlaceholderSeeded, true);
        changed = true;
    }
    if (!flag(keys::screenshotSeeded)) {
        auto screenshot = command(
            u"Screenshot / Record"_s, customActionTitle(StartMenuCustomActionType::shortcutKey), QString());
        screenshot.shortcutKey = u"5"_s;
        screenshot.shortcutModifiers = 9;
        list.append(screenshot);
        (void)domain.setValue(keys::screenshotSeeded, true);
        changed = true;
    }
    // Comes before the two steps below, which work on this submenu and would otherwise set their
    // flags without having seen it.
    if (!flag(keys::finderOptionsSeeded)) {
        list.append(finderOptionsSubmenu());
        (void)domain.setValue(keys::finderOptionsSeeded, true);
        changed = true;
    }
    if (!flag(keys::finderOptionsLibrary)) {
        // Looks at direct children alone, and by value, so a renamed command is upgraded too and
        // one with an edited value is left as it is.
        for (auto& entry : list) {
            if (!entry.children)
                continue;
            for (auto& child : *entry.children) {
                if (child.value == showAllFilesOld)
                    child.value = showAllFilesNew;
                else if (child.value == defaultHideOld)
                    child.value = defaultHideNew;
            }
        }
        (void)domain.setValue(keys::finderOptionsLibrary, true);
        changed = true;
    }
    if (!flag(keys::mouseAfterFinder)) {
        // Name and value must both match, so an entry the user renamed or redirected keeps its
        // place.
        const auto mouse = std::find_if(list.cbegin(), list.cend(), [](const StartMenuSavedCommand& c) {
            return c.type != submenuType && c.name == mouseName && c.value == mouseValue;
        });
        const auto finder = std::find_if(list.cbegin(), list.cend(), isFinderOptions);
        if (mouse != list.cend() && finder != list.cend() && finder > mouse) {
            // Taken as an index because takeAt() invalidates the iterators. Removing the earlier
            // mouse entry shifts the submenu down by one, so its old index is the place right
            // after it: a new list of placeholder, mouse, screenshot, submenu has the submenu at 3
            // and ends as placeholder, screenshot, submenu, mouse.
            const qsizetype finderIndex = finder - list.cbegin();
            const auto moved = list.takeAt(mouse - list.cbegin());
            list.insert(finderIndex, moved);
        }
        (void)domain.setValue(keys::mouseAfterFinder, true);
        changed = true;
    }
    // Has no flag and runs at every load, so a list that arrives later with the macOS defaults in
    // it is converted as well. Where macOS's programs exist, the list is not touched.
    if (!s_.model.desktopOffers(platform::DesktopFeature::MacCommands) && replaceMacDefaults(list))
        changed = true;
    // Saving announces a change. By now the flags are set, so a listener that loads again finds no
    // seeding left to do.
    if (changed)
        saveStartMenuSavedCommands(list);
    return list;
}

void SavedCommandStore::saveStartMenuSavedCommands(const SavedCommandList& list)
{
    auto& domain = s_.model.defaultsDomain();
    if (domain.contains(keys::savedCommands)) {
        const QByteArray before = storedBytes(domain);
        // Decoded again here rather than trusting an earlier load, since the caller's list does
        // not tell whether records were left out of it.
        if (!decodeSavedCommands(before).whole()) {
            const QString kept = keepUnreadable(before);
            if (kept.isEmpty()) {
                if (s_.reportIssue)
                    s_.reportIssue(u"The custom commands were not saved: the stored list that could not be "
                                   "read could not be kept in a file of its own."_s);
                return;
            }
        }
    }
    (void)domain.setValue(keys::savedCommands, encodeSavedCommands(list));
    (void)domain.synchronize();
    // Reached only when the list was handed to the defaults; the early return above announces
    // nothing.
    s_.model.announceChange();
}

QString SavedCommandStore::keepUnreadable(const QByteArray& bytes)
{
    const QDir folder(s_.paths.applicationSupport());
    // mkpath(".") creates the folder itself with its parents and also succeeds when it exists. An
    // empty result from this method means that nothing was kept, and the caller then refuses to
    // save.
    if (!folder.mkpath(u"."_s))
        return {};
    const QString stamp = s_.clock.wallNow().toUTC().toString(u"yyyyMMdd-HHmmss"_s);
    QString path = folder.filePath(u"startMenuSavedCommands.unreadable-%1.json"_s.arg(stamp));
    // A second file within the same second gets "-2", the next "-3", so an earlier copy is not
    // overwritten.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(u"startMenuSavedCommands.unreadable-%1-%2.json"_s.arg(stamp).arg(n));
    // QSaveFile writes to a temporary file and takes the final name at commit(), so a failed write
    // leaves no half-written copy that could pass for the kept list.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return path;
}

} // namespace deze::startmenu
