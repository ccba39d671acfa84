/*
 * Answers window and Space queries from SimDesktop's current state, holding none of its own. The
 * order of the desktop's window list serves as the stacking order, front first. A missing result
 * means the service is unavailable, which callers must tell apart from an empty list. Only
 * switchToSpace changes the desktop.
 */
#include "platform/sim/SimWindowServer.h"

#include "platform/sim/SimDesktop.h"

namespace deze::sim {

using namespace platform;

std::optional<QList<WindowInfo>> SimWindowServer::copyWindowList(
    std::uint32_t options, std::uint32_t relativeTo)
{
    if (desktop_.windowListFails)
        return std::nullopt;
    const bool above = options & WindowListOnScreenAboveWindow;
    const bool below = options & WindowListOnScreenBelowWindow;
    const bool including = options & WindowListIncludingWindow;
    // Number 0 means no reference window: the position filter is then off, though the above and
    // below options still leave out windows that are off screen.
    const bool relative = relativeTo != 0 && (above || below || including);
    // Turns true at the reference window: those met earlier are above it, those met later below.
    // With windows 5, 7, 9 and reference 7, above plus including gives 5 and 7. If the reference
    // is not in the list, above takes all and below none.
    bool seenRelative = false;
    QList<WindowInfo> list;
    for (const auto& w : desktop_.windows_) {
        const bool isRelative = w.number == relativeTo;
        if (isRelative)
            seenRelative = true;
        const auto* app = desktop_.application(w.pid);
        // A window without a known application counts as off screen. Space 0 puts a window on
        // every Space, and showing the desktop hides only layer 0.
        const bool onScreen = !w.minimized && app && !app->hidden
            && (w.space == 0 || w.space == desktop_.currentSpace_)
            && !(desktop_.showingDesktop_ && w.layer == 0);
        if (relative) {
            const bool wanted = (isRelative && including) || (above && !seenRelative && !isRelative)
                || (below && seenRelative && !isRelative);
            if (!wanted)
                continue;
        }
        // The reference window itself, when asked for, is kept even if it is minimized or hidden.
        if ((options
                & (WindowListOnScreenOnly | WindowListOnScreenAboveWindow | WindowListOnScreenBelowWindow))
            && !onScreen && !(isRelative && including))
            continue;
        WindowInfo info;
        info.number = w.number;
        info.ownerPid = w.pid;
        if (app)
            info.ownerName = app->name;
        info.layer = w.layer;
        info.bounds = w.frame;
        if (desktop_.windowNamesVisible)
            info.name = w.title;
        info.alpha = w.alpha;
        info.onScreen = onScreen;
        list.append(info);
    }
    return list;
}

std::optional<QList<std::uint32_t>> SimWindowServer::windowsInSpace(std::uint64_t spaceId)
{
    if (!desktop_.spacesAvailable)
        return std::nullopt;
    QList<std::uint32_t> numbers;
    // An unknown Space gives an empty list, not a missing one.
    if (!desktop_.space(spaceId))
        return numbers;
    for (const auto& w : desktop_.windows_)
        if (w.space == spaceId || w.space == 0)
            numbers.append(w.number);
    return numbers;
}

std::optional<QList<DisplaySpaces>> SimWindowServer::managedDisplaySpaces()
{
    if (!desktop_.spacesAvailable)
        return std::nullopt;
    // All Spaces are reported under a single display, however many screens there are.
    DisplaySpaces display;
    display.displayIdentifier = QStringLiteral("Main");
    QList<SpaceInfo> spaces;
    for (const auto& s : desktop_.spaces_) {
        SpaceInfo info;
        info.type = s.type;
        info.id64 = s.id;
        info.managedSpaceId = s.id;
        info.uuid = s.uuid;
        if (!s.name.isEmpty())
            info.nameUpper = s.name;
        // Tiles and the process id are filled in for this type alone; other Spaces leave them at
        // their defaults.
        if (s.type == 4) {
            info.tiles = s.tiles;
            info.pid = s.pid;
        }
        spaces.append(info);
    }
    display.spaces = spaces;
    // Left at its default when the current id matches no Space.
    if (const auto* current = desktop_.space(desktop_.currentSpace_))
        display.currentSpace = CurrentSpaceMarker { current->id, current->id, current->uuid };
    return QList<DisplaySpaces> { display };
}

std::optional<std::uint64_t> SimWindowServer::currentSpaceId()
{
    // An id of 0 means there is no current Space, reported like an unavailable service.
    if (!desktop_.spacesAvailable || desktop_.currentSpace_ == 0)
        return std::nullopt;
    return desktop_.currentSpace_;
}

bool SimWindowServer::switchToSpace(std::uint64_t spaceId)
{
    // A refused switch returns before the record, so the log holds only switches that went ahead.
    if (!desktop_.directSpaceSwitching || !desktop_.space(spaceId))
        return false;
    desktop_.record(QStringLiteral("switch space %1").arg(spaceId));
    desktop_.switchToSpace(spaceId);
    return true;
}

} // namespace deze::sim
