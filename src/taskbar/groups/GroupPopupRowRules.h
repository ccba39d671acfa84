#pragma once

#include "appearance/IconTilt.h"
#include "model/TaskRecords.h"
#include "taskbar/groups/GroupTabRules.h"

#include <QColor>
#include <QString>

#include <optional>

namespace deze {

class AppModel;

// The drag-hover key of a window row and what a drag of it carries.
QString groupPopupRowHoverKey(const QString& windowID);
QString groupPopupRowDragID(const QString& windowID);

// What one row of a group's window list shows besides its icon and title.
struct GroupPopupRowFace {
    struct Inputs {
        bool activeStrip = false; // the window carries the active strip
        bool previous = false; // the window was the previously active task
        bool attention = false; // its application shows the attention indicator
    };

    bool workspace = false; // the row stands for a full-screen workspace ("workspace:" id)
    appearance::TiltIconsArea tiltArea = appearance::TiltIconsArea::taskbar;
    std::optional<QString> timeText;
    std::optional<QString> dayText; // only with a time text
    // At the row's bottom, inset 7 on both sides; 3 high at a top location, else 2.
    GroupStrip strip;
    // The tab colour behind the row, at the tab colour opacity; none without a readable colour.
    std::optional<QColor> surfaceColor;
    bool surfaceGlass = false;
    bool badge = false;
    QString badgeStyle;
};

GroupPopupRowFace groupPopupRowFace(
    const AppModel& model, const RunningAppItem& item, const GroupPopupRowFace::Inputs& inputs);

} // namespace deze
