#pragma once

#include <QString>

namespace deze {

// What the settings' stacks-glyph button shows: the free overlay text when set, else the glyph,
// else "None" in italics.
struct StacksGlyphButtonLabel {
    enum class Kind { Text, Glyph, None } kind = Kind::None;
    QString content; // the text or the symbol name; "None" for Kind::None
};
StacksGlyphButtonLabel stacksGlyphButtonLabel(const QString& freeGroupOverlay, const QString& glyph);

} // namespace deze
