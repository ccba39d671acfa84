#pragma once

#include "packages/editor/EditorViewState.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QDialog;
class QLabel;
class QStackedWidget;
class QToolButton;

namespace deze {
class AppModel;
}
namespace deze::appearance {
class DezeNotificationBadgeIconPicker;
class TabSystemColorPicker;
} // namespace deze::appearance
namespace deze::platform {
class DraggedFiles;
class Paths;
class Scheduler;
class Workspace;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell

namespace deze::packages {

class AppsIconsList;
class CurrentThemeImages;
class DezePackageDocument;
class EditorDropTarget;
class InstalledApplicationIndex;
class ManifestJsonTab;

// The whole package editor of the ".QPAK Packager" tab: the header with the tab menu, the
// sidebar, the Apps & Icons column with the details pane or the Manifest JSON tab, and the status
// bar with Close. It keeps its own view state; every edit goes to the document. The three sheets
// are window-modal dialogs over the Settings window, each shown while its flag of the state holds.
class DezePackageEditorView final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        shell::Alerts& alerts;
        shell::Requests& requests;
        platform::Scheduler& scheduler;
        platform::Workspace& workspace;
        const platform::Paths& paths;
        platform::DraggedFiles& draggedFiles;
        appearance::TabSystemColorPicker& colorPicker;
        appearance::DezeNotificationBadgeIconPicker& iconPicker;
        CurrentThemeImages& themeImages;
        InstalledApplicationIndex& applications;
        // The Settings window's tab header over a title row and a band row.
        std::function<QWidget*(QWidget* title, QWidget* band, QWidget* parent)> header;
    };

    static constexpr int minimumWidth = 980;
    static constexpr int minimumHeight = 620;

    DezePackageEditorView(Services services, AppModel& model, std::shared_ptr<DezePackageDocument> document,
        QWidget* parent = nullptr);
    ~DezePackageEditorView() override;

    EditorViewState& state() { return state_; }
    DezePackageDocument& document() { return *document_; }
    QToolButton* tabMenuButton() const { return tabMenu_; }
    AppsIconsList* appsIconsList() const { return list_; }
    ManifestJsonTab* jsonTab() const { return jsonTab_; }
    QLabel* statusLabel() const { return status_; }
    // The dialog of a shown sheet, none while its flag is off.
    QDialog* appChooserSheet() const { return appChooserSheet_; }
    QDialog* storeSearchSheet() const { return storeSheet_; }
    QDialog* websiteSearchSheet() const { return websiteSheet_; }

    // The tab menu's items.
    void showAppsAndIcons();
    void showManifestJson();
    // Close: asks to discard the changes, then hides the Settings window.
    void closeEditor();
    void syncPreviewColor();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildMainRow();
    QWidget* buildStatusBar();
    void refreshTabMenu();
    void selectionChanged();
    // Shows or takes away a sheet's dialog as its flag says.
    void presentSheet(QPointer<QDialog>& sheet, bool shown, const std::function<QWidget*()>& content,
        const std::function<void()>& closed, QSize fixedSize);

    Services services_;
    AppModel& model_;
    std::shared_ptr<DezePackageDocument> document_;
    EditorViewState state_;
    QToolButton* tabMenu_ = nullptr;
    QStackedWidget* tabs_ = nullptr;
    AppsIconsList* list_ = nullptr;
    ManifestJsonTab* jsonTab_ = nullptr;
    QLabel* status_ = nullptr;
    EditorDropTarget* dropTarget_ = nullptr;
    QPointer<QDialog> appChooserSheet_;
    QPointer<QDialog> storeSheet_;
    QPointer<QDialog> websiteSheet_;
};

} // namespace deze::packages
