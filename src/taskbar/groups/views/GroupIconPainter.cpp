/*
 * Paints a group's icon in one of two ways, after groupIconChoice() has settled which kind the
 * group gets. Pictures go through the task icon painter, which receives opacity and tilt as
 * arguments. Symbols and characters are drawn as text straight onto the painter, with the opacity
 * set on it and no tilt.
 */
#include "taskbar/groups/views/GroupIconPainter.h"

#include "appearance/Glyphs.h"
#include "taskbar/effects/views/TaskIconPainter.h"
#include "taskbar/groups/GroupIcon.h"

#include <QPainter>

namespace deze {

void paintGroupIcon(QPainter& painter, TaskIconPainter& icons, const QRectF& square,
    const RunningAppGroup& group, const GroupIconLook& look)
{
    using Kind = GroupIconChoice::Kind;
    // An optional that holds a null image counts as no theme picture, the same as an empty one.
    const GroupIconChoice choice = groupIconChoice(group, look.themeImage && !look.themeImage->isNull());
    const double size = square.width();
    switch (choice.kind) {
    case Kind::AllWindowsIcon:
    case Kind::ApplicationIcon:
        icons.paintWorkspaceAwareTaskIcon(
            painter, square, group.icon, choice.workspace, look.iconOpacity, look.ink, look.tiltDegrees);
        return;
    case Kind::ThemeImage:
        icons.paintOriginalIcon(painter, square, *look.themeImage, look.iconOpacity, look.tiltDegrees);
        return;
    case Kind::Symbol: {
        painter.save();
        // Multiplied rather than set, so an opacity the caller already put on the painter still
        // counts: 0.5 there and 0.8 here give 0.4.
        painter.setOpacity(painter.opacity() * look.iconOpacity);
        const QColor colour = choice.ownHue ? groupIconHueColor(look.hue) : look.ink;
        // The glyph provider draws its own fallback for a name it does not know.
        appearance::Glyphs::draw(painter, square, choice.text, groupIconGlyphPointSize(size),
            appearance::GlyphWeight::Regular, colour);
        painter.restore();
        return;
    }
    case Kind::Character: {
        painter.save();
        painter.setOpacity(painter.opacity() * look.iconOpacity);
        QFont font = painter.font();
        font.setPointSizeF(groupIconGlyphPointSize(size));
        painter.setFont(font);
        painter.setPen(look.ink);
        painter.drawText(square, Qt::AlignCenter, choice.text);
        painter.restore();
        return;
    }
    }
}

} // namespace deze
