#include "launchers/views/CustomLauncherWindow.h"

#include "launchers/QuicklyLaunchPaths.h"
#include "shell/views/ContentModals.h"

#include <QVBoxLayout>

namespace deze::launchers {

CustomLauncherWindow::~CustomLauncherWindow()
{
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
        delete open;
    }
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("customLauncherWindow"));
    window->setWindowTitle(QuicklyLaunchPaths::customLauncherWindowTitle);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CustomNewWindowLauncherView(services_, [window] { window->close(); }, window));
    window_ = window;
    shell::presentModalWindow(window, contentSize);
}

} // namespace deze::launchers
