/*
 * Defines the logging category that the Linux platform code writes to.
 */
#include "platform/linux/LinuxLog.h"

Q_LOGGING_CATEGORY(lcLinux, "deze.platform.linux")
