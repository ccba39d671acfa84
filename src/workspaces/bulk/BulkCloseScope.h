#pragma once

namespace deze::workspaces {

// What a bulk close takes: every window, the full-screen workspaces, both, or every application.
// The numbers are the ones the menus have always used.
enum class BulkCloseScope {
    TabsOnly = 0,
    Workspaces = 1,
    Everything = 2,
    QuitEverything = 3,
};

} // namespace deze::workspaces
