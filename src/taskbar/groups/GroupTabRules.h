#pragma once

#include "appearance/IconTilt.h"
#include "appearance/NotificationBadge.h"
#include "model/TaskRecords.h"

#include <QColor>
#include <QString>

#include <optional>

namespace deze {

class AppModel;

inline const QString allWindowsGroupID = QStringLiteral("deze-all-windows");

bool isAllWindowsGroup(const RunningAppGroup& group);
// Not custom, exactly one window.
bool isSingleWindowGroup(const RunningAppGroup& group);
// The workspace a "workspace:" task stands for, when it is still managed.
std::optional<ManagedWorkspaceTask> workspaceTask(const AppModel& model, const QString& taskID);
// The group's only window, outside the Zudizov Dovrin mode, for a single-window group.
std::optional<RunningAppItem> loneWindowItem(const AppModel& model, const RunningAppGroup& group);
bool showsAsGroup(const RunningAppGroup& group);
// A custom group's key: its id without "custom:".
QString customGroupKey(const RunningAppGroup& group);

// What a click on the group tab does.
enum class GroupClick { OpenWorkspace, ActivateWindow, OpenWindowList };
GroupClick groupClick(const AppModel& model, const RunningAppGroup& group);
// What its close glyph does; All Windows has none.
enum class GroupClose { None, CloseWorkspace, CloseWindow, ConfirmCloseGroup };
GroupClose groupClose(const RunningAppGroup& group);

// Posted with the group id as "object" when a drag from outside the program enters a group tab:
// that tab opens its window list.
inline const QString externalGroupHoverOpenNotification = QStringLiteral("dezeExternalGroupHoverOpen");

inline const QString groupCloseQuestion
    = QStringLiteral("All windows in this group will be closed. Continue?");

// The strip under (or over) the group's tab.
struct GroupStrip {
    enum class Kind { None, Current, Previous } kind = Kind::None;
    QColor color;
    double opacity = 1.0;
    double height = 2;

    bool operator==(const GroupStrip&) const = default;
};

// What the face of a group tab shows, decided from the group, the tab and the model.
struct GroupFace {
    struct Inputs {
        double buttonWidth = 120;
        bool blueStripAtTop = false;
        bool titleVisible = true;
        // The group's one window was the previously active task.
        bool lonePreviousTask = false;
        bool attention = false; // the group shows the attention indicator
        QString attentionLabel; // what its badge says: a count, or "!"
        bool currentWorkspaceNonDesktop = false;
        bool rightToLeft = false;
        // The magnifier enlarges the title with the icon.
        bool zoomTaskbarTexts = false;
        bool lightInk = false; // the taskbar palette's light text-colour mode
        // The notification badge colour as a tab-colour name.
        std::optional<QString> badgeColorName;
        // The colour name the group's own colour id carries.
        std::optional<QString> ownColorName;
    };

    bool allWindows = false;
    QString title;
    bool showsTitle = false;
    bool zoomShowsHiddenTitle = false;
    std::optional<double> stretchToFitInset;
    bool showsStackGlyph = false;
    appearance::TiltIconsArea tiltArea = appearance::TiltIconsArea::taskbar;
    // The icon's place in the tab (x, y, 25, 25), mirrored right-to-left; none for All Windows.
    std::optional<QRectF> iconRect;
    double titleOpacity = 1.0;

    bool isActive = false;
    bool inverted = false;
    std::optional<QString> colorName;
    std::optional<QColor> fallbackColor;

    GroupStrip strip;

    // The magnifier's view of the tab: on while a mode is chosen and the bar shows.
    bool magnifying = false;
    QString magnificationMode; // after the machine-speed override
    // The magnified part of the tab; none: the whole tab.
    std::optional<QRectF> visualRect;
    bool coverContent = false;
    // The enlarged copy is the icon row drawn again at this width (the title included).
    bool hasZoomLabel = false;
    double zoomLabelWidth = 0;
    double labelExtraWidth = 0;

    bool badge = false;
    QString badgeStyle;
    QString badgeText; // the mark inside a dot: the count, or "!"
    appearance::BadgeTurn badgeTurn = appearance::BadgeTurn::none;
    bool badgeAtBottom = false;

    bool operator==(const GroupFace&) const = default;
};

// The id whose colour the group tab shows: its lone window's, else its own.
QString groupColorID(const AppModel& model, const RunningAppGroup& group);

GroupFace groupFace(const AppModel& model, const RunningAppGroup& group, const GroupFace::Inputs& inputs);

// The stack glyph in its 10-point frame: a text, the chosen symbol, or two small group icons.
struct StackGlyph {
    enum class Kind { Text, Symbol, TwoIcons } kind = Kind::TwoIcons;
    QString text;

    bool operator==(const StackGlyph&) const = default;
};
StackGlyph stackGlyph(const AppModel& model);

} // namespace deze
