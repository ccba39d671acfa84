#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTracking)
// Timing lines for the benchmarks that measure the running program (off by default).
Q_DECLARE_LOGGING_CATEGORY(lcTrackingTiming)
