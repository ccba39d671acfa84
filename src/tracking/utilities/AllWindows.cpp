/*
 * Builds one custom group that gathers every running task and every non-desktop workspace,
 * together with the picture it carries. The picture comes from the theme if it has one, else from
 * the stored glyph, else from a fixed default, so the group is never given a null image. Drawn
 * pictures are cached, while the list of windows is rebuilt on each call.
 */
#include "tracking/utilities/AllWindows.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "model/EntryId.h"

#include <QSet>

#include <utility>

using namespace Qt::StringLiterals;

namespace deze::tracking {

AllWindows::AllWindows(AppModel& model) : model_(model)
{ }

std::optional<RunningAppGroup> AllWindows::allWindowsGroup()
{
    // No group at all tells the caller that the tab is off; an empty list further down gives the
    // same answer.
    if (!model_.allWindowsTabEnabled())
        return std::nullopt;
    // Ids already taken, shared by both loops. The first entry with an id stays and the order is
    // kept: tasks A, B, A give A, B, and a workspace already among the tasks is not added again.
    QSet<QString> seen;
    TaskList list;
    for (const auto& task : model_.runningApps())
        if (!seen.contains(task.id)) {
            seen.insert(task.id);
            list.append(task);
        }
    for (const auto& workspace : model_.managedWorkspaceTasks()) {
        if (workspace.isDesktopSpace)
            continue;
        RunningAppItem item;
        // The hook supplies a complete entry. Without it the item has just an id and a name,
        // enough to identify and label it.
        if (makeWorkspaceTaskItem) {
            item = makeWorkspaceTaskItem(workspace);
        } else {
            item.id = EntryId::workspace(workspace.id).text();
            item.name = workspace.name;
        }
        if (!seen.contains(item.id)) {
            seen.insert(item.id);
            list.append(item);
        }
    }
    if (list.isEmpty())
        return std::nullopt;
    return RunningAppGroup { .id = groupID,
        .appName = u"All Windows"_s,
        .icon = allWindowsGlyphImage(),
        .windows = list,
        .isCustom = true,
        .customIconGlyph = std::nullopt };
}

QString AllWindows::storedAllWindowsGlyph() const
{
    return model_.allWindowsGlyph();
}

QImage AllWindows::allWindowsGlyphImage()
{
    // The theme is asked on each call and its picture is not cached here, so a theme change shows
    // at the next build. A null picture counts as none.
    if (themeIconImage)
        if (auto theme = themeIconImage(u"allWindowsIcon"_s); theme && !theme->isNull())
            return *theme;
    // Drawn once per glyph: the same picture keeps the group equal to itself from one build of
    // the taskbar to the next.
    const QString glyph = storedAllWindowsGlyph();
    // One picture is kept, along with the glyph it was drawn for. Changing from "ellipsis" to
    // "plus" redraws once, and changing back draws again.
    if (!drawnGlyph_ || drawnGlyph_->first != glyph) {
        // The fallback is drawn (and kept for good) only when the glyph cannot be.
        auto drawn = allWindowsSymbolImage(glyph);
        // The glyph name is stored even when the default picture had to be used, so an undrawable
        // glyph is not tried again on each build.
        drawnGlyph_.emplace(glyph, drawn ? std::move(*drawn) : defaultAllWindowsImage());
    }
    return drawnGlyph_->second;
}

std::optional<QImage> AllWindows::allWindowsSymbolImage(const QString& name)
{
    // An empty name, as the "None" choice carries, is treated like a glyph that cannot be drawn.
    if (name.isEmpty() || !appearance::Glyphs::isAvailable(name))
        return std::nullopt;
    // Drawn in black on clear, the form of a template image the views tint.
    QImage image = appearance::Glyphs::image(name, 64, appearance::GlyphWeight::Light, Qt::black);
    if (image.isNull())
        return std::nullopt;
    // The description is kept in the image's own text data, so copies carry it along.
    image.setText(u"Description"_s, u"All Windows"_s);
    return image;
}

const QImage& AllWindows::defaultAllWindowsImage()
{
    // The static is initialised on the first call and shared from then on, which makes the
    // returned reference valid for the rest of the program.
    static const QImage image = [] {
        if (auto arrow = allWindowsSymbolImage(u"arrow.up"_s))
            return *arrow;
        // If even the arrow cannot be drawn, a single clear pixel stands in: it shows nothing but
        // is not a null image.
        QImage empty(1, 1, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }();
    return image;
}

const QList<AllWindowsGlyphChoice>& AllWindows::allWindowsGlyphChoices()
{
    // Each entry pairs the label to show with the symbol name that allWindowsSymbolImage takes.
    // The list is built once and returned by reference.
    static const QList<AllWindowsGlyphChoice> choices {
        { u"None"_s, {} },
        { u"Stacks"_s, u"square.stack.3d.up.fill"_s },
        { u"Dots"_s, u"ellipsis"_s },
        { u"Dot Grid"_s, u"circle.grid.3x3.fill"_s },
        { u"Up Arrow"_s, u"arrow.up"_s },
        { u"Down Arrow"_s, u"arrow.down"_s },
        { u"Up & Down Arrows"_s, u"arrow.up.arrow.down"_s },
        { u"Left & Right Arrows"_s, u"arrow.left.arrow.right"_s },
        { u"Chevron"_s, u"chevron.up"_s },
        { u"Double Chevron"_s, u"chevron.up.chevron.down"_s },
        { u"Lines"_s, u"line.3.horizontal"_s },
        { u"Grid"_s, u"square.grid.2x2.fill"_s },
        { u"Windows"_s, u"macwindow.on.rectangle"_s },
        { u"Circle"_s, u"circle.fill"_s },
        { u"Diamond"_s, u"diamond.fill"_s },
        { u"Star"_s, u"star.fill"_s },
        { u"Sparkle"_s, u"sparkle"_s },
        { u"Bolt"_s, u"bolt.fill"_s },
        { u"Plus"_s, u"plus"_s },
        { u"Asterisk"_s, u"asterisk"_s },
    };
    return choices;
}

} // namespace deze::tracking
