#pragma once

#include "settings/views/SettingRows.h"
#include "shell/SettingsCard.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class TabSystemColorPicker;
}

namespace deze::settings {

class MagnificationPreview;
struct SettingsCardServices;
struct SettingsTabState;

struct BehaviorAnimationInputs {
    AppModel& model;
    SettingsTabState& state;
    appearance::TabSystemColorPicker& colorPicker;
    MagnificationPreview& magnificationPreview;
    // After the card changed the tab's state (the two configuration sheets' flags).
    std::function<void()> tabStateChanged;
    // The taskbar's centre-arrow glyph menu, popped up at a point on screen; none: the glyph
    // tile shows disabled.
    std::function<void(const QPoint& at)> showCenterArrowGlyphMenu;
    // The program's own arrow image of an "img:" glyph at a side in points, none for a name it
    // has no image of; an empty function shows every "img:" glyph as its text.
    std::function<std::optional<QImage>(const QString& imageName, double side, double devicePixelRatio)>
        centerArrowImage;
};

// "Behavior & Animation": tab location, animation, auto-hide delay, magnification and the
// centre arrows.
CardContent behaviorAnimationContent(const BehaviorAnimationInputs& inputs);

// The card on the tab, with the taskbar's centre-arrow glyph menu and images.
class BehaviorAnimationCard final : public shell::SettingsCard {
public:
    BehaviorAnimationCard(SettingsCardServices& services,
        std::function<void(const QPoint& at)> showCenterArrowGlyphMenu,
        std::function<std::optional<QImage>(const QString& imageName, double side, double devicePixelRatio)>
            centerArrowImage);

    shell::SettingsCardData data() const override;
    void build(const shell::SettingsCardContext& tab, QVBoxLayout& column, QWidget& body) override;

private:
    SettingsCardServices& s_;
    std::function<void(const QPoint& at)> showCenterArrowGlyphMenu_;
    std::function<std::optional<QImage>(const QString& imageName, double side, double devicePixelRatio)>
        centerArrowImage_;
};

} // namespace deze::settings
