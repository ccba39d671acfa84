/*
 * Decides what a group tab shows and what its click and close glyph do, reading the group and the
 * model without changing either. Small predicates sort groups into All Windows, custom,
 * single-window and the rest, and the click, close, colour and face decisions build on them. The
 * face is computed in one pass from the model, the group and the inputs measured by the caller, so
 * an equal result means there is nothing new to draw. Window ids are told apart as workspace or
 * ordinary by their parsed kind.
 */
#include "taskbar/groups/GroupTabRules.h"

#include "appearance/IconTilt.h"
#include "appearance/TabColors.h"
#include "model/AppModel.h"
#include "model/EntryId.h"
#include "taskbar/effects/TaskbarRoutines.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

// Looks only at the kind of the id, so it also holds for a workspace that is no longer managed;
// workspaceTask makes that further check.
bool isWorkspaceID(const QString& id)
{
    return EntryId::kindOf(id) == EntryId::Kind::Workspace;
}

bool firstWindowIsWorkspace(const RunningAppGroup& group)
{
    return !group.windows.isEmpty() && isWorkspaceID(group.windows.front().id);
}

bool anyWindow(const RunningAppGroup& group, const auto& test)
{
    return std::any_of(group.windows.begin(), group.windows.end(), test);
}

} // namespace

bool isAllWindowsGroup(const RunningAppGroup& group)
{
    return group.id == allWindowsGroupID;
}

bool isSingleWindowGroup(const RunningAppGroup& group)
{
    return !group.isCustom && group.windows.size() == 1;
}

// Each managed workspace is turned into its full id text and compared with the whole task id, so
// the id format stays in EntryId. An id of another kind returns before the list is read.
std::optional<ManagedWorkspaceTask> workspaceTask(const AppModel& model, const QString& taskID)
{
    if (!isWorkspaceID(taskID))
        return std::nullopt;
    for (const ManagedWorkspaceTask& ws : model.managedWorkspaceTasks())
        if (EntryId::workspace(ws.id).text() == taskID)
            return ws;
    return std::nullopt;
}

std::optional<RunningAppItem> loneWindowItem(const AppModel& model, const RunningAppGroup& group)
{
    if (model.zudizovDovrinMode() || !isSingleWindowGroup(group))
        return std::nullopt;
    return group.windows.front();
}

// Custom groups answer false whatever they hold. Among the others only a lone workspace does: an
// empty group, one ordinary window and several windows all give true.
bool showsAsGroup(const RunningAppGroup& group)
{
    if (group.isCustom)
        return false;
    if (group.windows.size() != 1)
        return true;
    return !isWorkspaceID(group.windows.front().id);
}

QString customGroupKey(const RunningAppGroup& group)
{
    // Cuts seven characters without checking them, so call it only for ids that carry the prefix:
    // "custom:ab" gives "ab".
    return group.id.mid(QStringLiteral("custom:").size());
}

GroupClick groupClick(const AppModel& model, const RunningAppGroup& group)
{
    // Passing this test guarantees exactly one window, which makes front() below valid.
    if (model.zudizovDovrinMode() || !isSingleWindowGroup(group))
        return GroupClick::OpenWindowList;
    // A workspace id that matches no managed workspace falls through to ActivateWindow.
    if (workspaceTask(model, group.windows.front().id))
        return GroupClick::OpenWorkspace;
    return GroupClick::ActivateWindow;
}

GroupClose groupClose(const RunningAppGroup& group)
{
    if (isAllWindowsGroup(group))
        return GroupClose::None;
    // Empty, custom and multi-window groups all ask first, even a custom group with one window.
    // Past this line the group has exactly one window.
    if (!isSingleWindowGroup(group))
        return GroupClose::ConfirmCloseGroup;
    // Whatever the Dovrin mode: a lone window or workspace closes without a question.
    return isWorkspaceID(group.windows.front().id) ? GroupClose::CloseWorkspace : GroupClose::CloseWindow;
}

QString groupColorID(const AppModel& model, const RunningAppGroup& group)
{
    if (const auto lone = loneWindowItem(model, group))
        return lone->id;
    return group.id;
}

// The order is the priority: a non-empty preset overlay text beats a chosen symbol, and the two
// icons remain when neither is set.
StackGlyph stackGlyph(const AppModel& model)
{
    if (const QString text = model.freePresetGroupOverlay(); !text.isEmpty())
        return { StackGlyph::Kind::Text, text };
    if (model.allWindowsGlyphChosen())
        return { StackGlyph::Kind::Symbol, model.allWindowsGlyph() };
    return { StackGlyph::Kind::TwoIcons, {} };
}

