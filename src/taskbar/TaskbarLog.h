#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTaskbar)
// When a plan first shows an entry and when its rows are built
// (QT_LOGGING_RULES=deze.timing.taskbar.debug=true).
Q_DECLARE_LOGGING_CATEGORY(lcTaskbarTiming)
