#include "startmenu/commands/CommandValueEditors.h"

#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "shell/Alerts.h"
#include "shell/FileDialogs.h"
#include "startmenu/commands/CommandReports.h"
#include "startmenu/commands/CustomCommandKeys.h"
#include "startmenu/commands/CustomKeyPresses.h"
#include "startmenu/commands/SavedCommandStore.h"
#include "startmenu/commands/UrlSchemeDiscovery.h"

#include <QFileInfo>

#include <array>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

namespace keys = commandkeys;
using Kind = StartMenuCustomActionType;
using Field = shell::AlertAccessoryField;

// Where the application chooser starts: the system's application entries.
const QString systemApplications = u"/usr/share/applications"_s;
const QStringList applicationFilters { u"Application entries (*.desktop)"_s };

shell::Alert editorAlert(Kind kind, const QString& informative)
{
    return shell::Alert { .messageText = customActionTitle(kind),
        .informativeText = informative,
        .buttons = { u"Save"_s, u"Cancel"_s },
        .placedAsModalWindow = true };
}

struct OneLine {
    QString informative;
    QString placeholder;
};

// `macOS`: the Part's texts, which name macOS's programs and its search.
OneLine oneLineOf(Kind kind, bool macOS)
{
    switch (kind) {
    case Kind::customURLScheme:
        return { u"Enter any URL scheme or complete URL. The installed handler will open it."_s,
            u"myapp://path or myapp:"_s };
    case Kind::terminalCommand:
        return { u"Enter a command or shell script to run with /bin/zsh."_s,
            macOS ? u"open -a Terminal"_s : u"x-terminal-emulator"_s };
    case Kind::website:
        return { u"Enter a website address."_s, u"https://www.example.com"_s };
    default:
        return { macOS ? u"Enter the Finder / Spotlight search text."_s : u"Enter the text to search for."_s,
            u"search"_s };
    }
}

int rowOf(const QStringList& items, const QString& selected)
{
    const qsizetype at = items.indexOf(selected);
    return at < 0 ? 0 : static_cast<int>(at);
}

Field listField(const QStringList& items, int selected, int visibleRows, int width, int top = 0)
{
    return Field { .kind = Field::Kind::List,
        .frame = QRect(0, top, width, shell::scrollableListHeight(items.size(), visibleRows)),
        .items = items,
        .selected = selected };
}

// The folder of the current value and its name, for a panel that opens beside it.
void startBeside(shell::OpenPanel& panel, const QString& current)
{
    if (current.isEmpty())
        return;
    const QFileInfo info(current);
    panel.directory = info.absolutePath();
    panel.selectedName = info.fileName();
}

} // namespace

CommandValueEditors::CommandValueEditors(Services services) : s_(services)
{ }

QList<CommandValueEditors::Choice> CommandValueEditors::settingsPanes()
{
    const QString base = u"x-apple.systempreferences:"_s;
    const auto pane = [&base](const QString& title, const QString& name) {
        return Choice { title, base + name };
    };
    return { { u"System Settings"_s, base }, pane(u"Accessibility"_s, u"com.apple.Accessibility-Settings.extension"_s),
        pane(u"Appearance"_s, u"com.apple.Appearance-Settings.extension"_s),
        pane(u"Control Center"_s, u"com.apple.ControlCenter-Settings.extension"_s),
        pane(u"Desktop & Dock"_s, u"com.apple.Desktop-Settings.extension"_s),
        pane(u"Displays"_s, u"com.apple.Displays-Settings.extension"_s),
        pane(u"Keyboard"_s, u"com.apple.Keyboard-Settings.extension"_s),
        pane(u"Network"_s, u"com.apple.Network-Settings.extension"_s),
        pane(u"Notifications"_s, u"com.apple.Notifications-Settings.extension"_s),
        pane(u"Privacy & Security"_s, u"com.apple.settings.PrivacySecurity.extension"_s),
        pane(u"Sound"_s, u"com.apple.Sound-Settings.extension"_s), { u"Custom URL / Scheme"_s, QString() } };
}

