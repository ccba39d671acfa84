/*
 * Connects the package editor to the rest of the program by turning one bundle of inputs into the
 * services its controller needs. programPackageEditor() wraps the inputs in a factory, and the
 * factory makes documents and views from them on request. Documents reach importing, image
 * cropping, background images and the program's own icon through a small adapter, so they depend
 * on an interface and not on those classes.
 */
#include "packages/editor/views/ProgramPackageEditor.h"

#include "appearance/OwnApplicationIcon.h"
#include "appearance/views/StartMenuImageCropWindow.h"
#include "appearance/views/TaskbarBackgroundImageManager.h"
#include "packages/PackageImportCommands.h"
#include "packages/editor/DezePackageDocument.h"
#include "packages/editor/views/DezePackageEditorView.h"
#include "platform/Platform.h"

namespace deze::packages {

namespace {
// Forwards each request to the matching program object and hands the result back unchanged. It
// holds no state beyond the three references, so the objects behind them must outlive it.
class ProgramDocumentPeers final : public PackageDocumentPeers {
public:
    explicit ProgramDocumentPeers(const ProgramPackageEditorInputs& in)
        : imports_(in.imports), backgroundImages_(in.backgroundImages), ownIcon_(in.ownIcon)
    { }

    void importPackage(const QString& package) override
    {
        // The package arrives as a local path but the importer takes a URL; fromLocalFile does the
        // conversion, including characters such as # that a plain URL string would read as syntax.
        imports_.importDezePackageOrPreset(QUrl::fromLocalFile(package));
    }
    std::optional<QImage> cropImage(const QImage& image) override
    {
        return appearance::StartMenuImageCropWindow::crop(image);
    }
    std::optional<QImage> chooseBackgroundImage(const QString& path, bool forStartMenu) override
    {
        return backgroundImages_.chooseBackgroundImage(path, forStartMenu);
    }
    QImage ownApplicationIcon() override { return ownIcon_.ownApplicationIcon(); }

private:
    PackageImportCommands& imports_;
    appearance::TaskbarBackgroundImageManager& backgroundImages_;
    appearance::OwnApplicationIcon& ownIcon_;
};

// The program's documents and views, made from what the program hands the editor.
class ProgramEditorFactory final : public DezePackageEditorController::Factory {
public:
    // The inputs struct is copied, so the caller's own struct may go away afterwards. The objects
    // it refers to are not copied and must live as long as the factory and what it makes.
    explicit ProgramEditorFactory(const ProgramPackageEditorInputs& inputs)
        : in_(inputs), peers_(std::make_shared<ProgramDocumentPeers>(inputs))
    { }

    // Each call makes a fresh document owned by the caller, while peers_ is the same adapter for
    // every document from this factory. Designated initializers must follow the declaration order
    // of Services, so a new field has to be added at its matching place.
    std::unique_ptr<DezePackageDocument> makeDocument(AppModel& model) override
    {
        return std::make_unique<DezePackageDocument>(DezePackageDocument::Services { .model = model,
            .paths = in_.platform.paths,
            .workspace = in_.platform.workspace,
            .iconFiles = in_.platform.iconFiles,
            .alerts = in_.alerts,
            .fileDialogs = in_.fileDialogs,
            .requests = in_.requests,
            .customIcons = in_.customIcons,
            .presetSettings = in_.presetSettings,
            .applications = in_.applications,
            .peers = peers_,
            .ownBundleIdentifier = in_.ownBundleIdentifier,
            .version = in_.version,
            .storeSearchAddress = in_.storeSearchAddress });
    }
    // The view takes over the caller's share of the document, which may have other holders. It is
    // returned as a raw pointer in the Qt manner: a non-null parent deletes it, and without one
    // the caller has to.
    QWidget* makeView(
        AppModel& model, std::shared_ptr<DezePackageDocument> document, QWidget* parent) override
    {
        return new DezePackageEditorView({ .alerts = in_.alerts,
                                             .requests = in_.requests,
                                             .scheduler = in_.platform.scheduler,
                                             .workspace = in_.platform.workspace,
                                             .paths = in_.platform.paths,
                                             .draggedFiles = in_.platform.draggedFiles,
                                             .colorPicker = in_.colorPicker,
                                             .iconPicker = in_.iconPicker,
                                             .themeImages = in_.themeImages,
                                             .applications = in_.applications },
            model, std::move(document), parent);
    }

private:
    ProgramPackageEditorInputs in_;
    std::shared_ptr<ProgramDocumentPeers> peers_;
};
} // namespace

// The controller receives the factory as its sole owner, along with the scheduler from the same
// platform inputs that the views get. No document or view is made here; that waits until the
// factory is asked.
DezePackageEditorController::Services programPackageEditor(const ProgramPackageEditorInputs& inputs)
{
    return { .factory = std::make_unique<ProgramEditorFactory>(inputs),
        .scheduler = inputs.platform.scheduler };
}

} // namespace deze::packages
