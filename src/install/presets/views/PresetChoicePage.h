#pragma once

#include "install/presets/PresetPreviewPicture.h"

#include "install/InstallerPresetChoice.h"

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;

namespace deze::platform {
class Scheduler;
}
namespace deze::shell {
class Alerts;
class AlertAccessoryControls;
}

namespace deze::install::presets {

// The installation window's preset menu as the page reads and sets it: its titles in order
// ("Select" first, then the offered presets) and the selected one.
struct InstallationPresetMenu {
    QStringList titles;
    std::optional<QString> selected;

    void select(const QString& title)
    {
        if (titles.contains(title))
            selected = title;
    }
};

// Follows the installation window's preset menu: the window's preview picture and whether the
// user has picked any preset.
class InstallationTaskbarPreviewTarget {
public:
    QPointer<QLabel> imageView;
    bool didChangeSelection = false;
    std::function<void(const QString& title)> onPresetSelected;
    // Where the pictures "1.png" (for "Top Glass") and "2.png" (the others) lie; where there are
    // none, each preset's own drawn preview stands in.
    QString pictureRoot = QStringLiteral(":/deze");
    // The drawn preview's size, in points (the window shows it 360 wide).
    static constexpr QSize previewPictureSize { 360, 180 };

    // The menu's selection changed: a preset (not "Select") marks the change and shows its picture.
    void selectionChanged(const InstallationPresetMenu& menu);
    // The picture of a preset; "Select" or none gives the default preset's.
    QImage picture(const std::optional<QString>& preset) const;
};

struct PresetChoicePageServices {
    shell::Alerts& alerts;
    platform::Scheduler& scheduler;
    const PresetTaskbarImages& presetImages;
    InstallerPresetChoice& choice;
};

// The accessory's fields, by index.
namespace presetChoicePage {
inline constexpr std::size_t titleField = 0;
inline constexpr std::size_t menuField = 1;
inline constexpr std::size_t descriptionField = 2;
inline constexpr std::size_t previewField = 3;
}

// The modal page of the free installation presets: a menu of them, the demo preset box, the
// chosen preset's description and preview. `required`: a fresh install cannot go on without a
// preset, so the default one is preselected. True when a preset was chosen and written into
// `menu`; Cancel puts the menu, the picture and the changed flag back as they were.
bool showPresetChoicePage(InstallationPresetMenu& menu, InstallationTaskbarPreviewTarget& target, bool required,
    const PresetChoicePageServices& services);

// Fills the page's description label and preview host for a preset (none or "Select": the
// instruction and the default preview).
void updatePresetChoiceDetails(const std::optional<QString>& name, shell::AlertAccessoryControls& controls,
    const PresetTaskbarImages& presetImages);

// The page's description text for a preset, as `updatePresetChoiceDetails` shows it.
QString presetChoiceDescription(const std::optional<QString>& name);

} // namespace deze::install::presets
