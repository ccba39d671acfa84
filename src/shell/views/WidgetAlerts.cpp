#include "shell/views/WidgetAlerts.h"

#include "platform/Scheduler.h"
#include "shell/views/AlertDialog.h"
#include "shell/views/ContentModals.h"
#include "shell/views/PanelWindow.h"
#include "shell/views/WorkAreaFit.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace deze::shell {

namespace {
// Room for the window manager's title bar and borders, known only once the dialog is framed.
constexpr int frameAllowance = 32;
} // namespace

WidgetAlerts::WidgetAlerts(platform::Scheduler& scheduler, ContentModals& modals,
    TaskbarFrameProvider taskbar, platform::PanelWindows* panels)
    : scheduler_(scheduler), modals_(modals), taskbar_(std::move(taskbar)), panels_(panels)
{ }

AlertAnswer WidgetAlerts::presentTaskbarAlert(const Alert& alert, double positionFraction)
{
    AlertDialog dialog(alert);
    if (panels_) {
        makePanelWindow(dialog, platform::PanelKind::Dialog, *panels_);
        // A dialog of the window the user works in; with none, of the program as a whole.
        QWidget* owner = QApplication::activeWindow();
        QWindow* ownerWindow = owner && owner->isVisible() ? owner->windowHandle() : nullptr;
        if (QWindow* handle = dialog.windowHandle())
            panels_->setTransientOwner(*handle, ownerWindow);
    }
    const auto taskbar = taskbar_ && !alert.placedAsModalWindow ? taskbar_() : std::nullopt;
    // A modal window goes on the screen of the window the user works in; an alert on the
    // taskbar's. Else the pointer's: its work area holds the whole alert.
    const QWidget* keyWindow = QApplication::activeWindow();
    const QPoint anchor = alert.placedAsModalWindow && keyWindow && keyWindow->isVisible()
        ? keyWindow->frameGeometry().center()
        : taskbar ? taskbar->frame.center() : QCursor::pos();
    QRect area = workAreaAt(anchor);
    if (area.isEmpty())
        area = QRect(0, 0, 1280, 800);
    dialog.fitInto(area.size() - QSize(0, frameAllowance));
    // Of a fixed size, as its layout made it: a window manager offers no maximize button for it.
    dialog.setFixedSize(dialog.size());
    if (alert.placedAsModalWindow)
        dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    else
        dialog.move(taskbarAlertOrigin(dialog.size(), taskbar, area, positionFraction));
    keepInsideWorkArea(dialog, [area] { return area; });
    keepOnTop(&dialog);
    // A loop of its own rather than exec(): an accessory button may take the dialog off the
    // screen for a while (exec() would end as it hides), and only a finished dialog ends it.
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    if (alert.shown && dialog.isVisible())
        alert.shown(dialog.controls());
    if (dialog.isVisible())
        loop.exec(QEventLoop::DialogExec);
    return dialog.answer();
}

int WidgetAlerts::presentTaskbarDialog(QDialog& dialog, const QString& identifier, double positionFraction)
{
    Q_UNUSED(identifier);
    if (panels_)
        makePanelWindow(dialog, platform::PanelKind::Dialog, *panels_);
    const auto taskbar = taskbar_ ? taskbar_() : std::nullopt;
    QRect area = workAreaAt(taskbar ? taskbar->frame.center() : QCursor::pos());
    if (area.isEmpty())
        area = QRect(0, 0, 1280, 800);
    dialog.adjustSize();
    dialog.move(taskbarAlertOrigin(dialog.size(), taskbar, area, positionFraction));
    keepInsideWorkArea(dialog, [area] { return area; });
    dialog.setWindowModality(Qt::ApplicationModal);
    keepOnTop(&dialog);
    // Shown again by a loop of the caller's, so a finished run ends here and the dialog stays.
    QEventLoop loop;
    const auto finished = QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    if (dialog.isVisible())
        loop.exec(QEventLoop::DialogExec);
    QObject::disconnect(finished);
    return dialog.result();
}

void WidgetAlerts::showBanner(const QString& message, const QString& symbolName, double displaySeconds)
{
    auto* banner = new QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    banner->setAttribute(Qt::WA_ShowWithoutActivating);
    banner->setAttribute(Qt::WA_DeleteOnClose);
    banner->setObjectName(QStringLiteral("banner"));
    if (panels_)
        makePanelWindow(*banner, platform::PanelKind::Notification, *panels_);
    // The glyph table comes with the appearance assets; the name travels with the banner.
    banner->setProperty("symbolName", symbolName);
    auto* layout = new QHBoxLayout(banner);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->addWidget(new QLabel(message, banner));
    banner->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        banner->move(area.center().x() - banner->width() / 2, area.top() + 48);
    }
    banner->show();
    QPointer<QWidget> guard = banner;
    scheduler_.singleShot(platform::seconds(std::max(0.0, displaySeconds)), [guard] {
        if (guard)
            guard->close();
    });
}

void WidgetAlerts::presentNoticeModal(const QString& title, const QString& message, int width, int height)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 20, 20, 20);
    auto* label = new QLabel(message, content);
    label->setObjectName(QStringLiteral("noticeMessage"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(label, 1);
    // A way out besides the title bar's close button; Return takes it.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), content);
    ok->setObjectName(QStringLiteral("noticeOK"));
    ok->setDefault(true);
    row->addWidget(ok);
    layout->addLayout(row);
    const QUuid id = modals_.present(title, content, QSize(width, height));
    QObject::connect(ok, &QPushButton::clicked, content, [this, id] { modals_.close(id); });
    ok->setFocus();
}

} // namespace deze::shell
