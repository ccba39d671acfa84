#pragma once

#include "app/views/InstallationStepsHost.h"
#include "install/ContactLinks.h"
#include "install/InstallToApplications.h"
#include "install/InstallationDecision.h"
#include "install/InstallationEnvironment.h"
#include "install/InstalledCopies.h"
#include "install/InstallerHandOver.h"
#include "install/InstallerPrompts.h"
#include "install/Removals.h"
#include "install/UninstallChecklist.h"
#include "install/updates/UpdateCheck.h"
#include "install/views/InstallationOptionsWindow.h"
#include "install/views/RemoveOldVersionsDialog.h"
#include "tracking/spaces/DockSettings.h"

namespace deze::app {

struct CompositionInputs;
struct CoreLayer;
struct DesktopLayer;
struct PackagesLayer;

// The installer's layer, beside the packages: the program's pages and its update check, the
// installed-copy records, the clean-ups, the uninstall checklist and the prompts, the
// installation window and what it leaves for the start-up, the install into the applications
// folder and the decision at every start. Members are built in their order and go in reverse.
struct InstallLayer {
    InstallLayer(
        const CompositionInputs& in, CoreLayer& core, DesktopLayer& desktop, PackagesLayer& packageParts);
    InstallLayer(const InstallLayer&) = delete;
    InstallLayer& operator=(const InstallLayer&) = delete;

    // The program's web pages and its maker's address, from the Settings tab's header.
    install::ContactLinks contactLinks;
    // The check for a newer build, from the start button and the Settings tab's header.
    install::updates::UpdateCheck updateCheck;
    install::InstalledCopies installedCopies;
    install::Removals removals;
    tracking::DockSettings dockSettings;
    install::WidgetOldVersionsRemoval oldVersionsRemoval;
    install::UninstallChecklist uninstallChecklist;
    install::InstallerPrompts installerPrompts;
    install::InstallerHandOver installerHandOver;
    install::InstallationOptions installationOptions;
    // The hand-over to the installed copy: what it asks of the system, its waits kept here.
    install::RunningInstallationSystem installationSystem;
    InstallationStepsHost installationSteps;
    install::InstallToApplications installToApplications;
    install::InstallationDecision installationDecision;
};

} // namespace deze::app
