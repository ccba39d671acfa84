/*
 * Defines the logging category used for warnings about the install record.
 */
#include "install/InstallLog.h"

Q_LOGGING_CATEGORY(lcInstall, "deze.install")
