#pragma once

#include <QString>

namespace deze::settings {

// The value a slider row shows at its right end: a whole number as an integer ("400 ms"), anything
// else with one decimal ("0.5 sec", "400.0 ms" for 399.96). The unit brings its own space.
QString formattedSettingValue(double value, const QString& unit);

// A fraction as a whole percentage: times 100, halves away from zero (0.125 is "13%").
QString percentText(double fraction);

} // namespace deze::settings
