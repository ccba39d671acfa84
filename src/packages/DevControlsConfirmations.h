#pragma once

namespace deze::shell {
class Alerts;
}

namespace deze::packages {

// At the moment of transfer, when the settings hold DEV controls: true keeps them ("Continue").
bool confirmDevControls(bool importing, shell::Alerts& alerts);
// When the DEV box is ticked: true keeps it ticked ("Continue Anyway").
bool confirmDevControlsTransfer(bool importing, shell::Alerts& alerts);

} // namespace deze::packages
