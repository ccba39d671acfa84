#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace deze {
class AppModel;
}
namespace deze::platform {
class Scheduler;
}

namespace deze::packages {

class DezePackageDocument;

// Owns the package editor's one document from the first showing of the packager tab until the
// Settings window closes or the program ends, and hands the tab its view. Made once by the
// composition. Main thread.
class DezePackageEditorController final : public QObject {
    Q_OBJECT
public:
    // What makes the editor's document and view.
    class Factory {
    public:
        virtual ~Factory() = default;
        // A new document (its initial values) on the model.
        virtual std::unique_ptr<DezePackageDocument> makeDocument(AppModel& model) = 0;
        // The editor view over the model and the document; the document outlives the view.
        virtual QWidget* makeView(
            AppModel& model, std::shared_ptr<DezePackageDocument> document, QWidget* parent)
            = 0;
    };
    struct Services {
        std::unique_ptr<Factory> factory;
        platform::Scheduler& scheduler;
    };

    explicit DezePackageEditorController(Services services, QObject* parent = nullptr);
    ~DezePackageEditorController() override;

    // The packager tab's content: an empty widget while the Settings window is hidden and no
    // document is open; else the editor view, making the document first when there is none.
    QWidget* editorView(AppModel& model, QWidget* parent);
    // The packager tab's page as the Settings window holds it: it takes the editor view as soon
    // as the window is shown, and lets it go when the editor closes.
    QWidget* makeTab(AppModel& model, QWidget* parent);
    // Ends the editor's use: the preview colour cleared, the document disposed and let go.
    void closeEditor();
    // The program is about to end: the document (and its temporary folder) goes.
    void applicationWillTerminate();

    DezePackageDocument* document() const { return document_.get(); }
    bool observesTermination() const { return static_cast<bool>(termination_); }

signals:
    // After `closeEditor` let the document go.
    void editorClosed();

private:
    Services services_;
    std::shared_ptr<DezePackageDocument> document_;
    // The model the document belongs to; gone with it.
    QPointer<AppModel> owningModel_;
    QMetaObject::Connection termination_;
};

} // namespace deze::packages
