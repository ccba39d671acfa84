#include "taskbar/TaskbarLog.h"

// Debug messages (each button's first paint) only when asked for: QT_LOGGING_RULES=deze.taskbar.debug=true.
Q_LOGGING_CATEGORY(lcTaskbar, "deze.taskbar", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTaskbarTiming, "deze.timing.taskbar", QtInfoMsg)
