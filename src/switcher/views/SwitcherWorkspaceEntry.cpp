/*
 * Shows one workspace of the switcher as either a list row or a tile, with form_ choosing the size
 * and the painting routine. lookOf gathers everything the painting needs from the model, the
 * selection and the actions into a Look, so painting itself never asks them. New data comes in
 * through setLook, while clicks and menu entries go out through SwitcherViewActions, with the
 * workspace's id or a copy of it. The actions and the colour picker are held by reference and must
 * outlive the entry.
 */
#include "switcher/views/SwitcherWorkspaceEntry.h"

#include "appearance/Glyphs.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/AppModel.h"
#include "switcher/PivoSwitcherState.h"
#include "switcher/SwitcherStrips.h"
#include "switcher/SwitcherViewActions.h"
#include "switcher/views/SwitcherWindowRow.h"
#include "switcher/views/SwitcherWindowTile.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace deze::switcher {

using namespace Qt::StringLiterals;

// Builds a snapshot that does not follow later changes, so it has to be taken again when the
// selection, colours or strips change. Selection needs both ids to match, because a window id
// alone does not say that a workspace is meant.
SwitcherWorkspaceEntry::Look SwitcherWorkspaceEntry::lookOf(Form form, const ManagedWorkspaceTask& workspace,
    const AppModel& model, const SwitcherViewActions& actions, const Selection& selection,
    const SwitcherStrips& strips, QColor accent, double thumbnailSize)
{
    Look look;
    look.selected = selection.applicationID == pivo::workspaces && selection.windowID == workspace.id;
    look.title = actions.workspaceTitle(workspace);
    look.icon = actions.workspaceIcon();
    look.applicationIcon = actions.workspaceApplicationIcon(workspace);
    // A missing key and an empty string both mean that there is no temporary colour, and the
    // optional then stays unset.
    const QString color = model.liveTabColors().value(colorKey(workspace.id));
    if (!color.isEmpty())
        look.temporaryColor = color;
    // Depends on the selection and the temporary colour, so both have to be filled in before this
    // call. Painting uses the result as it is.
    look.fill = SwitcherStrips::workspaceFill(
        look.temporaryColor, model.tabColorOpacity(), look.selected, form == Form::tile ? 0.04 : 0.025, accent);
    look.strip = strips.workspaceStrip(workspace.isCurrent, actions.isPreviousWorkspace(workspace));
    look.thumbnailSize = thumbnailSize;
    return look;
}

// The new entry belongs to its parent; with a null parent the caller has to delete it.
SwitcherWorkspaceEntry* SwitcherWorkspaceEntry::make(Form form, const ManagedWorkspaceTask& workspace,
    const AppModel& model, SwitcherViewActions& actions, appearance::TabSystemColorPicker& colorPicker,
    const Selection& selection, const SwitcherStrips& strips, QColor accent, double thumbnailSize,
    QWidget* parent)
{
    return new SwitcherWorkspaceEntry(form, workspace,
        lookOf(form, workspace, model, actions, selection, strips, accent, thumbnailSize), actions,
        colorPicker, parent);
}

SwitcherWorkspaceEntry::SwitcherWorkspaceEntry(Form form, ManagedWorkspaceTask workspace, Look look,
    SwitcherViewActions& actions, appearance::TabSystemColorPicker& colorPicker, QWidget* parent)
    : QWidget(parent),
      form_(form),
      workspace_(std::move(workspace)),
      look_(std::move(look)),
      actions_(actions),
      colorPicker_(colorPicker)
{
    if (form_ == Form::row) {
        setFixedHeight(36);
    } else {
        // The same sum as for a window tile, so both kinds line up: a thumbnail size of 128 gives
        // 140 by 104.
        const QSizeF preview = previewSize(look_.thumbnailSize);
        setFixedSize(qRound(preview.width() + 12), qRound(6 + preview.height() + 4 + 16 + 6));
    }
}

