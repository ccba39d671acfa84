/*
 * Chooses the Start button's glyph: "Custom" yields the custom text untouched, even when empty,
 * and an unrecognised choice yields Ⓞ.
 */
#include "appearance/StartButtonGlyph.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::appearance {

QString startButtonGlyph(const QString& startIconChoice, const QString& customStartIcon)
{
    if (startIconChoice == u"Custom")
        return customStartIcon;
    if (startIconChoice == u"Ⓞ" || startIconChoice == u"𝙤")
        return startIconChoice;
    return u"Ⓞ"_s;
}

} // namespace deze::appearance
