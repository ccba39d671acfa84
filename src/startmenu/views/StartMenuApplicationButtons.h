#pragma once

#include "platform/Scheduler.h"
#include "shell/AnimatedValue.h"
#include "startmenu/AppButtonBehavior.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QFrame;
class QMenu;

namespace deze {
class AppModel;
}

namespace deze::startmenu {

class StartMenuRowButton;
class StartMenuView;

// What the application buttons reach outside the Start Menu.
// What the application buttons open; the Start Menu's assembly gives it.
class StartMenuApplicationsHost {
public:
    virtual ~StartMenuApplicationsHost() = default;

    virtual void openApplication(const QString& path) = 0;
    virtual void openMacOSLauncher() = 0;
    // The user's application folder, or a beep when there is none.
    virtual void openUserApplicationsFolder() = 0;
    // The system's application folder in the file manager, brought forward.
    virtual void openApplicationsFolder() = 0;
    virtual QImage icon(const QString& path) = 0;
};

// The two application buttons beside the Find Anything field: the arrow (`list`) and the folder
// (`folder`). Each does what its stored behaviour says: its list of applications in a pop-up that
// keeps the Start Menu open, the ticked folders in the file manager, or the system launcher. The
// arrow also opens its list when the pointer rests on it.
class StartMenuApplicationButtons final : public QWidget {
    Q_OBJECT
public:
    using Kind = AppButtonBehavior::Kind;
    static constexpr int hoverOpenMilliseconds = 800;

    StartMenuApplicationButtons(AppModel& model, StartMenuView& view, AppButtonBehavior& behaviors,
        StartMenuApplicationsHost& host, QWidget* parent = nullptr);
    ~StartMenuApplicationButtons() override;

    StartMenuRowButton& listButton() const { return *listButton_; }
    StartMenuRowButton& folderButton() const { return *folderButton_; }
    // The pop-up list of a kind while it is shown; null otherwise.
    QFrame* shownList(Kind kind) const;
    // A new context menu of a button, owned by the caller.
    QMenu* contextMenu(Kind kind, QWidget* parent);

    void pressed(Kind kind);
    void listHoverChanged(bool hovering);
    // The arrow's own zoom now: it eases toward the Start Menu's zoom while hovered and back after.
    double arrowScale() const;
    void configureApplicationButtons();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void syncLists();
    QFrame* makeList(Kind kind);
    void updateArrow();
    double arrowScaleTarget() const;
    void showArrowScale();

    AppModel& model_;
    StartMenuView& view_;
    AppButtonBehavior& behaviors_;
    StartMenuApplicationsHost& host_;
    StartMenuRowButton* listButton_;
    StartMenuRowButton* folderButton_;
    QFrame* lists_[2] = { nullptr, nullptr };
    platform::ScopedTimer hoverOpen_;
    bool arrowHovered_ = false;
    shell::AnimatedValue arrowScale_ { 1.0 };
    shell::FrameTicker arrowFrames_;
};

} // namespace deze::startmenu
