#pragma once

#include "switcher/views/SwitcherMode.h"

namespace deze::switcher {

// The tiles layout between the card's dividers: Previous Strips, Workspaces, Recent Tabs with the
// Show Desktop tile first, and every window of every group in the Windows grid, each element
// under the identifier that scroll requests name. Built from the state; while the state lists the
// same elements at the same size they are restyled in place (a picture arriving changes only its
// tile).
class SwitcherTilesContent final : public SwitcherMode {
    Q_OBJECT
public:
    // With the drag hovers, a window tile opens its window after an outside drag rests on it.
    explicit SwitcherTilesContent(const SwitcherModeInputs& inputs, QWidget* parent = nullptr);

    const QHash<QString, RunningAppItem>& windowTiles() const override { return windowTiles_; }

    // The Show Desktop tile's glyph size for a thumbnail size.
    static double desktopGlyphSize(double thumbnailSize);

protected:
    // The state's elements, and the tiles' size.
    QStringList shapeNow() const override;

private:
    QHash<QString, RunningAppItem> windowTiles_;
};

} // namespace deze::switcher
