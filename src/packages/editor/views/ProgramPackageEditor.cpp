#include "packages/editor/views/ProgramPackageEditor.h"

#include "appearance/OwnApplicationIcon.h"
#include "appearance/views/StartMenuImageCropWindow.h"
#include "appearance/views/TaskbarBackgroundImageManager.h"
#include "packages/PackageImportCommands.h"
#include "packages/editor/DezePackageDocument.h"
#include "packages/editor/views/DezePackageEditorView.h"
#include "platform/Platform.h"

namespace deze::packages {

DezePackageEditorController::Services programPackageEditor(const ProgramPackageEditorInputs& inputs)
{
    return { .makeDocument =
                 [in = inputs](AppModel& model) {
                     return std::make_unique<DezePackageDocument>(DezePackageDocument::Services { .model = model,
                         .paths = in.platform.paths,
                         .workspace = in.platform.workspace,
                         .iconFiles = in.platform.iconFiles,
                         .alerts = in.alerts,
                         .fileDialogs = in.fileDialogs,
                         .requests = in.requests,
                         .customIcons = in.customIcons,
                         .presetSettings = in.presetSettings,
                         .importPackage =
                             [&imports = in.imports](const QString& package) {
                                 imports.importDezePackageOrPreset(QUrl::fromLocalFile(package));
                             },
                         .cropImage = [](const QImage& image) -> std::optional<QImage> {
                             return appearance::StartMenuImageCropWindow(image).runModal();
                         },
                         .chooseBackgroundImage =
                             [&images = in.backgroundImages](const QString& path, bool forStartMenu) {
                                 return images.chooseBackgroundImage(path, forStartMenu);
                             },
                         .ownApplicationIcon = [&icon = in.ownIcon] { return icon.ownApplicationIcon(); },
                         .ownBundleIdentifier = in.ownBundleIdentifier,
                         .version = in.version,
                         .storeSearchAddress = in.storeSearchAddress });
                 },
        .makeView =
            [in = inputs](AppModel& model, std::shared_ptr<DezePackageDocument> document, QWidget* parent) -> QWidget* {
            return new DezePackageEditorView({ .alerts = in.alerts,
                                                 .requests = in.requests,
                                                 .scheduler = in.platform.scheduler,
                                                 .workspace = in.platform.workspace,
                                                 .paths = in.platform.paths,
                                                 .draggedFiles = in.platform.draggedFiles,
                                                 .colorPicker = in.colorPicker,
                                                 .iconPicker = in.iconPicker,
                                                 .themeImages = in.themeImages,
                                                 .header = in.header },
                model, std::move(document), parent);
        },
        .scheduler = inputs.platform.scheduler };
}

} // namespace deze::packages
