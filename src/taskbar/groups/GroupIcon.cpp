/*
 * Decides which kind of icon a group gets, by rules tested in order with an early return, and
 * turns a stored hue into a colour.
 */
#include "taskbar/groups/GroupIcon.h"

#include "model/EntryId.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace deze {

GroupIconChoice groupIconChoice(const RunningAppGroup& group, bool hasThemeImage)
{
    using Kind = GroupIconChoice::Kind;
    if (group.id == u"deze-all-windows"_s)
        return { .kind = Kind::AllWindowsIcon };
    if (group.isCustom && hasThemeImage)
        return { .kind = Kind::ThemeImage };
    if (group.customIconGlyph) {
        const QString& glyph = *group.customIconGlyph;
        // The three-character prefix is cut off, so "sf:star" yields "star". The group's own hue
        // needs both a custom group and exactly the default glyph.
        if (glyph.startsWith(u"sf:"_s))
            return { .kind = Kind::Symbol,
                .text = glyph.mid(3),
                .ownHue = group.isCustom && glyph == defaultCustomGroupGlyph };
        return { .kind = Kind::Character, .text = glyph };
    }
    // The emptiness test must come first, as front() needs at least one window.
    const bool workspace
        = !group.windows.isEmpty() && EntryId::kindOf(group.windows.front().id) == EntryId::Kind::Workspace;
    return { .kind = Kind::ApplicationIcon, .workspace = workspace };
}

QColor groupIconHueColor(double hue)
{
    // Wraps the hue into the range the colour needs: 1.25 becomes 0.25, and -0.25, whose sign fmod
    // keeps, becomes 0.75.
    double h = std::fmod(hue, 1.0);
    if (h < 0)
        h += 1.0;
    return QColor::fromHsvF(float(h), 0.72f, 0.96f, 1.0f);
}

} // namespace deze
