#pragma once

#include <QString>

namespace deze::taskbar {

// Posted on the model's notification centre when a taskbar panel's reveal animation ends.
inline const QString revealFinishedNotification = QStringLiteral("dezeTaskbarRevealFinished");

} // namespace deze::taskbar
