/*
 * Defines the logging category lcPanels under the name deze.panels.
 */
#include "panels/PanelsLog.h"

Q_LOGGING_CATEGORY(lcPanels, "deze.panels")
