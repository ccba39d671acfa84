#pragma once

// The "Choose a Preset" pop-up menu: the saved packages, every built-in preset by group, and the
// "Preset Manager". A pick runs on the next turn, once the menu has closed. Main thread.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QMenu;
class QPoint;

namespace deze::packages {
class PackageImportCommands;
class PresetPackages;
} // namespace deze::packages

namespace deze::settings {

class ApplicationPresetApplier;
class ApplicationPresetsChooser;
class PresetPackageOperations;

struct PresetQuickPickEntry {
    QString title; // empty: a separator
    QString code; // "u:" + a package, "b:" + a built-in preset, "m:"; empty for the header
    bool enabled = true;
};

// The menu's entries, in order.
std::vector<PresetQuickPickEntry> presetQuickPickEntries(const QStringList& savedPackages);

class PresetQuickPick {
public:
    struct Services {
        const packages::PresetPackages& packages;
        packages::PackageImportCommands& importCommands;
        PresetPackageOperations& operations;
        ApplicationPresetApplier& applier;
        ApplicationPresetsChooser& chooser;
    };

    explicit PresetQuickPick(Services services) : services_(services) { }

    // The menu, its picks wired; the caller pops it up (at the pointer, none under it).
    std::unique_ptr<QMenu> presetQuickPickMenu();
    void showPresetQuickPickMenu();
    void showPresetQuickPickMenu(const QPoint& screenPosition);
    // "u:" imports the saved package, "b:" applies the built-in preset, anything else opens the
    // chooser with its preset list opening by itself.
    void handlePresetQuickPick(const QString& code);

private:
    Services services_;
};

} // namespace deze::settings
