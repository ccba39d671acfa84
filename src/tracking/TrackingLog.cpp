/*
 * Defines tracking's logging categories; the timing one drops debug messages by default.
 */
#include "tracking/TrackingLog.h"

Q_LOGGING_CATEGORY(lcTracking, "deze.tracking")
Q_LOGGING_CATEGORY(lcTrackingTiming, "deze.timing.tracking", QtInfoMsg)
