#pragma once

#include "model/AppearanceRecords.h"

#include <QList>
#include <QSizeF>
#include <QString>

namespace deze::taskbar {

// The start icon's scale under the taskbar's magnification; `method` is already speed-overridden.
// Swell grows the button by 60 % of its amount.
double startButtonMagnificationScale(const MagnificationOptions& options, const QString& method);

// What the button takes in the row (always 30 x 28) and the outer frame its magnified copy may
// fill, centred on it.
struct StartButtonFootprint {
    QSizeF layout { 30, 28 };
    QSizeF outer { 30, 28 };
    double horizontalPadding = 0; // negative padding on each side
    double verticalPadding = 0;
};
StartButtonFootprint startButtonFootprint(const QString& method, double magnificationScale);

// Top taskbars show the icon two points lower.
double startButtonVerticalOffset(const QString& taskbarLocation);

enum class StartButtonCommand {
    Settings,
    CheckUpdates,
    Help,
    LockToTaskbar,
    HideTaskbar,
    Restart,
    Quit,
    Divider
};

struct StartButtonMenuEntry {
    StartButtonCommand command;
    QString title;
    QString symbol; // empty: a plain text entry
};

// The context menu's entries in order, dividers included.
QList<StartButtonMenuEntry> startButtonMenuEntries();

} // namespace deze::taskbar
