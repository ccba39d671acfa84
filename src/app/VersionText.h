#pragma once

#include <QString>

namespace deze::app {

// The short version for display: trimmed, a leading product name cut, "v" in front; "Unknown"
// when there is no version.
QString displayVersionText(const QString& shortVersion);
// The running program's own.
QString displayVersionText();
// "Deze v0.1.0": the program's name and displayed version.
QString nameAndVersionText();

} // namespace deze::app
