/*
 * Defines the logging category that the alert dialog hands to its paint notes.
 */
#include "shell/ShellLog.h"

Q_LOGGING_CATEGORY(lcShell, "deze.shell")
