/*
 * Defines the logging category that the workspace code's debug lines go to.
 */
#include "workspaces/WorkspacesLog.h"

Q_LOGGING_CATEGORY(lcWorkspaces, "deze.workspaces")