// Repaints only on a real change, and keeps the form and the size from construction. Unlike a
// window row, which keeps its callbacks, the entry reads workspace_ at each click, so clicks
// follow the new workspace.
void SwitcherWorkspaceEntry::setLook(ManagedWorkspaceTask workspace, Look look)
{
    if (workspace == workspace_ && look == look_)
        return;
    workspace_ = std::move(workspace);
    look_ = std::move(look);
    update();
}

QString SwitcherWorkspaceEntry::subtitle(bool isCurrent)
{
    return isCurrent ? u"Current Workspace"_s : u"Workspace"_s;
}

QSizeF SwitcherWorkspaceEntry::previewSize(double thumbnailSize)
{
    return { thumbnailSize, thumbnailSize * 9 / 16 };
}

// The index of a title is its command number in choose and its place in the symbols of
// contextMenuEvent. Dividers count too, so Quit is 2 and not 1; inserting an entry shifts every
// number after it.
QStringList SwitcherWorkspaceEntry::menuTitles()
{
    return { u"Open"_s, QString(), u"Quit"_s, u"Close"_s, QString(), u"Set Temporary Color\u2026"_s };
}

// Takes an index into menuTitles. The dividers at 1 and 4, like any number out of range, fall
// through to the default and do nothing.
void SwitcherWorkspaceEntry::choose(int entry)
{
    // Open, Quit and Close wait for the menu to close. They hold copies, not the entry (a new list
    // may replace it), and go with the switcher's window, which the actions outlive.
    SwitcherViewActions& actions = actions_;
    // The timers below run after this call has returned, so they capture this local copy, or just
    // its id, by value. With the panel as their context they are dropped if it is destroyed first.
    const ManagedWorkspaceTask workspace = workspace_;
    QWidget* panel = window();
    switch (entry) {
    case 0:
        QTimer::singleShot(0, panel, [&actions, id = workspace.id] { actions.openWorkspace(id); });
        return;
    case 2:
        QTimer::singleShot(0, panel, [&actions, workspace] { actions.quitWorkspace(workspace); });
        return;
    case 3:
        QTimer::singleShot(0, panel, [&actions, workspace] { actions.closeWorkspace(workspace); });
        return;
    case 5:
        // The picker stays open after the switcher: a colour chosen once its window has gone
        // reaches nothing.
        colorPicker_.present(look_.temporaryColor,
            [&actions, key = colorKey(workspace.id), alive = QPointer<QWidget>(panel)](
                const std::optional<QString>& color) {
                // The QPointer turns null when the panel is destroyed, so this test has to come
                // before any use of the actions reference. An empty optional is passed on as it
                // is.
                if (alive)
                    actions.setLiveTabColor(key, color);
            });
        return;
    default:
        return;
    }
}

// Capturing this is enough here, because performClick calls the chosen function before it returns
// and nothing stores it.
void SwitcherWorkspaceEntry::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        SwitcherWindowRow::performClick(
            1, [this] { actions_.openWorkspace(workspace_.id); },
            [this] { actions_.selectWorkspace(workspace_.id); });
}

void SwitcherWorkspaceEntry::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SwitcherWindowRow::performClick(
            2, [this] { actions_.openWorkspace(workspace_.id); },
            [this] { actions_.selectWorkspace(workspace_.id); });
}

void SwitcherWorkspaceEntry::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const QStringList titles = menuTitles();
    const char* symbols[] = { "arrow.up.forward.app", "", "power", "xmark", "", "paintbrush" };
    for (int i = 0; i < titles.size(); ++i) {
        if (titles[i].isEmpty()) {
            menu.addSeparator();
            continue;
        }
        QAction* entry
            = menu.addAction(appearance::Glyphs::icon(QString::fromLatin1(symbols[i]), 13,
                                 appearance::GlyphWeight::Regular, palette().color(QPalette::Text)),
                titles[i]);
        // Only the index is captured; choose reads the workspace when the entry is triggered, so a
        // setLook made while the menu is open is taken into account.
        connect(entry, &QAction::triggered, this, [this, i] { choose(i); });
    }
    menu.exec(event->globalPos());
}