QList<CommandValueEditors::Choice> CommandValueEditors::places() const
{
    return { { u"Home"_s, s_.paths.home() }, { u"Desktop"_s, s_.paths.desktop() },
        { u"Documents"_s, s_.paths.documents() }, { u"Downloads"_s, s_.paths.downloads() },
        { u"Applications"_s, s_.paths.userApplications() },
        { u"Utilities"_s, u"/usr/local/share/applications"_s },
        { u"System Applications"_s, systemApplications }, { u"Custom Folder..."_s, QString() } };
}

QStringList CommandValueEditors::systemActions()
{
    return { u"Sleep"_s, u"Lock Screen"_s, u"Show Desktop"_s, u"Mission Control"_s, u"Notification Center"_s,
        u"Screen Saver"_s, u"Empty Trash"_s, u"Activity Monitor"_s };
}

QString CommandValueEditors::currentStartMenuEditorValue(Kind kind) const
{
    const QString title = customActionTitle(kind);
    if (editing_) {
        if (editing_->type == title && editing_->value != managePlaceholderValue)
            return editing_->value;
        return {};
    }
    if (s_.defaults.stringValue(keys::actionType) == title)
        return s_.defaults.stringValue(keys::actionValue).value_or(QString());
    return {};
}

void CommandValueEditors::applyStartMenuCommandEdit(StartMenuSavedCommand& command, Kind kind,
    const QString& value, const std::optional<QString>& shortcutKey, const std::optional<qint64>& modifiers)
{
    command.type = customActionTitle(kind);
    command.value = value;
    command.shortcutKey = shortcutKey;
    command.shortcutModifiers = modifiers;
}

void CommandValueEditors::commitStartMenuCommand(
    Kind kind, const QString& value, const std::optional<QString>& shortcutKey, const std::optional<qint64>& modifiers)
{
    if (editing_) {
        SavedCommandList list = s_.store.loadStartMenuSavedCommands();
        if (updateStartMenuCommand(editing_->id, list, [&](StartMenuSavedCommand& command) {
                applyStartMenuCommandEdit(command, kind, value, shortcutKey, modifiers);
            }))
            s_.store.saveStartMenuSavedCommands(list);
        return;
    }
    const QString title = customActionTitle(kind);
    const shell::AlertAnswer named = s_.alerts.presentTaskbarAlert(
        shell::Alert { .messageText = u"Name Custom Command"_s,
            .informativeText = u"This name will appear in Custom Commands."_s,
            .buttons = { u"Save"_s, u"Cancel"_s },
            .textField = shell::AlertTextField { .text = title, .size = { 400, 28 } } },
        0.5);
    if (named.response != shell::alertFirstButton)
        return;
    const QString name = named.text.trimmed();
    if (name.isEmpty())
        return;
    StartMenuSavedCommand command { .id = QUuid::createUuid(),
        .name = name,
        .type = title,
        .value = value,
        .shortcutKey = shortcutKey,
        .shortcutModifiers = modifiers };
    SavedCommandList list = s_.store.loadStartMenuSavedCommands();
    const bool placed = addingSubmenu_ && updateStartMenuCommand(*addingSubmenu_, list, [&](StartMenuSavedCommand& submenu) {
        if (!submenu.children)
            submenu.children = SavedCommandList();
        submenu.children->append(command);
    });
    if (!placed)
        list.append(command);
    s_.store.saveStartMenuSavedCommands(list);
    (void)s_.defaults.setValue(keys::actionType, title);
    (void)s_.defaults.setValue(keys::actionValue, value);
    if (shortcutKey)
        (void)s_.defaults.setValue(keys::shortcutKey, *shortcutKey);
    if (modifiers)
        (void)s_.defaults.setValue(keys::shortcutModifiers, *modifiers);
}

