#pragma once

#include "platform/Scheduler.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;
class QWindow;

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class ContentModals;
}

namespace deze::settings {
class SettingsContent;
}

namespace deze::panels {

// Owns the "Deze Settings" window: built on demand, brought front on request, kept with its
// sheets and child windows above it, resized for the page's developer options, and torn down on
// the turn after it closes (unless reopened in that turn) so that its large view tree does not
// stay in memory. One for the program's lifetime, reachable through `current`. Main thread.
class SettingsPanelController final : public QObject {
    Q_OBJECT
public:
    struct Services {
        // The window's content; none, and the window holds an empty content area.
        settings::SettingsContent* content = nullptr;
        // Hands free memory back to the system; runs off the main thread. Unset, the C
        // allocator's trim.
        std::function<void()> releaseMemory;
        // Where the taskbar's panels lie when shown, in window coordinates: the window keeps
        // clear of them also while an auto-hiding bar reserves no edge.
        std::function<QList<QRect>()> taskbarFrames;
    };

    // `modals` hears of the window while it exists, so that what opens from it goes above it.
    SettingsPanelController(
        AppModel& model, platform::Platform& platform, shell::ContentModals& modals, Services services);
    ~SettingsPanelController() override;

    static SettingsPanelController* current();

    void openSettingsPanel();
    void hideSettingsPanel();
    void reopenSettingsPanel();
    // On the Settings tab.
    void openSettingsTab();
    // On the Settings tab with one setting highlighted (a search key such as "search.autoHide"): a
    // shown window closes first and opens again on the next turn, so the highlight starts anew.
    void openSettingsAt(const QString& key);
    // The taskbar's settings tab was clicked; answers whether the settings stay shown.
    bool toggleSettingsPanelFromTaskbar();
    void setDeveloperOptionsExpanded(bool expanded);
    void showApplicationColorsPage();

    // What the window system reports: the key window changed; a window became key.
    void updateSettingsFocus(QWindow* keyWindow);
    void raiseSettingsChildWindow(QWindow& window);

    QWidget* panel() const { return panel_.get(); }
    QWidget* content() const { return content_; }
    QSize lastContentSize() const { return lastContentSize_; }
    int expandedContentHeight() const { return expandedContentHeight_; }
    bool developerOptionsAreExpanded() const { return developerOptionsAreExpanded_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& makeSettingsPanel();
    void installSettingsContent();
    void settingsWindowWillClose();
    void closeChildWindowsAndModal();
    void scheduleSettingsTeardown();
    void teardownSettingsPanel(QWidget* window);
    void bringFront();
    bool belongsToPanel(const QWindow& window) const;
    void closePackageEditor();
    // The main screen's work area clear of the taskbar, which the window keeps inside; empty
    // without screens.
    QRect workArea() const;
    // The window fits the work area again a moment after it may have changed (the bar moved,
    // began or stopped hiding, a screen changed), once the bar has been laid out anew.
    void scheduleWorkAreaFit();

    AppModel& model_;
    platform::Platform& platform_;
    shell::ContentModals& modals_;
    Services services_;
    std::unique_ptr<QWidget> panel_;
    // A child of the panel.
    QWidget* content_ = nullptr;
    QSize lastContentSize_;
    int expandedContentHeight_;
    bool developerOptionsAreExpanded_ = false;
    platform::ScopedTimer workAreaFit_;
};

} // namespace deze::panels
