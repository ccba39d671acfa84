#pragma once

#include "shell/SettingsCard.h"

#include <functional>

namespace deze::settings {

struct SettingsCardServices;

// "Developer & Expert Settings", the first card of the developer section: the expert stack with
// the top options, the lower rows and the heavy-load steps; row 23 is the taskbar's CPU
// conservation setting, made by its own folder (none leaves the row out).
class DeveloperExpertCard final : public shell::SettingsCard {
public:
    // `applyHeavyLoadProcessSettings`: the heavy-load process steps (none shows the two method
    // rows disabled).
    DeveloperExpertCard(SettingsCardServices& services, std::function<void()> applyHeavyLoadProcessSettings,
        std::function<QWidget*(QWidget* parent)> cpuConservationSetting);

    shell::SettingsCardData data() const override;
    void build(const shell::SettingsCardContext& tab, QVBoxLayout& column, QWidget& body) override;

private:
    SettingsCardServices& s_;
    std::function<void()> applyHeavyLoadProcessSettings_;
    std::function<QWidget*(QWidget* parent)> cpuConservationSetting_;
};

} // namespace deze::settings
