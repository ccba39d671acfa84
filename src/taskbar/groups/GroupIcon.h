#pragma once

#include "model/TaskRecords.h"

#include <QColor>
#include <QString>

#include <optional>

namespace deze {

// How a group's icon is drawn; the first rule that applies decides.
struct GroupIconChoice {
    enum class Kind {
        AllWindowsIcon, // the All Windows group's own icon, never the theme picture
        ThemeImage, // a custom group's theme picture for "customGroupIcon"
        Symbol, // a system symbol named by an "sf:" glyph
        Character, // a text glyph
        ApplicationIcon, // the group's icon, marked as a workspace when its first window is one
    };
    Kind kind = Kind::ApplicationIcon;
    QString text; // the symbol's name or the character
    bool workspace = false;
    bool ownHue = false; // the symbol in the group's own hue, not the taskbar ink
};

// The glyph a new custom group receives.
inline const QString defaultCustomGroupGlyph = QStringLiteral("sf:square.grid.2x2.fill");

GroupIconChoice groupIconChoice(const RunningAppGroup& group, bool hasThemeImage);

// The colour of a default-glyph custom group: its hue at saturation 0.72, brightness 0.96.
QColor groupIconHueColor(double hue);

// The font size of a symbol or character icon: 0.64 of the icon's size.
inline double groupIconGlyphPointSize(double size)
{
    return size * 0.64;
}

} // namespace deze
