/*
 * Shows any widget in a floating panel and tracks it by id, without waiting for an answer.
 * present() wraps the content in a scroll area, records the panel in `targets_`, ties it to the
 * Settings window and shows it. A close by id and the panel's own finish both end in close(),
 * which hides the panel at once and leaves removal and deletion to a later scheduler turn; until
 * then isOpen() says false while panel() still answers the hidden widget.
 */
#include "shell/views/ContentModals.h"

#include "platform/Scheduler.h"
#include "shell/views/AlertDialog.h"
#include "shell/views/PanelWindow.h"
#include "shell/views/WorkAreaFit.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

namespace deze::shell {

void presentModalWindow(QWidget* window, QSize contentSize)
{
    if (!window)
        return;
    if (contentSize.isValid())
        window->resize(contentSize);
    QScreen* screen = nullptr;
    if (const QWidget* active = QApplication::activeWindow(); active && active != window)
        screen = active->screen();
    if (!screen)
        screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Needs the resize above to have happened: a 600 by 400 window in a 1920 by 1040 area at
        // the origin goes to (659, 319), the area's centre being (959, 519).
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
        fitIntoWorkArea(*window, area);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

QWidget* attachAboveSettingsWindow(QWidget* window, QWidget* settings)
{
    if (!window || !settings || settings == window || !settings->isVisible())
        return nullptr;
    // Done before showing, since a change of window flags hides a visible widget.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Creates the native window; without it windowHandle() could still be null.
    window->winId();
    if (QWindow* handle = window->windowHandle(); handle && !handle->transientParent())
        handle->setTransientParent(settings->windowHandle());
    return settings;
}

ContentModals::~ContentModals()
{
    for (auto& target : targets_) {
        if (target.panel)
            delete target.panel.data();
    }
}

QUuid ContentModals::present(const QString& title, QWidget* content, QSize size)
{
    const QUuid id = QUuid::createUuid();
    auto* panel = new QDialog(
        nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    panel->setWindowTitle(title);
    if (panels_)
        makePanelWindow(*panel, platform::PanelKind::Utility, *panels_);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // Never larger than the work area of its screen: the content scrolls where it needs more.
    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("contentModalScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    layout->addWidget(scroll);
    keepInsideWorkArea(*panel, [panel] { return workAreaAt(panel->frameGeometry().center()); });
    // Recorded before the panel is shown, so a close that arrives while it opens finds its entry.
    targets_.insert(id, Target { panel, false });
    // Closing the panel itself ends the modal too.
    QObject::connect(panel, &QDialog::finished, panel, [this, id] { close(id); });
    attachAboveSettingsWindow(panel, settingsWindow_);
    presentModalWindow(panel, size);
    return id;
}

void ContentModals::close(const QUuid& id)
{
    auto it = targets_.find(id);
    if (it == targets_.end() || it->closed)
        return;
    // Set first, so a close() that comes in again during the hiding returns early.
    it->closed = true;
    QPointer<QDialog> panel = it->panel;
    if (panel) {
        if (QWindow* handle = panel->windowHandle())
            handle->setTransientParent(nullptr);
        panel->hide();
    }
    // Finish on a later turn: the close may come from inside the panel's own content.
    scheduler_.post([this, id, panel] {
        targets_.remove(id);
        if (panel)
            panel->deleteLater();
    });
}

std::function<void()> ContentModals::closeAction(const QUuid& id)
{
    // The action refers to this object, which must outlive it; an unknown or closed id is ignored.
    return [this, id] { close(id); };
}

bool ContentModals::isOpen(const QUuid& id) const
{
    auto it = targets_.constFind(id);
    return it != targets_.cend() && !it->closed;
}

QWidget* ContentModals::panel(const QUuid& id) const
{
    auto it = targets_.constFind(id);
    return it == targets_.cend() ? nullptr : it->panel.data();
}

void ContentModals::closeAll()
{
    const auto ids = targets_.keys();
    for (const auto& id : ids)
        close(id);
}

} // namespace deze::shell
