#pragma once

#include <QString>

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::shell {
class Alerts;
}

namespace deze::settings {

// What the Taskbar Options card's rows do beyond storing one value. Main thread.

// "Auto Hide Deze Taskbar": stored and saved first; turning it off then tells what an always
// shown taskbar costs. Turning it on tells nothing.
void setAutoHideEnabled(AppModel& model, shell::Alerts& alerts, bool enabled);

// The labels row's example tab: "Deze Website" with labels, "^" without labels when single
// windows are grouped, no text otherwise.
QString labelsExampleText(bool noLabels, bool groupSingleWindows);
// Its least width: 96 points stretched to fit without labels, else its own.
std::optional<int> labelsExampleMinimumWidth(bool noLabels, bool stretchToFit);

// Why a control is dimmed while the machine speed level overrides its setting: the help text,
// or nothing while it is not overridden (at High, or with the override's switch off).
std::optional<QString> speedOverriddenHelp(const AppModel& model, const QString& item);

} // namespace deze::settings
