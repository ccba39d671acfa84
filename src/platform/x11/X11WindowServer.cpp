/*
 * Answers window-list and Space queries from what the X11 clients object reports, keeping no state
 * of its own. Each query reads afresh, so two calls in a row may see different windows or
 * desktops. The client list is walked backwards, which makes the results run from front to back.
 * An empty optional means the state could not be read or there are no desktops, while an empty
 * list is a real answer.
 */
#include "platform/x11/X11WindowServer.h"

#include "platform/linux/ProcFs.h"

#include <map>

namespace deze::x11 {

using namespace platform;

namespace {
constexpr std::uint32_t kEveryDesktop = 0xFFFFFFFFu;
}

std::optional<QList<WindowInfo>> X11WindowServer::copyWindowList(
    std::uint32_t options, std::uint32_t relativeTo)
{
    auto all = clients_.readAll();
    if (!all)
        return std::nullopt;
    auto& connection = clients_.connection();
    const auto desktop = clients_.desktopState();
    const bool above = options & WindowListOnScreenAboveWindow;
    const bool below = options & WindowListOnScreenBelowWindow;
    const bool including = options & WindowListIncludingWindow;
    // With relativeTo 0, or none of these three options, no window is filtered by position.
    const bool relative = relativeTo != 0 && (above || below || including);
    // Asking for the windows above or below another implies on-screen windows only.
    const bool onScreenOnly
        = options & (WindowListOnScreenOnly | WindowListOnScreenAboveWindow | WindowListOnScreenBelowWindow);
    std::map<std::int32_t, QString> names;
    bool seenRelative = false;
    QList<WindowInfo> list;
    for (auto it = all->rbegin(); it != all->rend(); ++it) {
        const auto& c = *it;
        const bool isRelative = c.window == relativeTo;
        // Set before the test below, so the window itself counts as neither above nor below. With
        // A, B, C from front to back and B as relativeTo, above keeps A, below keeps C, and only
        // the including option keeps B.
        seenRelative |= isRelative;
        if (relative) {
            const bool wanted = (isRelative && including) || (above && !seenRelative)
                || (below && seenRelative && !isRelative);
            if (!wanted)
                continue;
        }
        const bool isDesktop = c.hasType(connection.atom(Atom::TypeDesktop));
        if (isDesktop && (options & WindowListExcludeDesktopElements))
            continue;
        const bool minimized = c.iconic || c.hasState(connection.atom(Atom::StateHidden));
        // A window that names no desktop counts as being on the current one; windowsInSpace leaves
        // such a window out.
        const bool onDesktop = !c.desktop || *c.desktop == kEveryDesktop || *c.desktop == desktop.current;
        const bool onScreen = !minimized && onDesktop && (!desktop.showingDesktop || isDesktop);
        // The window asked for by the including option is listed even when it is minimized or on
        // another desktop.
        if (onScreenOnly && !onScreen && !(isRelative && including))
            continue;
        WindowInfo info;
        info.number = c.window;
        if (isProcessless(c.pid)) {
            info.ownerPid = c.pid;
            info.ownerName = c.wmClass;
        } else if (c.pid > 0) {
            info.ownerPid = c.pid;
            // Names are kept for this call only: a process with many windows is looked up once,
            // and a reused pid cannot bring back an old name later.
            auto name = names.find(c.pid);
            if (name == names.end())
                name = names.emplace(c.pid, native::procfs::name(c.pid)).first;
            info.ownerName = name->second;
        }
        info.layer = isDesktop ? desktopLayer : c.hasType(connection.atom(Atom::TypeDock)) ? dockLayer : 0;
        info.bounds = c.frame;
        info.name = c.title;
        info.alpha = c.opacity.value_or(1.0);
        info.onScreen = onScreen;
        list.append(info);
    }
    return list;
}

std::optional<QList<std::uint32_t>> X11WindowServer::windowsInSpace(std::uint64_t spaceId)
{
    if (!clients_.isValid())
        return std::nullopt;
    const auto desktop = clients_.desktopState();
    if (desktop.count == 0)
        return std::nullopt;
    QList<std::uint32_t> numbers;
    // An id out of range gives an empty list; stopping 0 here also keeps the subtraction below
    // from wrapping.
    if (spaceId == 0 || spaceId > desktop.count)
        return numbers;
    auto all = clients_.readAll();
    if (!all)
        return std::nullopt;
    const auto index = static_cast<std::uint32_t>(spaceId - 1);
    for (auto it = all->rbegin(); it != all->rend(); ++it)
        if (it->desktop && (*it->desktop == index || *it->desktop == kEveryDesktop))
            numbers.append(it->window);
    return numbers;
}

std::optional<QList<DisplaySpaces>> X11WindowServer::managedDisplaySpaces()
{
    if (!clients_.isValid())
        return std::nullopt;
    const auto desktop = clients_.desktopState();
    if (desktop.count == 0)
        return std::nullopt;
    DisplaySpaces display;
    display.displayIdentifier = QStringLiteral("Main");
    QList<SpaceInfo> spaces;
    for (std::uint32_t i = 0; i < desktop.count; ++i) {
        SpaceInfo s;
        s.type = 0;
        s.id64 = i + 1;
        s.managedSpaceId = i + 1;
        // The name list may be shorter than the desktop count; a missing or blank name leaves
        // nameUpper unset.
        if (const auto name = desktop.names.value(static_cast<qsizetype>(i)); !name.trimmed().isEmpty())
            s.nameUpper = name;
        spaces.append(s);
    }
    display.spaces = spaces;
    display.currentSpace
        = CurrentSpaceMarker { .id64 = desktop.current + 1, .managedSpaceId = desktop.current + 1 };
    return QList<DisplaySpaces> { display };
}

std::optional<std::uint64_t> X11WindowServer::currentSpaceId()
{
    if (!clients_.isValid())
        return std::nullopt;
    const auto desktop = clients_.desktopState();
    if (desktop.count == 0)
        return std::nullopt;
    return desktop.current + 1;
}

bool X11WindowServer::switchToSpace(std::uint64_t spaceId)
{
    if (!clients_.isValid())
        return false;
    const auto desktop = clients_.desktopState();
    // With four desktops the ids 1 to 4 pass and become indexes 0 to 3.
    if (spaceId == 0 || spaceId > desktop.count)
        return false;
    clients_.switchDesktop(static_cast<std::uint32_t>(spaceId - 1));
    // True means the switch was asked for; nothing here waits for the desktop to change.
    return true;
}

} // namespace deze::x11
