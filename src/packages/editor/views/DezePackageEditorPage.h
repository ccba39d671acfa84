#pragma once

#include "shell/SettingsPage.h"

namespace deze::packages {

class DezePackageEditorController;

// The Settings window's ".QPAK Packager" tab: the package editor of the program's one editor
// controller, which keeps its document across the window's openings.
class DezePackageEditorPage final : public shell::SettingsPage {
public:
    explicit DezePackageEditorPage(DezePackageEditorController& controller);

    QWidget* build(const shell::SettingsPageContext& window, QWidget* parent) override;

private:
    DezePackageEditorController& controller_;
};

} // namespace deze::packages
