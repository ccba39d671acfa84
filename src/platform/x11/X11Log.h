#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcX11)
// When a new client window is first seen (QT_LOGGING_RULES=deze.timing.x11.debug=true).
Q_DECLARE_LOGGING_CATEGORY(lcX11Timing)