void CommandValueEditors::openStartMenuCommandEditor(Kind kind)
{
    switch (kind) {
    case Kind::urlScheme:
        editFromList(kind, installedURLSchemes(s_.applications), 12, 600);
        return;
    case Kind::customURLScheme:
    case Kind::terminalCommand:
    case Kind::website:
    case Kind::search:
        editOneLine(kind);
        return;
    case Kind::settingsURL:
        editSettingsPane();
        return;
    case Kind::application:
        editApplication();
        return;
    case Kind::shortcutKey:
        editKeyCombination();
        return;
    case Kind::fileFolder:
        editFileOrFolder();
        return;
    case Kind::finderLocation:
        editPlace();
        return;
    case Kind::appleScript:
    case Kind::sequence:
        editMultiLine(kind);
        return;
    case Kind::shortcutsApp: {
        const QStringList names = shortcutsAppShortcutNames(s_.processes);
        editFromList(kind, names, 12, 420,
            names.isEmpty() ? u"No Shortcuts were returned by the shortcuts command."_s : QString());
        return;
    }
    case Kind::systemAction:
        editFromList(kind, systemActions(), 8, 360);
        return;
    case Kind::appArguments:
        editAppArguments();
        return;
    case Kind::iconAppearance:
        // No editor and nothing stored: the Custom button's image is changed on its page.
        s_.reports.focusCustomButtonIconSlot();
        return;
    }
}

void CommandValueEditors::editOneLine(Kind kind)
{
    const OneLine texts = oneLineOf(kind, s_.store.desktopOffers(platform::DesktopFeature::MacCommands));
    shell::Alert alert = editorAlert(kind, texts.informative);
    alert.textField = shell::AlertTextField {
        .placeholder = texts.placeholder, .text = currentStartMenuEditorValue(kind), .size = { 600, 32 }
    };
    const shell::AlertAnswer answer = s_.alerts.presentTaskbarAlert(alert, 0.5);
    if (answer.response != shell::alertFirstButton)
        return;
    const QString value = answer.text.trimmed();
    if (!value.isEmpty())
        commitStartMenuCommand(kind, value);
}

void CommandValueEditors::editMultiLine(Kind kind)
{
    const bool sequence = kind == Kind::sequence;
    shell::Alert alert = editorAlert(kind,
        sequence
            ? u"One action per line. Supported prefixes:\nurl:, settings:, command:, website:, app:, file:, "
              "search:, shortcut:, system:, applescript:"_s
            : s_.store.desktopOffers(platform::DesktopFeature::MacCommands)
            ? u"Enter AppleScript source."_s
            : u"Enter the script. This desktop runs only the scripts it knows: the Trash's, and new "
              u"windows and documents of applications."_s);
    const QSize size = sequence ? QSize(560, 210) : QSize(520, 180);
    alert.accessory = shell::AlertAccessory { .size = size,
        .fields = { Field { .kind = Field::Kind::MultiLineText,
            .frame = QRect(QPoint(0, 0), size),
            .text = currentStartMenuEditorValue(kind) } } };
    const shell::AlertAnswer answer = s_.alerts.presentTaskbarAlert(alert, 0.5);
    if (answer.response != shell::alertFirstButton)
        return;
    const QString value = answer.accessoryValues.value(0).trimmed();
    if (!value.isEmpty())
        commitStartMenuCommand(kind, value);
}

void CommandValueEditors::editFromList(
    Kind kind, const QStringList& items, int visibleRows, int width, const QString& informative)
{
    shell::Alert alert = editorAlert(kind, informative);
    Field list = listField(items, rowOf(items, currentStartMenuEditorValue(kind)), visibleRows, width);
    alert.accessory = shell::AlertAccessory { .size = list.frame.size(), .fields = { list } };
    const shell::AlertAnswer answer = s_.alerts.presentTaskbarAlert(alert, 0.5);
    if (answer.response != shell::alertFirstButton || items.isEmpty())
        return;
    const QString chosen = answer.accessoryValues.value(0);
    if (items.contains(chosen))
        commitStartMenuCommand(kind, chosen);
}

