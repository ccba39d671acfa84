#pragma once

#include "model/StateTypes.h"
#include "platform/WindowServer.h"

#include <optional>

namespace deze::platform {
class Workspace;
}

namespace deze::workspaces {

// The one reader of the window server's Spaces: the usable Spaces of the main display (or the
// first one) as workspace records, with their names and the current one. Reads afresh each time.
class ManagedSpacesReader {
public:
    ManagedSpacesReader(platform::WindowServer& windowServer, platform::Workspace& workspace)
        : windowServer_(windowServer), workspace_(workspace)
    { }

    // Nothing when the Spaces cannot be read, when no display is described, or when the selected
    // display lists no Spaces; an empty list when it lists none that are usable.
    std::optional<WorkspaceList> readManagedWorkspaceTasks();

    // A tile of a full-screen Space that is a real window: it has a process and a window number.
    static bool isFullScreenTileEntry(const platform::SpaceTile& tile);

private:
    platform::WindowServer& windowServer_;
    platform::Workspace& workspace_;
};

} // namespace deze::workspaces
