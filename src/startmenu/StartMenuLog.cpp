#include "startmenu/StartMenuLog.h"

// Debug messages (where each element first painted) only when asked for:
// QT_LOGGING_RULES=deze.startmenu.debug=true.
Q_LOGGING_CATEGORY(lcStartMenu, "deze.startmenu", QtInfoMsg)