void SwitcherWorkspaceEntry::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (form_ == Form::row)
        paintRow(p);
    else
        paintTile(p);
}

void SwitcherWorkspaceEntry::paintRow(QPainter& p)
{
    const QRectF r = rect();
    QPainterPath shape;
    shape.addRoundedRect(r, 6, 6);
    p.fillPath(shape, look_.fill);
    const QColor secondary = QColor::fromRgbF(1, 1, 1, 0.6f);
    double x = 13;
    SwitcherWindowRow::drawSelectionMarker(p, QRectF(x, 0, 14, r.height()), look_.selected, secondary);
    x += 14 + 9;
    // A row has room for one icon, so the application's icon replaces the workspace icon when
    // there is one; the tile's preview draws both.
    SwitcherWindowTile::drawFitted(
        p, look_.applicationIcon.value_or(look_.icon), QRectF(x, (r.height() - 20) / 2, 20, 20));
    x += 20 + 9;
    const double textWidth = r.width() - x - 13;
    const QFontMetricsF metrics(font());
    QFont caption2 = font();
    caption2.setPointSizeF(font().pointSizeF() * 0.8);
    const QFontMetricsF small(caption2);
    // Uses the same centring as a section row of windows, so titles line up across both kinds:
    // line heights of 16 and 13 put the title at 3 and the subtitle at 20.
    const double top = (r.height() - metrics.height() - 1 - small.height()) / 2;
    p.setPen(Qt::white);
    p.drawText(QRectF(x, top, textWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(look_.title, Qt::ElideRight, textWidth));
    p.setFont(caption2);
    p.setPen(secondary);
    p.drawText(QRectF(x, top + metrics.height() + 1, textWidth, small.height()),
        Qt::AlignLeft | Qt::AlignVCenter, subtitle(workspace_.isCurrent));
    SwitcherWindowTile::drawStrip(p, r, look_.strip);
}

void SwitcherWorkspaceEntry::paintTile(QPainter& p)
{
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(r, 8, 8);
    p.fillPath(shape, look_.fill);
    const QColor accent = palette().color(QPalette::Highlight);
    QColor border = look_.selected ? accent : QColor(Qt::white);
    border.setAlphaF(look_.selected ? 0.8f : 0.1f);
    p.setPen(QPen(border, 1));
    p.drawPath(shape);

    const double t = look_.thumbnailSize;
    const QRectF preview(QPointF(6, 6), previewSize(t));
    QPainterPath clip;
    clip.addRoundedRect(preview, 6, 6);
    p.save();
    p.setClipPath(clip);
    p.fillRect(preview, Qt::black);
    const double glyph = iconSide(t);
    // The workspace icon goes first and the application's icon over it, both centred on the
    // preview. Swapping the two calls could hide the application's icon.
    SwitcherWindowTile::drawFitted(
        p, look_.icon, QRectF(preview.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)));
    if (look_.applicationIcon) {
        const double app = applicationIconSide(t);
        SwitcherWindowTile::drawFitted(p, *look_.applicationIcon,
            QRectF(preview.center() - QPointF(app / 2, app / 2), QSizeF(app, app)));
    }
    p.restore();

    // Placed after the restore, since the preview's clip would cut the caption away. For a
    // thumbnail size of 128 the preview ends at 78 and the caption covers 82 to 98, which leaves 6
    // pixels below it.
    const QRectF caption(6, preview.bottom() + 4, t, 16);
    SwitcherWindowTile::drawFitted(
        p, look_.applicationIcon.value_or(look_.icon), QRectF(caption.topLeft(), QSizeF(16, 16)));
    SwitcherWindowTile::drawCaptionTitle(p, font(), look_.title, caption);
    // Uses the full widget rectangle and not the inset r, so the strip touches the bottom edge as
    // it does on window tiles.
    SwitcherWindowTile::drawStrip(p, QRectF(rect()), look_.strip);
}

} // namespace deze::switcher
