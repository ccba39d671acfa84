/*
 * Tests the two strings in a fixed order, so a non-empty overlay hides the glyph: "AB" with "star"
 * gives Text "AB".
 */
#include "taskbar/groups/AllWindowsGlyph.h"

using namespace Qt::StringLiterals;

namespace deze {

StacksGlyphButtonLabel stacksGlyphButtonLabel(const QString& freeGroupOverlay, const QString& glyph)
{
    if (!freeGroupOverlay.isEmpty())
        return { StacksGlyphButtonLabel::Kind::Text, freeGroupOverlay };
    if (!glyph.isEmpty())
        return { StacksGlyphButtonLabel::Kind::Glyph, glyph };
    return { StacksGlyphButtonLabel::Kind::None, u"None"_s };
}

} // namespace deze
