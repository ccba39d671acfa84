#pragma once

#include "packages/editor/views/DezePackageEditorController.h"

#include <QString>
#include <QUrl>

namespace deze::appearance {
class CustomIcons;
class DezeNotificationBadgeIconPicker;
class OwnApplicationIcon;
class TabSystemColorPicker;
class TaskbarBackgroundImageManager;
} // namespace deze::appearance
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
class FileDialogs;
class Requests;
} // namespace deze::shell

namespace deze::packages {

class CurrentThemeImages;
class InstalledApplicationIndex;
class PackageImportCommands;
class PresetSettings;

// What the program's package editor works through: its document's and its view's services.
struct ProgramPackageEditorInputs {
    platform::Platform& platform;
    shell::Alerts& alerts;
    shell::FileDialogs& fileDialogs;
    shell::Requests& requests;
    appearance::CustomIcons& customIcons;
    PresetSettings& presetSettings;
    // The program's package import, which the editor's "Import" runs.
    PackageImportCommands& imports;
    appearance::TaskbarBackgroundImageManager& backgroundImages;
    appearance::OwnApplicationIcon& ownIcon;
    appearance::TabSystemColorPicker& colorPicker;
    appearance::DezeNotificationBadgeIconPicker& iconPicker;
    CurrentThemeImages& themeImages;
    // The installed applications the chooser and the starter template add.
    InstalledApplicationIndex& applications;
    QString ownBundleIdentifier;
    QString version;
    QUrl storeSearchAddress;
};

// The controller's services for the program's editor: documents and views made from `inputs`,
// whose services outlive the controller.
DezePackageEditorController::Services programPackageEditor(const ProgramPackageEditorInputs& inputs);

} // namespace deze::packages
