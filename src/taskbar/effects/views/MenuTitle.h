#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QMenu;

namespace deze {

// The text a menu entry is given for a title that is shown as it stands. Menus read "&" as the
// mark of a keyboard mnemonic ("Help & About" would show as "Help About" with the "A"
// underlined); here every "&" is doubled so that it shows, and no entry gets a mnemonic.
QString menuTitle(QString title);

// A menu entry's 13-point glyph in the menu's text colour, at its pixel ratio.
QIcon menuGlyphIcon(const QMenu& menu, const QString& symbol);
// The same glyph in `color`: a swatch beside a colour's name.
QIcon menuGlyphIcon(const QMenu& menu, const QString& symbol, const QColor& color);

} // namespace deze
