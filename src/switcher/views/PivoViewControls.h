#pragma once

#include "switcher/PivoPreviewMode.h"

#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QMenu;
class QToolButton;

namespace deze {
class AppModel;
}

namespace deze::switcher {

class SwitcherViewActions;

// The switcher's controls: a menu choosing the preview mode and the thumbnail size, locking the
// switcher open, resetting the permissions and showing the screen-capture status; and a
// "Lock Open" checkbox. The mode and the size are the model's switcher settings, which the
// switcher follows; the lock, the reset and the privacy settings go to the switcher's actions.
class PivoViewControls final : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        AppModel& model;
        // None (the Settings tab): no lock, no permission reset and no privacy settings.
        SwitcherViewActions* actions = nullptr;
        // The mode shown as current; none: the saved one.
        std::optional<PivoPreviewMode> displayedMode;
        bool settingsStyle = false;
    };

    static constexpr std::array thumbnailSizes { 64, 80, 96, 112, 128, 160, 192, 256 };

    explicit PivoViewControls(Fields fields, QWidget* parent = nullptr);

    void setDisplayedMode(std::optional<PivoPreviewMode> mode);
    PivoPreviewMode effectiveMode() const;
    QToolButton* menuButton() const { return button_; }
    QCheckBox* lockBox() const { return lock_; }
    // The menu as it is now (rebuilt from the model each time it opens).
    QMenu* menu();
    // Its entries' titles in order, "" for a divider; a submenu's title followed by its entries
    // indented by two spaces.
    QStringList menuTitles();

private:
    void refresh();
    void rebuildMenu();

    Fields fields_;
    QToolButton* button_ = nullptr;
    QCheckBox* lock_ = nullptr;
    QMenu* menu_ = nullptr;
};

} // namespace deze::switcher
