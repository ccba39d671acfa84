/*
 * Defines the logging category that appears as "deze.packages" in output.
 */
#include "packages/PackagesLog.h"

Q_LOGGING_CATEGORY(lcPackages, "deze.packages")
