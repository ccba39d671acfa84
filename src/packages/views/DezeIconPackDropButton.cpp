/*
 * Turns clicks and file drops on an invisible button into import requests. The button takes input
 * only while `dropActive` is set and its window is visible. A second object, a child of the host
 * widget, filters the host's show and hide events and switches that flag, the acceptance of drops
 * and the `onImport` callback together. A click calls the callback with no file; a drop is checked
 * at each stage of the drag and reaches the callback from a later pass of the event loop.
 */
#include "packages/views/DezeIconPackDropButton.h"

#include "packages/PackageImportCommands.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

DezeIconPackDropButton::DezeIconPackDropButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(u"QPushButton { background: transparent; border: none; }"_s);
    setFixedSize(sizeHint());
    connect(this, &QPushButton::clicked, this, &DezeIconPackDropButton::importClicked);
}

bool DezeIconPackDropButton::takesInput() const
{
    const QWidget* top = window();
    return dropActive && top && top->isVisible();
}

void DezeIconPackDropButton::importClicked()
{
    if (takesInput() && onImport)
        onImport(std::nullopt);
}

// Only the first URL decides: a package followed by a text file gives the package, the same two in
// reverse order give nothing.
std::optional<QUrl> DezeIconPackDropButton::droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || !PackageImportCommands::isPackageOrPresetFile(urls.constFirst())
        || QFileInfo(urls.constFirst().toLocalFile()).isDir())
        return std::nullopt;
    return urls.constFirst();
}

void DezeIconPackDropButton::dragEnterEvent(QDragEnterEvent* event)
{
    if (takesInput() && droppedFile(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void DezeIconPackDropButton::dragMoveEvent(QDragMoveEvent* event)
{
    if (takesInput() && droppedFile(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void DezeIconPackDropButton::dropEvent(QDropEvent* event)
{
    const auto file = takesInput() ? droppedFile(event->mimeData()) : std::nullopt;
    if (!file) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // After the drag has ended: the alerts of the import must not run inside it.
    QTimer::singleShot(0, this, [self = QPointer<DezeIconPackDropButton>(this), url = *file] {
        // Checked again because the host may have been hidden, or the button destroyed, since the
        // drop.
        DezeIconPackDropButton* button = self.data();
        if (!button || !button->takesInput())
            return;
        // Called through a copy: if the import hides the host, `dismantle` clears `onImport` while
        // the function is still running.
        const auto import = button->onImport;
        if (import)
            import(url);
    });
}

void DezeIconPackImportButton::attach(PackageImportCommands& commands, QWidget& tile)
{
    auto* import = new DezeIconPackImportButton(commands, tile);
    import->button()->setGeometry(6, 6, 72, 72);
}

DezeIconPackImportButton::DezeIconPackImportButton(PackageImportCommands& commands, QWidget& host)
    : QObject(&host), commands_(commands), button_(new DezeIconPackDropButton(&host))
{
    button_->setToolTip(toolTip);
    button_->setAccessibleName(accessibilityLabel);
    // The filter sees only later changes. A host that is already visible sends no Show event for
    // this, so it is activated directly below.
    host.installEventFilter(this);
    if (host.isVisible())
        update();
}

bool DezeIconPackImportButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Show)
            update();
        else if (event->type() == QEvent::Hide)
            dismantle();
    }
    return QObject::eventFilter(watched, event);
}

void DezeIconPackImportButton::update()
{
    if (!button_->dropActive)
        button_->setAcceptDrops(true);
    button_->dropActive = true;
    // Captures the commands by reference, so they must outlive every call the button can make.
    button_->onImport = [&commands = commands_](
                            const std::optional<QUrl>& file) { commands.importDezePackageOrPreset(file); };
}

void DezeIconPackImportButton::dismantle()
{
    if (button_->dropActive)
        button_->setAcceptDrops(false);
    button_->dropActive = false;
    button_->onImport = nullptr;
}

} // namespace deze::packages
