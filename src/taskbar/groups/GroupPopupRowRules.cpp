/*
 * Builds the keys of a group's window rows and works out what each row shows beyond icon and
 * title. groupPopupRowFace combines the model's settings with the item and the caller's three
 * flags, and fields whose condition fails keep their defaults. It only reads the model, so a face
 * is a snapshot to be built again after a change.
 */
#include "taskbar/groups/GroupPopupRowRules.h"

#include "appearance/AppColors.h"
#include "model/AppModel.h"
#include "model/EntryId.h"
#include "taskbar/groups/GroupWindowOrder.h"
#include "taskbar/groups/TabColors.h"
#include "tracking/spaces/CurrentWorkspace.h"

using namespace Qt::StringLiterals;

namespace deze {

QString groupPopupRowHoverKey(const QString& windowID)
{
    return u"groupPopupWindow:"_s + windowID;
}

QString groupPopupRowDragID(const QString& windowID)
{
    return EntryId::groupWindowDragKey(windowID);
}

GroupPopupRowFace groupPopupRowFace(
    const AppModel& model, const RunningAppItem& item, const GroupPopupRowFace::Inputs& in)
{
    GroupPopupRowFace face;
    face.workspace = EntryId::kindOf(item.id) == EntryId::Kind::Workspace;
    face.tiltArea = face.workspace ? TiltIconsArea::workspaces : TiltIconsArea::taskbar;
    if (model.showTabCreationTimeInGroups()) {
        face.timeText = taskTimeText(model, item);
        // The day is looked up only once there is a time, which keeps dayText from ever standing
        // alone.
        if (face.timeText)
            face.dayText = taskDayText(model, item);
    }

    const QString location = model.taskbarLocation();
    face.strip.height = isTopLocation(location) ? 3 : 2;
    // The active strip is tested first, so a window that is both active and previous gets the
    // current one. With strips switched off only the height is set.
    if (model.blueStripsEnabled()) {
        if (in.activeStrip) {
            face.strip.kind = GroupStrip::Kind::Current;
            face.strip.color
                = tabDisplayColor(model.activeWindowStripColor(), QColor::fromRgbF(0.035f, 0.24f, 0.57f));
            face.strip.opacity = 0.95;
        } else if (in.previous) {
            face.strip.kind = GroupStrip::Kind::Previous;
            face.strip.color
                = tabDisplayColor(model.lastWindowStripColor(), QColor::fromRgbF(0.025f, 0.17f, 0.4f));
            face.strip.opacity = 0.72;
        }
    }

    // Unlike the strips, this passes no fallback colour, so the result can stay empty and the row
    // then has no colour layer.
    face.surfaceColor = tabDisplayColor(appearance::effectiveTaskColorName(
        model, item.id, item.bundleIdentifier, tracking::isCurrentWorkspaceNonDesktop(model)));
    face.surfaceGlass = model.speedOverriddenBool(u"appColorsGlass", model.applicationColorsUseGlass());

    // Both are needed: the item's own badge flag and the attention state handed in by the caller.
    face.badge = item.hasNotificationBadge && in.attention;
    face.badgeStyle = model.speedOverriddenString(u"badgeStyle", model.notificationBadgeStyle());
    return face;
}

} // namespace deze