// The order of steps matters: the hidden-title zoom and the stretch inset are settled first,
// because the zoom label, the magnified rectangle and the icon position are derived from them. All
// Windows is excluded from most parts and gets neither icon, strip nor badge.
GroupFace groupFace(const AppModel& model, const RunningAppGroup& group, const GroupFace::Inputs& in)
{
    GroupFace face;
    face.allWindows = isAllWindowsGroup(group);
    const QString location = model.taskbarLocation();
    const bool top = isTopLocation(location);
    const QString magnification
        = model.speedOverriddenString(u"magnification", model.taskbarMagnificationMode());
    const bool magnifying = magnification != u"None"_s && !model.taskbarIsHidden();

    face.title = !group.isCustom && group.windows.size() == 1 ? group.windows.front().name : group.appName;
    face.showsTitle = !face.allWindows && in.titleVisible;
    // Needs the title to be hidden, and is ruled out at the three left and right locations named
    // here.
    face.zoomShowsHiddenTitle = model.zoomAlwaysTitle() && !face.allWindows && !in.titleVisible
        && location != u"leftSide"_s && location != u"rightSide"_s && location != u"leftAlt"_s;
    if (model.zudizovDovrinMode() && model.speedOverriddenBool(u"stretchToFit", model.taskbarStretchToFit())
        && !face.allWindows && !in.titleVisible && in.buttonWidth > 48.5)
        face.stretchToFitInset = std::floor((in.buttonWidth - 39) * 0.5);

    if (face.allWindows)
        face.showsStackGlyph = false;
    else if (model.allWindowsGlyphChosen() && model.allWindowsGlyph().isEmpty())
        face.showsStackGlyph = false;
    else if (!group.isCustom && group.windows.size() < 2)
        face.showsStackGlyph = false;
    else
        face.showsStackGlyph = model.showStacksGlyphWithoutLabels();

    face.magnifying = magnifying;
    face.magnificationMode = magnification;
    const bool labelled = in.zoomTaskbarTexts || face.zoomShowsHiddenTitle;
    face.coverContent = face.allWindows || labelled;
    if (face.allWindows) {
        face.hasZoomLabel = true;
        face.zoomLabelWidth = in.buttonWidth;
    } else if (labelled) {
        // The label covers the 39-wide block when stretched, else the whole tab, plus 160 for a
        // title that is normally hidden. A stretched tab with such a title gives 39 + 160 = 199.
        face.hasZoomLabel = true;
        face.zoomLabelWidth
            = (face.stretchToFitInset ? 39 : in.buttonWidth) + (face.zoomShowsHiddenTitle ? 160 : 0);
    }
    if (face.zoomShowsHiddenTitle)
        face.labelExtraWidth = in.rightToLeft ? -160 : 160;
    if (!face.allWindows) {
        if (!face.stretchToFitInset) {
            // A labelled tab that is not stretched leaves visualRect empty, which means the whole
            // tab is magnified.
            if (!labelled)
                face.visualRect = QRectF(7, 1.5, 25, 25);
        } else {
            const double d = *face.stretchToFitInset;
            face.visualRect = labelled ? QRectF(d, 0, 39, 28) : QRectF(d + 7, 1.5, 25, 25);
        }
    }
    face.tiltArea = firstWindowIsWorkspace(group) && !face.allWindows ? appearance::TiltIconsArea::workspaces
                                                                      : appearance::TiltIconsArea::taskbar;
    if (!face.allWindows) {
        const double x = face.stretchToFitInset.value_or(0) + 7;
        QRectF icon(x, 1.5, 25, 25);
        // Mirrors the icon within the button: at width 120 an unstretched icon spans 7 to 32, so
        // its left edge moves to 120 - 32 = 88 and the margin of 7 is kept on the other side.
        if (in.rightToLeft)
            icon.moveLeft(in.buttonWidth - icon.right());
        face.iconRect = icon;
    }
    // The ink carries the text opacity already, light or white: the title takes it once.
    face.titleOpacity = 1.0;

    const bool anyActive = anyWindow(group, [](const RunningAppItem& w) { return w.isActive; });
    face.isActive = anyActive && !in.currentWorkspaceNonDesktop && !face.allWindows;
    face.inverted = model.invertTaskbarButtonHighlight();
    // While attention is shown in full-badge mode the badge colour replaces the group's own. If
    // the badge has no colour name, the face has none either; it does not fall back to the own
    // colour.
    if (model.notificationBadgeFull() && !face.allWindows && in.attention)
        face.colorName = in.badgeColorName;
    else
        face.colorName = in.ownColorName;
    if (face.allWindows)
        face.fallbackColor = QColor(Qt::white);

    if (model.blueStripsEnabled() && !face.allWindows) {
        face.strip.height = top ? 3 : 2;
        // Both stored window ids are optional, so each comparison tests for presence before
        // reading the value.
        const auto stripID = model.activeBlueStripWindowID();
        const bool current = anyWindow(
            group, [&](const RunningAppItem& w) { return w.isActive || (stripID && w.id == *stripID); });
        const auto previousID = model.singleAppPreviousWindowID();
        // With the setting on, any window in the group may match the previous one; with it off,
        // only a group of exactly one window qualifies, and the caller's flag decides.
        const bool previous = model.includeSingleAppWindowsInPreviousStrips()
            ? anyWindow(group, [&](const RunningAppItem& w) { return previousID && w.id == *previousID; })
            : group.windows.size() == 1 && in.lonePreviousTask;
        // Current wins when a group qualifies for both strips. If neither applies, the kind stays
        // None although the height has been set.
        if (current) {
            face.strip.kind = GroupStrip::Kind::Current;
            face.strip.color = appearance::tabDisplayColor(
                model.activeWindowStripColor(), QColor::fromRgbF(0.035f, 0.24f, 0.57f));
            face.strip.opacity = in.blueStripAtTop ? 1.0 : 0.95;
        } else if (previous) {
            face.strip.kind = GroupStrip::Kind::Previous;
            face.strip.color = appearance::tabDisplayColor(
                model.lastWindowStripColor(), QColor::fromRgbF(0.025f, 0.17f, 0.4f));
            face.strip.opacity = in.blueStripAtTop ? 1.0 : 0.72;
        }
    }

    face.badge = in.attention && !face.allWindows;
    face.badgeStyle = model.speedOverriddenString(u"badgeStyle", model.notificationBadgeStyle());
    face.badgeText = appearance::notificationBadgeDotText(in.attentionLabel);
    face.badgeTurn = appearance::badgeTurn(face.badgeStyle, location);
    face.badgeAtBottom = top;
    return face;
}

} // namespace deze
