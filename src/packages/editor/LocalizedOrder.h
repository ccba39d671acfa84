#pragma once

#include <QString>

namespace deze::packages {

// The order a file manager shows names in: letters compared by the user's collation without
// regard to case, runs of digits by their value ("Tool 2" before "Tool 10"), whatever the locale
// (the C locale's collator knows no numeric mode). Negative, zero or positive.
int localizedStandardCompare(const QString& a, const QString& b);

} // namespace deze::packages
