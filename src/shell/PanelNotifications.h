#pragma once

#include <QString>

namespace deze::notification {

// Notifications of the Start Menu and Settings panels.
inline const QString startMenuDidOpen = QStringLiteral("dezeStartMenuDidOpen");
inline const QString showRunningApplicationsOptions = QStringLiteral("dezeShowRunningApplicationsOptions");
inline const QString openApplicationColorsThroughSettings
    = QStringLiteral("dezeOpenApplicationColorsThroughSettings");

} // namespace deze::notification
