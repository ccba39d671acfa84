/*
 * Defines the log category that the launchers' warnings are written to.
 */
#include "launchers/LaunchersLog.h"

Q_LOGGING_CATEGORY(lcLaunchers, "deze.launchers")
