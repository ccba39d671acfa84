/*
 * Meets the host interface with empty bodies and fixed answers, so colour code that needs a host
 * can run without one reacting.
 */
#pragma once

#include "appearance/AppColorsHost.h"

namespace deze::test {

// Colours and icons applied with no taskbar to show them.
class QuietColorsHost final : public appearance::AppColorsHost {
public:
    void reapplyTaskbarState() override { }
    void setLiveTabColor(const std::optional<QString>&, const QString&) override { }
    std::optional<QString> workspaceApplicationBundleIdentifier(const ManagedWorkspaceTask&) override
    {
        // Whatever task is passed, no application is named for it.
        return std::nullopt;
    }
    bool isCurrentWorkspaceNonDesktop() override { return false; }
    void reloadApplicationIcons() override { }
    QList<RunningAppGroup> automaticGroups() override { return {}; }
    void refreshLiveTabColors() override { }
};

} // namespace deze::test
