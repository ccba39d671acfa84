#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>

namespace deze::platform {

// One entry of the window server's list. Every field may be missing, as a key of the system's
// dictionary can be; callers reject what they cannot use. Bounds are the window's outer frame in
// the layer's coordinates (global, top-left origin, logical pixels).
struct WindowInfo {
    std::optional<std::uint32_t> number;
    std::optional<std::int32_t> ownerPid;
    std::optional<QString> ownerName;
    std::optional<std::int64_t> layer; // 0: ordinary windows
    std::optional<QRectF> bounds;
    std::optional<QString> name; // the title
    std::optional<double> alpha;
    std::optional<bool> onScreen;
};

// The layer of a desktop window (the system's desktop level).
inline constexpr std::int64_t desktopWindowLayer = -2147483623;

// The list options, with the system's bit values.
enum WindowListOption : std::uint32_t {
    WindowListAll = 0,
    WindowListOnScreenOnly = 1 << 0,
    WindowListOnScreenAboveWindow = 1 << 1,
    WindowListOnScreenBelowWindow = 1 << 2,
    WindowListIncludingWindow = 1 << 3,
    WindowListExcludeDesktopElements = 1 << 4,
};

// One tile of a full-screen Space: the window it shows.
struct SpaceTile {
    std::optional<std::int32_t> pid;
    std::optional<std::uint32_t> tileWindowId;
    std::optional<std::uint32_t> fsWid;
    std::optional<QString> appName;
};

// One Space as the window server describes it. Type 0 is a desktop, 4 a full-screen Space.
struct SpaceInfo {
    std::optional<std::int64_t> type;
    std::optional<std::uint64_t> id64;
    std::optional<std::uint64_t> managedSpaceId;
    std::optional<QString> uuid;
    std::optional<QString> nameUpper; // "Name"
    std::optional<QString> nameLower; // "name"
    std::optional<QList<SpaceTile>> tiles; // TileLayoutManager.TileSpaces
    std::optional<std::int32_t> pid;
    std::optional<std::uint32_t> tileWindowId;
    std::optional<std::uint32_t> fsWid;
};

// The marker of the current Space of a display.
struct CurrentSpaceMarker {
    std::optional<std::uint64_t> id64;
    std::optional<std::uint64_t> managedSpaceId;
    std::optional<QString> uuid;
};

struct DisplaySpaces {
    std::optional<QString> displayIdentifier; // "Main" for the main display
    std::optional<QList<SpaceInfo>> spaces;
    std::optional<CurrentSpaceMarker> currentSpace;
};

// The window server: which windows exist, front to back, and the Spaces they live on. Every call
// reads afresh; nothing answers from a cache of the caller's. Main thread.
class WindowServer {
public:
    virtual ~WindowServer() = default;

    // Front to back. `relativeTo` is the window of the above/below/including options. Nothing when
    // the list cannot be read (an empty list is a valid answer).
    virtual std::optional<QList<WindowInfo>> copyWindowList(
        std::uint32_t options, std::uint32_t relativeTo = 0)
        = 0;

    // The window numbers on one Space; nothing when the window server cannot tell.
    virtual std::optional<QList<std::uint32_t>> windowsInSpace(std::uint64_t spaceId) = 0;

    // The managed Spaces of every display; nothing when the Spaces cannot be read at all.
    virtual std::optional<QList<DisplaySpaces>> managedDisplaySpaces() = 0;

    // The current Space of the main display, when known.
    virtual std::optional<std::uint64_t> currentSpaceId() = 0;

    // Makes a Space current where the system lets a program do so (a request; the change shows in
    // the active-Space notification). False where only the user's keys and gestures can.
    virtual bool switchToSpace(std::uint64_t spaceId)
    {
        (void)spaceId;
        return false;
    }
};

} // namespace deze::platform
