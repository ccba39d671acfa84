/*
 * Holds notification names as inline constants, so code that posts one and code that listens for
 * it share one spelling across translation units.
 */
#pragma once

#include <QString>

namespace deze::notification {

// Notifications of the taskbar's panels and views.
inline const QString taskbarMouseMonitorVisibility = QStringLiteral("dezeTaskbarMouseMonitorVisibility");
inline const QString taskbarRevealFinished = QStringLiteral("dezeTaskbarRevealFinished");
inline const QString openTaskbarOverflowFromCorner = QStringLiteral("dezeOpenTaskbarOverflowFromCorner");
inline const QString heavyLoadDotsDrawn = QStringLiteral("dezeHeavyLoadDotsDrawn");

} // namespace deze::notification
