#pragma once

#include "appearance/AppearanceContext.h"

class QWidget;

namespace deze {
class AppModel;
}

namespace deze::appearance {

class PanelAppearance;

// One appearance context per panel root, handed down the widget tree: every widget inside the
// root (its pop-up windows too) reads the root's context, and everything inside is drawn again
// when it changes. A widget outside any root reads the defaults.
//
//   AppearanceScope::install(panel, model);                       // once, at the panel's root
//   const auto& context = AppearanceScope::of(this);              // in any view inside it
class AppearanceScope {
public:
    // Gives `root` a context of its own, owned by the root.
    static PanelAppearance& install(QWidget& root, AppModel& model);
    // The context of the nearest root `widget` is in.
    static const AppearanceContext& of(const QWidget* widget);
    static PanelAppearance* appearanceOf(const QWidget* widget);
};

} // namespace deze::appearance
