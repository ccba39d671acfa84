/*
 * Defines the logging category that the switcher's debug messages use.
 */
#include "switcher/SwitcherLog.h"

Q_LOGGING_CATEGORY(lcSwitcher, "deze.switcher")
