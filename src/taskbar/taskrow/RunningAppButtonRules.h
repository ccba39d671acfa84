#pragma once

#include "model/TaskRecords.h"

#include <QRectF>
#include <QString>

#include <optional>

namespace deze {

class AppModel;

// The decisions of a window's task button that depend only on the model, the task and the
// button's width: title visibility, the zoomed title, the stretch-to-fit inset, the magnified
// rectangle, the strip and the badge's turn.
struct RunningAppButtonRules {
    bool titleVisible = true; // on the tab
    bool zoomRevealsHiddenTitle = false;
    std::optional<double> stretchToFitInset;
    bool magnificationOn = false;
    QString magnificationMode; // after the machine-speed override
    // The magnified part of the tab and whether the tab hides behind its copy.
    std::optional<QRectF> visualRect;
    bool coverContent = true;
    bool hasZoomLabel = false;
    double zoomLabelWidth = 0;
    std::optional<QRectF> zoomLabelIconRect;
    double labelExtraWidth = 0;
    bool originalIcon = false; // the Settings task keeps its icon's own colours

    struct Inputs {
        const RunningAppItem* item = nullptr;
        double buttonWidth = 0;
        bool zoomTaskbarTexts = false;
        bool alwaysZoomTitle = false;
        bool rightToLeft = false;
    };
    static RunningAppButtonRules decide(const AppModel& model, const Inputs& in);
};

// Whether a task shows its title when no choice is stored: always outside the Zudizov Dovrin
// mode; in it only the tasks kept ungrouped by hand.
bool defaultTaskTitleVisibility(const AppModel& model, const RunningAppItem& item);
std::optional<bool> taskTitleVisibilityOverride(const AppModel& model, const QString& id);

// The strip's height: 3 points on top taskbars, 2 elsewhere.
double windowStripHeight(const QString& taskbarLocation);

} // namespace deze
