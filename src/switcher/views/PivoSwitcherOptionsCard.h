#pragma once

#include "shell/SettingsCard.h"

#include <QImage>

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::launchers {
class QuicklyLaunchItems;
}

namespace deze::switcher {

// "Pivo Switcher Options": the switcher's own view controls in the settings style, and the
// Control+Tab box. The switcher controller takes or releases its keys when the setting changes.
class PivoSwitcherOptionsCard final : public shell::SettingsCard {
public:
    // `items`: where the switcher's icon comes from.
    explicit PivoSwitcherOptionsCard(launchers::QuicklyLaunchItems& items);

    shell::SettingsCardData data() const override;
    void build(const shell::SettingsCardContext& tab, QVBoxLayout& column, QWidget& body) override;

    // The card's rows. `pivoSwitcherIconImage`: the switcher's icon; none shows the label alone.
    static void rows(AppModel& model, const std::function<QImage()>& pivoSwitcherIconImage,
        QVBoxLayout& column, QWidget& body);

private:
    launchers::QuicklyLaunchItems& items_;
};

} // namespace deze::switcher
