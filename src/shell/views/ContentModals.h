#pragma once

#include <QHash>
#include <QPointer>
#include <QSize>
#include <QUuid>
#include <QWidget>

#include <functional>

class QDialog;

namespace deze::platform {
class PanelWindows;
class Scheduler;
} // namespace deze::platform

namespace deze::shell {

// The open content modals: any view in a floating panel of its own, each known by a fresh id until
// it closes. Closing is idempotent: a second close, or the panel's own close button after a
// close, does nothing.
class ContentModals {
public:
    // With `panels`, every modal is marked as a panel of the program.
    explicit ContentModals(platform::Scheduler& scheduler, platform::PanelWindows* panels = nullptr)
        : scheduler_(scheduler), panels_(panels)
    { }
    ~ContentModals();
    ContentModals(const ContentModals&) = delete;
    ContentModals& operator=(const ContentModals&) = delete;

    // Shows `content` (taken over) in a new panel; placed like presentModalWindow, kept above the
    // Settings window while that is visible.
    QUuid present(const QString& title, QWidget* content, QSize size);
    void close(const QUuid& id);
    // A close action for the content to hold; it does nothing once the modal is gone.
    std::function<void()> closeAction(const QUuid& id);

    bool isOpen(const QUuid& id) const;
    QWidget* panel(const QUuid& id) const;
    void closeAll();

    // The Settings window while it exists, which its owner names: what opens while it is shown
    // goes above it.
    void setSettingsWindow(QWidget* window) { settingsWindow_ = window; }
    QWidget* settingsWindow() const { return settingsWindow_; }

private:
    struct Target {
        QPointer<QDialog> panel;
        bool closed = false;
    };
    platform::Scheduler& scheduler_;
    platform::PanelWindows* panels_ = nullptr;
    QHash<QUuid, Target> targets_;
    QPointer<QWidget> settingsWindow_;
};

// Sizes the window, places it on the screen of the active window (else the one under the pointer,
// else the primary screen), inside that screen's work area, shows it and makes it the active window.
void presentModalWindow(QWidget* window, QSize contentSize);

// When `settings` is visible and not `window` itself, keeps `window` above it (as its transient
// child when it has no parent yet) and answers it; nothing otherwise.
QWidget* attachAboveSettingsWindow(QWidget* window, QWidget* settings);

} // namespace deze::shell
