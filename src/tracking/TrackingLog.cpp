#include "tracking/TrackingLog.h"

Q_LOGGING_CATEGORY(lcTracking, "deze.tracking")