void CommandValueEditors::editSettingsPane()
{
    const Kind kind = Kind::settingsURL;
    const QString current = currentStartMenuEditorValue(kind);
    // System Settings' panes are macOS's: elsewhere only an address of the user's own.
    const QList<Choice> panes = s_.store.desktopOffers(platform::DesktopFeature::MacOSServices)
        ? settingsPanes()
        : QList<Choice> { settingsPanes().constLast() };
    QStringList titles;
    QStringList values;
    int selected = static_cast<int>(panes.size()) - 1;
    for (const Choice& pane : panes) {
        if (selected == panes.size() - 1 && !pane.value.isEmpty() && pane.value == current)
            selected = static_cast<int>(titles.size());
        titles.append(pane.title);
        values.append(pane.value);
    }
    Field list = listField(titles, selected, 12, 600);
    list.fillsField = 2;
    list.itemValues = values;
    const int labelTop = list.frame.bottom() + 1 + 12;
    const Field label { .kind = Field::Kind::Label,
        .frame = QRect(0, labelTop, 600, 18),
        .text = u"Settings URL / Custom Scheme"_s };
    const Field field { .kind = Field::Kind::Text,
        .frame = QRect(0, labelTop + 18 + 12, 600, 30),
        .placeholder = s_.store.desktopOffers(platform::DesktopFeature::MacOSServices)
            ? u"x-apple.systempreferences:  or another URL"_s
            : u"A settings application's URL, or another"_s,
        .text = current,
        .pointSize = 14,
        .editable = values.at(selected).isEmpty() };
    shell::Alert alert = editorAlert(kind, QString());
    alert.accessory = shell::AlertAccessory { .size = { 600, 340 }, .fields = { list, label, field } };
    const shell::AlertAnswer answer = s_.alerts.presentTaskbarAlert(alert, 0.5);
    if (answer.response != shell::alertFirstButton)
        return;
    const qsizetype row = titles.indexOf(answer.accessoryValues.value(0));
    if (row < 0)
        return;
    const QString value = values.at(row).isEmpty() ? answer.accessoryValues.value(2).trimmed() : values.at(row);
    if (!value.isEmpty())
        commitStartMenuCommand(kind, value);
}

void CommandValueEditors::editApplication()
{
    shell::OpenPanel panel { .title = u"Choose Application"_s,
        .prompt = u"Use Application"_s,
        .directory = systemApplications,
        .nameFilters = applicationFilters };
    startBeside(panel, currentStartMenuEditorValue(Kind::application));
    const auto chosen = s_.files.chooseFileToOpen(panel);
    if (!chosen)
        return;
    const QString resolved = QFileInfo(*chosen).canonicalFilePath();
    commitStartMenuCommand(Kind::application, resolved.isEmpty() ? *chosen : resolved);
}

void CommandValueEditors::editKeyCombination()
{
    const Kind kind = Kind::shortcutKey;
    qint64 modifiers = s_.defaults.intValue(keys::shortcutModifiers).value_or(0);
    if (editing_ && editing_->shortcutModifiers)
        modifiers = *editing_->shortcutModifiers;
    QString key = s_.defaults.stringValue(keys::shortcutKey).value_or(QString());
    if (editing_ && editing_->shortcutKey)
        key = *editing_->shortcutKey;

    static const std::array<std::pair<QString, qint64>, 4> boxes { { { u"Command ⌘"_s, 1 }, { u"Option ⌥"_s, 2 },
        { u"Control ⌃"_s, 4 }, { u"Shift ⇧"_s, 8 } } };
    shell::Alert alert = editorAlert(kind, u"Choose modifiers and enter one key."_s);
    int left = 0;
    for (const auto& [title, bit] : boxes) {
        alert.checkBoxes.push_back(
            shell::AlertCheckBox { .title = title, .checked = (modifiers & bit) != 0, .frame = QRect(left, 0, 110, 22) });
        left += 110 + 10;
    }
    alert.accessory = shell::AlertAccessory { .size = { 600, 100 },
        .fields = { Field { .kind = Field::Kind::Text,
            .frame = QRect(0, 22 + 16, 600, 32),
            .placeholder = u"A-Z, 0-9, Return, Space, Tab, Esc, ↑ ↓ ← →"_s,
            .text = key,
            .pointSize = 14 } } };
    const shell::AlertAnswer answer = s_.alerts.presentTaskbarAlert(alert, 0.5);
    if (answer.response != shell::alertFirstButton)
        return;
    const QString typed = answer.accessoryValues.value(0).trimmed();
    if (!CustomKeyPresses::customShortcutKeyCode(typed)) {
        s_.reports.showCustomButtonMessage(u"That shortcut key is not supported."_s);
        return;
    }
    qint64 mask = 0;
    for (std::size_t i = 0; i < boxes.size() && i < answer.checkBoxes.size(); ++i)
        if (answer.checkBoxes[i])
            mask += boxes[i].second;
    commitStartMenuCommand(kind, QString(), typed, mask);
}

