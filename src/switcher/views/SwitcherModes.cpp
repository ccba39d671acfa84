/*
 * Maps preview modes to the functions that build their content; thumbnails, focusWindow and
 * noPreview share the list maker, while tiles has its own.
 */
#include "switcher/views/SwitcherMode.h"

#include "switcher/views/SwitcherListContent.h"
#include "switcher/views/SwitcherTilesContent.h"

#include <array>

namespace deze::switcher {

namespace {

template<typename Mode> SwitcherMode* make(const SwitcherModeInputs& inputs)
{
    return new Mode(inputs);
}

} // namespace

std::span<const SwitcherModeEntry> switcherModes()
{
    // Static, because the returned span only points at the entries and does not keep them alive.
    static const std::array modes {
        SwitcherModeEntry { PivoPreviewMode::tiles, make<SwitcherTilesContent> },
        SwitcherModeEntry { PivoPreviewMode::thumbnails, make<SwitcherListContent> },
        SwitcherModeEntry { PivoPreviewMode::focusWindow, make<SwitcherListContent> },
        SwitcherModeEntry { PivoPreviewMode::noPreview, make<SwitcherListContent> },
    };
    return modes;
}

SwitcherModeMaker switcherModeMaker(PivoPreviewMode previewMode)
{
    for (const SwitcherModeEntry& entry : switcherModes())
        if (entry.previewMode == previewMode)
            return entry.make;
    // A preview mode without an entry falls back to the list.
    return make<SwitcherListContent>;
}

} // namespace deze::switcher
