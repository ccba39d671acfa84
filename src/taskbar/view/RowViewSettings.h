#pragma once

#include "model/ModelReads.h"

#include <QString>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::taskbar {

// The view settings the taskbar's rows read (the taskbar view holds them; `read` takes them from
// the model's settings).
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
    // The window strips: the tabs take them when they are handed their entries.
    bool blueStripsEnabled = true;
    QString activeWindowStripColor;
    QString lastWindowStripColor;
    // What the start button shows: its face is drawn when the bar row is built.
    QString startIconChoice;
    QString customStartIcon;
    QString customStartImagePath;
    bool startImageGrayscale = false;
    // The package editor's live colour on the Settings window's tab, which the tab takes when it
    // is built.
    std::optional<QString> packageEditorPreviewColorName;

    static RowViewSettings read(const AppModel& model);
    // What `read` reads.
    static ModelReads reads();
    friend bool operator==(const RowViewSettings&, const RowViewSettings&) = default;
};

} // namespace deze::taskbar
