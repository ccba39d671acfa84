/*
 * Turns the saved packages and the built-in groups into a flat list of titled codes, builds a menu
 * from that list, and acts on the code of the picked item. The code is the one thing that travels
 * from the list through the menu to the handler, so its two-character prefix must stay the same
 * where it is written and where it is read. The menu's actions and the delayed call both hold a
 * bare pointer to the PresetQuickPick, which therefore has to outlive the menu and a pick still
 * waiting to run.
 */
#include "settings/presets/views/PresetQuickPick.h"

#include "packages/PackageImportCommands.h"
#include "packages/PresetPackages.h"
#include "settings/presets/ApplicationPresetApplier.h"
#include "settings/presets/PresetCatalogue.h"
#include "settings/presets/PresetPackageOperations.h"
#include "settings/presets/views/ApplicationPresetsChooser.h"

#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QUrl>

namespace deze::settings {

using namespace Qt::Literals::StringLiterals;

// An entry made from `{}` has an empty title and so becomes a separator. With one saved package
// "A" the list starts with the header, a separator and "A" with the code "u:A"; the built-in
// groups follow, a separator before each, then a last separator and "Preset Manager".
std::vector<PresetQuickPickEntry> presetQuickPickEntries(const QStringList& savedPackages)
{
    // The header is disabled and has no code, so it can't be picked.
    std::vector<PresetQuickPickEntry> entries { { u"Choose a Preset"_s, QString(), false } };
    // Without saved packages their separator is left out too; otherwise two separators would
    // follow the header in a row.
    if (!savedPackages.isEmpty()) {
        entries.push_back({});
        for (const QString& name : savedPackages)
            entries.push_back({ name, u"u:"_s + name });
    }
    for (const QStringList& group : builtInPresetGroups()) {
        entries.push_back({});
        for (const QString& name : group)
            entries.push_back({ name, u"b:"_s + name });
    }
    entries.push_back({});
    entries.push_back({ u"Preset Manager"_s, u"m:"_s });
    return entries;
}

// The saved packages are read anew on each call, so a menu shows those that exist when it is
// built. The menu has no parent: the returned pointer is its sole owner, and destroying it also
// removes its actions and their connections.
std::unique_ptr<QMenu> PresetQuickPick::presetQuickPickMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(u"preset-quick-pick"_s);
    for (const auto& entry : presetQuickPickEntries(services_.packages.savedPresetPackages())) {
        if (entry.title.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.title);
        action->setData(entry.code);
        action->setEnabled(entry.enabled);
        if (entry.code.isEmpty())
            continue;
        // The code is captured by value because the list of entries is gone when the loop ends,
        // long before a pick. It is copied again into the timer's closure, since the menu and this
        // connection may be destroyed before that closure runs.
        QObject::connect(action, &QAction::triggered, menu.get(), [this, code = entry.code] {
            QTimer::singleShot(0, [this, code] { handlePresetQuickPick(code); });
        });
    }
    return menu;
}

void PresetQuickPick::showPresetQuickPickMenu()
{
    showPresetQuickPickMenu(QCursor::pos());
}

void PresetQuickPick::showPresetQuickPickMenu(const QPoint& screenPosition)
{
    // exec() runs its own event loop and returns once the menu closes, so the menu can live in
    // this scope. The pick waits in its timer, which doesn't depend on the menu, and runs after
    // this has returned.
    const auto menu = presetQuickPickMenu();
    menu->exec(screenPosition);
}

void PresetQuickPick::handlePresetQuickPick(const QString& code)
{
    // Both prefixes are two characters long: "b:Dark" gives "Dark", and a colon inside the name
    // itself is kept. For "m:" the name is empty and isn't used.
    const QString name = code.mid(2);
    if (code.startsWith(u"u:"_s)) {
        services_.importCommands.importDezePackageOrPreset(
            QUrl::fromLocalFile(services_.operations.savedPackagePath(name)));
    } else if (code.startsWith(u"b:"_s)) {
        services_.applier.applyChosenApplicationPreset(name);
    } else {
        services_.chooser.showApplicationPresetsChooser(false);
    }
}

} // namespace deze::settings
