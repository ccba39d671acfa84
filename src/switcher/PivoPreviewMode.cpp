/*
 * Converts the preview mode to its stored text and back, both through the one switch in rawValue,
 * so changing a text there makes settings saved with the old one read as Tiles.
 */
#include "switcher/PivoPreviewMode.h"

namespace deze::switcher {

using namespace Qt::StringLiterals;

QString rawValue(PivoPreviewMode mode)
{
    switch (mode) {
    case PivoPreviewMode::tiles:
        return u"Tiles"_s;
    case PivoPreviewMode::thumbnails:
        return u"Thumbnails"_s;
    case PivoPreviewMode::focusWindow:
        return u"Focus Window"_s;
    case PivoPreviewMode::noPreview:
        return u"No Preview"_s;
    }
    return u"Tiles"_s;
}

PivoPreviewMode previewModeFromRaw(const QString& raw)
{
    for (const PivoPreviewMode mode : allPreviewModes) {
        if (rawValue(mode) == raw)
            return mode;
    }
    return PivoPreviewMode::tiles;
}

} // namespace deze::switcher
