#pragma once

// How one setting of a preset reads for the user: a label for its key and a short text for its
// value, joined by ": " wherever a preset's settings are listed. Pure functions.

#include <QString>
#include <QVariant>

namespace deze::packages {

// The hand-written label of a known key (compared exactly), else the key spaced before each
// capital and its first letter upper-cased ("axBusyLimitMS" reads "Ax Busy Limit M S").
QString presetSettingLabel(const QString& key);
// "On"/"Off" for booleans and for the numbers 1 and 0, numbers in their shortest form, "(empty)",
// "(none)", strings joined by ", ", string maps as "key=value" in key order.
QString presetSettingValueText(const QVariant& value);
// The two joined: the label, ": ", the value text.
QString presetSettingLine(const QString& key, const QVariant& value);

} // namespace deze::packages
