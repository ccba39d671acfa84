/*
 * Defines the logging category that simulated platform messages are filtered by.
 */
#include "platform/sim/SimLog.h"

Q_LOGGING_CATEGORY(lcSim, "deze.platform.sim")
