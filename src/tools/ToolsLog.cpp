/*
 * Defines the "deze.tools" logging category, whose debug messages are off by default.
 */
#include "tools/ToolsLog.h"

Q_LOGGING_CATEGORY(lcTools, "deze.tools", QtInfoMsg)
