#pragma once

#include <QString>

namespace deze::platform {
class DefaultsDomain;
}

namespace deze::taskbar {

// The view settings the taskbar's rows read, bound to the program's user defaults (the taskbar
// view holds them; `read` gives their stored values with the defaults for the rest).
struct RowViewSettings {
    bool noOverflowSeparatorLine = false;
    bool allWindowsTabEnabled = true;
    bool stretchToFit = false; // "taskbarStretchToFit"
    bool zoomMediaOverflowClock = true;
    QString taskbarMagnificationOptions;
    QString tabLocation = QStringLiteral("Classic"); // "taskbarTabLocation"
    bool centerAutoShift = true; // "taskbarCenterAutoShift"
    bool storedCenterArrowsEnabled = true; // "centerArrowAnimation"
    bool suppressSnapshotModeInfo = false;
    bool mediaShowBattery = true;
    bool mediaShowScreen = true;
    bool mediaShowSound = true;
    bool storedMediaShowCPU = false; // "mediaShowCPU"
    bool hoverHighlights = true; // "dezeHoverHighlights"
    bool useTaskbarGradient = true;

    static RowViewSettings read(const platform::DefaultsDomain& domain);
};

inline const QString suppressSnapshotModeInfoKey = QStringLiteral("suppressSnapshotModeInfo");

} // namespace deze::taskbar
