#pragma once

#include "platform/Clock.h"
#include "platform/HotKeys.h"
#include "platform/Scheduler.h"
#include "switcher/PivoSafetyWatchdog.h"
#include "switcher/PivoSwitcherState.h"
#include "switcher/SwitcherCaptures.h"
#include "switcher/SwitcherNavigation.h"
#include "switcher/SwitcherPanel.h"
#include "switcher/SwitcherViewActions.h"

#include <QMetaObject>
#include <QObject>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::tracking {
class Tracking;
}
namespace deze::workspaces {
class Workspaces;
}

namespace deze::switcher {

// The watchdog's ways out; by default a thread of its own and _exit.
struct SwitcherOptions {
    std::function<void(int status)> exitProcess;
    bool watchdogThread = true;
};

// The Control+Tab switcher: its hot keys, its panel and what one showing does: the lists are
// gathered, the keyboard steps through them, releasing Control opens the selection, and a window,
// group, workspace or Show Desktop is opened through window tracking and the workspaces. While
// shown it holds the keyboard and runs the watchdog. It is its view's actions: the panel it makes
// holds it and goes before it. Main thread only.
class PivoSwitcherController final : public QObject, public SwitcherViewActions {
    Q_OBJECT
public:
    using PanelFactory = std::function<std::unique_ptr<SwitcherPanel>(
        PivoSwitcherState& state, SwitcherViewActions& actions)>;
    using Options = SwitcherOptions;

    static constexpr double keyboardStepInterval = 0.2;
    // After a dismissal, before what the switcher used (its pictures, rows and glyphs) is handed
    // back.
    static constexpr double picturesReleaseDelay = 1.0;

    PivoSwitcherController(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
        workspaces::Workspaces& workspaces, PanelFactory makePanel, Options options = {});
    ~PivoSwitcherController() override;

    // Watches the switch and applies it; stopSwitcher undoes everything and drops the panel.
    void startSwitcher();
    void stopSwitcher();
    // The click entry: shows the switcher, or, when shown, goes back to the top.
    void openSwitcher();
    void applyHotKeySetting();
    void handleHotKey(bool reverse);
    void showSwitcher(bool openedFromButton);
    void dismissSwitcher() override;
    bool isVisible() const { return panel_ && panel_->isVisible(); }
    bool hotKeysRegistered() const { return forwardHotKey_ || reverseHotKey_; }

    PivoSwitcherState& state() { return state_; }
    const PivoSwitcherState& state() const { return state_; }
    const QList<NavTarget>& navigation() const { return navigation_; }
    int navigationIndex() const { return navigationIndex_; }
    SwitcherPanel* panel() const { return panel_.get(); }
    const PivoSafetyWatchdog& watchdog() const { return watchdog_; }
    SwitcherCaptures& captures() { return captures_; }

    // Keyboard and selection.
    void moveSelection(bool reverse);
    void moveWindowSelection(int delta);
    void resetSelectionToTop();
    // True when the key was the switcher's (it is then swallowed).
    bool handleSwitcherKey(const platform::GrabbedKey& key);
    void handleModifiersChanged(std::uint64_t flags);
    void handleControlReleased();
    void toggleLock() override;

    void selectApplication(const QString& groupID) override;
    void selectWindow(const QString& windowID) override;
    void selectSpecialWindow(const QString& windowID, const QString& sectionID) override;
    void selectWorkspace(const QString& workspaceID) override;
    void selectShowDesktop() override;
    void toggleExpansion(const QString& groupID) override;

    // Opening.
    void openSelection();
    void openWindow(const QString& windowID) override;
    void openApplication(const QString& groupID) override;
    void openWorkspace(const QString& workspaceID) override;
    void openShowDesktop() override;

    // Lists and preview.
    void refreshSwitcherLists(const StringSet& excludedWindowIDs = {},
        std::optional<qint32> excludedProcess = {}, bool clearImageCache = true);
    static QList<RunningAppGroup> filterSwitcherGroups(const QList<RunningAppGroup>& groups,
        const StringSet& excludedWindowIDs, std::optional<qint32> excludedProcess);
    void updatePreviewForSelection();
    void setPreviewMode(PivoPreviewMode mode) override;
    void closeWindow(const RunningAppItem& window) override;
    void quitWindow(const RunningAppItem& window) override;
    bool switcherShouldStayOpen();
    std::optional<RunningAppItem> findSwitcherWindow(const QString& windowID) const;

    // The screen under the pointer, else the main screen, else the first; none without screens.
    std::optional<QRectF> screenUnderMouse() const;

    // The rest of the view's actions and what it reads.
    void quitWorkspace(const ManagedWorkspaceTask& workspace) override;
    void closeWorkspace(const ManagedWorkspaceTask& workspace) override;
    void setLiveTabColor(const QString& key, const std::optional<QString>& color) override;
    void hideAllWindows() override;
    void closeAllWindows() override;
    void refreshList() override;
    void minimizeWindow(const RunningAppItem& window) override;
    void setTileVisible(const RunningAppItem& window, bool visible) override;
    void menuClosed() override;
    void resetPermissionAccess() override;
    void permissionReset() override;
    void openPrivacySettings() override;
    bool permissionResetAvailable() const override;
    void hideApplicationsWithWindows() override;
    void showDesktop() override;
    bool isPreviousTaskEntry(const RunningAppItem& window) const override;
    bool isActiveStripWindow(const RunningAppItem& window) const override;
    bool showsAttentionIndicator(const RunningAppItem& window) const override;
    bool groupShowsAttentionIndicator(const RunningAppGroup& group) const override;
    QString workspaceTitle(const ManagedWorkspaceTask& workspace) const override;
    QImage workspaceIcon() const override;
    std::optional<QImage> workspaceApplicationIcon(const ManagedWorkspaceTask& workspace) const override;
    bool isPreviousWorkspace(const ManagedWorkspaceTask& workspace) const override;

private:
    void registerHotKeys();
    void unregisterHotKeys();
    void fillLists(const QList<RunningAppGroup>& groups);
    void freezeStripWindowIDs();
    void rebuildNavigation();
    void syncNavigationIndex();
    void select(const Selection& selection);
    bool stepAllowed();
    // The active keyboard grab whose keys reach the key table.
    void takeKeyboard();
    void removeKeyMonitors();
    void resetSelectionToLockRow();
    bool controlHeld() const;

    AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    workspaces::Workspaces& workspaces_;
    PanelFactory makePanel_;
    PivoSwitcherState state_;
    SwitcherCaptures captures_;
    PivoSafetyWatchdog watchdog_;
    std::unique_ptr<SwitcherPanel> panel_;
    std::optional<platform::HotKeyId> forwardHotKey_;
    std::optional<platform::HotKeyId> reverseHotKey_;
    QMetaObject::Connection settingWatch_;
    bool keyboardGrabbed_ = false;
    QList<NavTarget> navigation_;
    int navigationIndex_ = 0;
    std::optional<platform::MonotonicTime> lastKeyboardNavigationTime_;
    platform::ScopedTimer heapRelease_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::switcher
