/*
 * Carries out the steps the installation decision asks for by passing them to the window, the
 * packages and the presets. The three steps that can fail here, the snapshot export, the package
 * type registration and the demo preset, return nothing: a failure ends in an alert or a log line
 * and the caller goes on.
 */
#include "app/views/InstallationStepsHost.h"

#include "BuildConfig.h"
#include "app/AppLog.h"
#include "install/views/InstallationOptionsWindow.h"
#include "packages/EmbeddedPresets.h"
#include "packages/PresetPackages.h"
#include "packages/QPAKRegistration.h"
#include "packages/SealedSettings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "settings/presets/PresetWriters.h"
#include "tracking/refresh/TaskbarRefreshes.h"

using namespace Qt::StringLiterals;

namespace deze::app {

InstallationStepsHost::InstallationStepsHost(Services services) : services_(std::move(services))
{ }

// Defined here because destroying registration_ needs the full QPAKRegistration type, which the
// header only declares.
InstallationStepsHost::~InstallationStepsHost() = default;

install::InstallResult InstallationStepsHost::showInstallationOptionsWindow()
{
    return services_.window.showInstallationOptionsWindow();
}

void InstallationStepsHost::exportUpgradeSnapshot()
{
    // The snapshot is given the wall-clock time of the call.
    const auto exported = services_.packages.exportUpgradeSnapshot(services_.platform.clock.wallNow());
    if (!exported)
        packages::reportTransferFailure(exported.error(), services_.alerts);
}

void InstallationStepsHost::applyInstallationPreset(const QString& name)
{
    // Two names are special: "Just Glass" has its own writer, and "Top Classic" is applied under
    // the name "Top MacOS". Any other name is passed on unchanged.
    if (name == u"Just Glass"_s)
        settings::applyJustGlassPreset(services_.model);
    else if (name == u"Top Classic"_s)
        settings::applyTaskbarPresetValues(services_.model, u"Top MacOS"_s);
    else
        settings::applyTaskbarPresetValues(services_.model, name);
}

void InstallationStepsHost::registerPackageType()
{
    // Kept in a member so that it outlives this call; a second call replaces and destroys the
    // first registration.
    registration_ = std::make_unique<packages::QPAKRegistration>(services_.platform.fileTypes,
        services_.platform.paths, services_.alerts, QString::fromLatin1(build::bundleIdentifier));
    // The callback captures nothing, so it does not depend on this host still existing.
    registration_->setQPAKAssociation(true, [](bool success, std::optional<QString> message) {
        if (!success)
            qCWarning(lcApp).noquote() << "the package type was not registered:" << message.value_or(QString());
    });
}

void InstallationStepsHost::applyDemoPreset()
{
    const QString demo = u"Sleek Classy"_s;
    if (services_.embeddedPresets.applyEmbeddedPreset(demo, demo) != true)
        qCWarning(lcApp) << "the demo preset did not apply";
    // Runs even when the preset did not apply.
    services_.refreshes.reapplyTaskbarState();
}

} // namespace deze::app
