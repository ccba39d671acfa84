/*
 * Defines the logging category "deze.model", the name that logging rules filter by.
 */
#include "model/ModelLog.h"

Q_LOGGING_CATEGORY(lcModel, "deze.model")
