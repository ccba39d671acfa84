/*
 * Defines both X11 logging categories; the timing one hides debug messages by default.
 */
#include "platform/x11/X11Log.h"

Q_LOGGING_CATEGORY(lcX11, "deze.platform.x11")
Q_LOGGING_CATEGORY(lcX11Timing, "deze.timing.x11", QtInfoMsg)
