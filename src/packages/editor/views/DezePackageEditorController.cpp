/*
 * Keeps one document for the packager tab and ties its life to the editor's use. The tab page asks
 * `editorView` for a view, which makes the document when there is none; `closeEditor` disposes it
 * and emits `editorClosed`, on which the page drops its view and may ask for a new one at once.
 * Quitting disposes the document without that signal.
 */
#include "packages/editor/views/DezePackageEditorController.h"

#include "model/AppModel.h"
#include "packages/editor/DezePackageDocument.h"
#include "platform/Scheduler.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace deze::packages {

namespace {

// The packager tab's page: asks the controller for the editor view whenever the Settings window
// is shown without one, and lets the view go when the editor closes.
class PackageEditorTab final : public QWidget {
public:
    PackageEditorTab(DezePackageEditorController& controller, AppModel& model, QWidget* parent)
        : QWidget(parent), controller_(controller), model_(model)
    {
        setObjectName(u"packageEditorTab"_s);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        fill();
        model_.onChange(state::settingsWindowVisible, this, [this] { fill(); });
        connect(&controller_, &DezePackageEditorController::editorClosed, this, [this] {
            // Later: the close may come from a button of the view itself.
            if (view_) {
                view_->hide();
                view_->deleteLater();
            }
            // `deleteLater` leaves the old view alive for now, so without this `fill` would find
            // it and return.
            view_ = nullptr;
            // Hidden and shown again in the same turn: a fresh document at once.
            fill();
        });
    }

private:
    void fill()
    {
        // Hiding the window keeps the view; showing it again finds that view and makes no second
        // one.
        if (view_ || !model_.settingsWindowVisible())
            return;
        view_ = controller_.editorView(model_, this);
        layout()->addWidget(view_);
    }

    DezePackageEditorController& controller_;
    AppModel& model_;
    QPointer<QWidget> view_;
};

} // namespace

DezePackageEditorController::DezePackageEditorController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services))
{ }

DezePackageEditorController::~DezePackageEditorController()
{
    disconnect(termination_);
}

QWidget* DezePackageEditorController::editorView(AppModel& model, QWidget* parent)
{
    if (!document_ && !model.settingsWindowVisible()) {
        auto* empty = new QWidget(parent);
        empty->setObjectName(u"packageEditorEmpty"_s);
        return empty;
    }
    if (!document_) {
        document_ = std::shared_ptr<DezePackageDocument>(services_.factory->makeDocument(model));
        owningModel_ = &model;
        if (QCoreApplication* app = QCoreApplication::instance())
            termination_ = connect(app, &QCoreApplication::aboutToQuit, this,
                &DezePackageEditorController::applicationWillTerminate);
        // Not while a view is being built.
        QPointer<AppModel> weak(&model);
        QPointer<DezePackageEditorController> self(this);
        // Model and controller may both be gone when this runs. The document is tested too, so
        // that an editor closed in the meantime is not marked visible again.
        services_.scheduler.post([weak, self] {
            AppModel* m = weak.data();
            DezePackageEditorController* controller = self.data();
            if (m != nullptr && controller != nullptr && controller->document_ != nullptr)
                m->set(state::packageEditorWindowVisible, true);
        });
    }
    // Each call makes another view over the same document and gives it a share in the ownership.
    return services_.factory->makeView(model, document_, parent);
}

QWidget* DezePackageEditorController::makeTab(AppModel& model, QWidget* parent)
{
    return new PackageEditorTab(*this, model, parent);
}

// A second call finds no document and emits nothing. The document is let go before the signal,
// because the page may call `editorView` from its handler and must get a new one.
void DezePackageEditorController::closeEditor()
{
    if (!document_)
        return;
    disconnect(termination_);
    termination_ = {};
    if (AppModel* model = owningModel_.data()) {
        model->set(state::packageEditorWindowVisible, false);
        model->set(state::packageEditorPreviewColorName, std::nullopt);
    }
    // Disposed explicitly, since a view waiting for deletion may hold a share that outlasts the
    // `reset`.
    document_->dispose();
    document_.reset();
    owningModel_.clear();
    emit editorClosed();
}

void DezePackageEditorController::applicationWillTerminate()
{
    // `document_` stays set, so a later `closeEditor` still runs in full and calls `dispose`
    // again.
    if (document_)
        document_->dispose();
}

} // namespace deze::packages
