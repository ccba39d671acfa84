#include "app/AppLog.h"

// The launch steps are debug messages: QT_LOGGING_RULES="deze.app.debug=true" shows them.
Q_LOGGING_CATEGORY(lcApp, "deze.app", QtInfoMsg)
