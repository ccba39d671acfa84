#pragma once

namespace deze::install {

// The Remove Old Versions dialog, for the uninstall of this folder: the dialog is drawn by the
// views, which implement this.
class OldVersionsRemoval {
public:
    virtual ~OldVersionsRemoval() = default;
    // Lists the old copies, removes the ones the user keeps ticked, or reminds them to remove
    // the copies by hand; returns when done. Shows nothing when there is no old copy.
    virtual void showOldVersionsRemoval() = 0;
};

} // namespace deze::install