void CommandValueEditors::editFileOrFolder()
{
    shell::OpenPanel panel { .title = u"Choose File or Folder"_s, .prompt = u"Use"_s, .chooseDirectories = true };
    startBeside(panel, currentStartMenuEditorValue(Kind::fileFolder));
    const auto chosen = s_.files.chooseFiles(panel);
    if (chosen && !chosen->isEmpty())
        commitStartMenuCommand(Kind::fileFolder, chosen->constFirst());
}

void CommandValueEditors::editPlace()
{
    const Kind kind = Kind::finderLocation;
    const QString current = currentStartMenuEditorValue(kind);
    const QList<Choice> all = places();
    QStringList titles;
    int selected = -1;
    for (const Choice& place : all) {
        if (selected < 0 && place.value == current)
            selected = static_cast<int>(titles.size());
        titles.append(place.title);
    }
    Field list = listField(titles, std::max(selected, 0), 8, 360);
    shell::Alert alert = editorAlert(kind, QString());
    alert.accessory = shell::AlertAccessory { .size = list.frame.size(), .fields = { list } };
    const shell::AlertAnswer answer = s_.alerts.presentTaskbarAlert(alert, 0.5);
    if (answer.response != shell::alertFirstButton)
        return;
    const qsizetype row = titles.indexOf(answer.accessoryValues.value(0));
    if (row < 0)
        return;
    if (!all.at(row).value.isEmpty()) {
        commitStartMenuCommand(kind, all.at(row).value);
        return;
    }
    const auto folder = s_.files.chooseFiles(
        shell::OpenPanel { .title = u"Choose Folder"_s, .prompt = u"Use Folder"_s, .directoriesOnly = true });
    if (folder && !folder->isEmpty())
        commitStartMenuCommand(kind, folder->constFirst());
}

void CommandValueEditors::editAppArguments()
{
    const Kind kind = Kind::appArguments;
    const auto payload = AppArgumentsPayload::decode(currentStartMenuEditorValue(kind).toUtf8());
    shell::OpenPanel panel { .title = u"Choose Application"_s,
        .prompt = u"Continue"_s,
        .directory = systemApplications,
        .nameFilters = applicationFilters };
    if (payload)
        startBeside(panel, payload->path);
    const auto chosen = s_.files.chooseFileToOpen(panel);
    if (!chosen)
        return;
    shell::Alert alert = editorAlert(kind, u"Enter optional command-line arguments."_s);
    alert.placedAsModalWindow = false;
    alert.textField = shell::AlertTextField { .placeholder = u"--example value"_s,
        .text = payload ? payload->arguments : QString(),
        .size = { 460, 28 } };
    const shell::AlertAnswer answer = s_.alerts.presentTaskbarAlert(alert, 0.5);
    if (answer.response != shell::alertFirstButton)
        return;
    const AppArgumentsPayload chosenPayload { .path = *chosen, .arguments = answer.text };
    commitStartMenuCommand(kind, QString::fromUtf8(chosenPayload.encoded()));
}

} // namespace deze::startmenu
