/*
 * Defines the logging category under which Start Menu messages can be filtered.
 */
#include "startmenu/StartMenuLog.h"

Q_LOGGING_CATEGORY(lcStartMenu, "deze.startmenu")
