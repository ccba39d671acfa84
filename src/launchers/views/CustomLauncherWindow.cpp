/*
 * Opens the custom launcher editor in a window of its own and keeps track of it through a guarded
 * pointer, which turns null once the window is deleted. The editor closes its host through a
 * callback, and closing deletes both.
 */
#include "launchers/views/CustomLauncherWindow.h"

#include "launchers/QuicklyLaunchPaths.h"
#include "shell/views/ContentModals.h"

#include <QVBoxLayout>

namespace deze::launchers {

CustomLauncherWindow::~CustomLauncherWindow()
{
    // The window has no parent to delete it. After it was closed and deleted the pointer is null,
    // and deleting null does nothing.
    delete window_;
}

void CustomLauncherWindow::openCustomLauncherWindow()
{
    if (QWidget* open = window_.data()) {
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return;
        }
        // A hidden window is not reused, so its old entries cannot reappear.
        delete open;
    }
    // A dialog, so that the window manager may keep it above the Settings window it belongs to.
    auto* window = new QWidget(nullptr, Qt::Dialog);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("customLauncherWindow"));
    window->setWindowTitle(QuicklyLaunchPaths::customLauncherWindowTitle);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CustomNewWindowLauncherView(services_, [window] { window->close(); }, window));
    window_ = window;
    shell::attachAboveSettingsWindow(window, modals_.settingsWindow());
    shell::presentModalWindow(window, contentSize);
}

} // namespace deze::launchers
