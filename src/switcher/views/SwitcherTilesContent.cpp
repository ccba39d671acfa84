/*
 * Builds the tiles layout once from the state, section by section: Previous Strips, Workspaces
 * when there are any, Recent Tabs led by a Show Desktop tile, then the windows of the groups. Each
 * tile is entered under an identifier and leaves a restyler; those for windows and workspaces look
 * their record up again by position in the state. The base class runs the restylers only while the
 * shape is unchanged, which keeps those positions valid. Selecting and opening go out through the
 * actions, and the selection is read back from the state.
 */
#include "switcher/views/SwitcherTilesContent.h"

#include "appearance/Glyphs.h"
#include "appearance/TaskTimeTexts.h"
#include "model/AppModel.h"
#include "shell/views/ExternalHoverOnlyDropTarget.h"
#include "switcher/PivoSwitcherState.h"
#include "switcher/SwitcherStrips.h"
#include "switcher/SwitcherViewActions.h"
#include "switcher/views/SwitcherClickArea.h"
#include "switcher/views/SwitcherListContent.h"
#include "switcher/views/SwitcherTileGrid.h"
#include "switcher/views/SwitcherWindowTile.h"
#include "switcher/views/SwitcherWorkspaceEntry.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace deze::switcher {

using namespace Qt::StringLiterals;

double SwitcherTilesContent::desktopGlyphSize(double thumbnailSize)
{
    // For T = 160 the smaller side is 90, which gives a glyph of 37.8.
    return 0.42 * std::min(thumbnailSize * 9 / 16, thumbnailSize);
}

QStringList SwitcherTilesContent::shapeNow() const
{
    // The thumbnail size counts as part of the shape because the constructor fixes column widths
    // and tile sizes from it; a new size therefore needs new content, not a restyle.
    return SwitcherListContent::shapeOf(state_) << QString::number(model_.piVoThumbnailSize());
}

SwitcherTilesContent::SwitcherTilesContent(const SwitcherModeInputs& inputs, QWidget* parent)
    : SwitcherMode(inputs, parent)
{
    // Called here and not in the base constructor, where `shapeNow` is still pure virtual. The
    // state read here is the one the elements below are built from.
    settleShape();
    const AppModel& model = inputs.model;
    const PivoSwitcherState& state = inputs.state;
    SwitcherViewActions& actions = inputs.actions;
    const SwitcherStrips& strips = inputs.strips;
    appearance::TabSystemColorPicker& colorPicker = inputs.colorPicker;
    const QImage showDesktopIcon = inputs.showDesktopIcon;
    shell::ExternalTaskHoverCoordinator* hover = inputs.hover;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    const Selection& selection = state.selection();
    const QColor accent = palette().color(QPalette::Highlight);
    const double t = model.piVoThumbnailSize();
    // The tile column is T plus 12, so 172 for T = 160.
    const int columnWidth = qRound(t + 12);

    auto section = [&](const QString& title) {
        auto* stack = new QVBoxLayout;
        stack->setSpacing(6);
        stack->addWidget(SwitcherListContent::sectionHeader(title, this));
        column->addLayout(stack);
        return stack;
    };
    // The grid gets a widget of its own, which becomes the parent of the tiles and takes its
    // height from the grid's height for its width.
    auto grid = [&](QVBoxLayout* stack) {
        auto* holder = new QWidget(this);
        auto* cells = new SwitcherTileGrid(columnWidth, holder);
        stack->addWidget(holder);
        return cells;
    };
    // The owning group of a window: the first group that lists it.
    auto owner = [this](const QString& windowID) -> std::optional<QString> {
        for (const RunningAppGroup& group : state_.allGroups()) {
            for (const RunningAppItem& window : group.windows) {
                if (window.id == windowID)
                    return group.id;
            }
        }
        return std::nullopt;
    };
    // Kept by value in the restylers, so it captures `owner` by copy and reads the selection,
    // closed windows and pictures from the state at each call.
    auto tileLook
        = [this, &strips, owner](const RunningAppItem& window, const std::optional<QString>& sectionID) {
              SwitcherWindowTile::Look look;
              const Selection& now = state_.selection();
              const std::optional<QString> application = sectionID ? sectionID : owner(window.id);
              // A window can be shown in several sections at once, so the identifier alone is not
              // enough: only the tile whose section, or owning group, is the selected one is
              // highlighted.
              look.selected = now.windowID == window.id && now.applicationID == application;
              look.closed = state_.closedWindowIDs().contains(window.id);
              look.strip = strips.windowStrip(window);
              look.image = state_.thumbnailImages().value(window.id);
              look.thumbnailSize = model_.piVoThumbnailSize();
              look.time = appearance::taskTimeText(model_, window);
              // The day is looked up only for a window that has a time.
              if (look.time)
                  look.day = appearance::taskDayText(model_, window);
              return look;
          };
    // `find` gives the tile's window in the state as it is now.
    auto windowTile = [&, tileLook](QWidget* holder, const RunningAppItem& window,
                          const std::optional<QString>& sectionID, const QString& elementID,
                          std::function<const RunningAppItem&()> find) {
        // Copied, because the callbacks below outlive the `window` reference.
        const QString id = window.id;
        // In a special section the selection has to name that section as well; a tile under
        // Windows passes the window alone.
        std::function<void()> select = sectionID
            ? std::function<void()>([&actions, id, s = *sectionID] { actions.selectSpecialWindow(id, s); })
            : std::function<void()>([&actions, id] { actions.selectWindow(id); });
        auto* tile = new SwitcherWindowTile(
            window, tileLook(window, sectionID), std::move(select),
            [&actions, id] { actions.openWindow(id); }, actions, holder);
        // Resting an outside drag on the tile does the same as opening it. Without a hover
        // coordinator no target is made.
        if (hover)
            new shell::ExternalHoverOnlyDropTarget(*hover, *tile, u"pivo:window:"_s + id,
                model.dragHoverActivationSeconds(), [&actions, id] { actions.openWindow(id); });
        addElement(elementID, tile);
        windowTiles_.insert(elementID, window);
        // `sectionID` and `find` are held by value, since this runs long after the constructor has
        // returned.
        addRestyler([this, tile, elementID, sectionID, find = std::move(find), tileLook] {
            const RunningAppItem& now = find();
            // The record is replaced under the same key, so `windowTiles` reports the window as
            // the state has it now and not as it was at build time.
            windowTiles_.insert(elementID, now);
            tile->setLook(now, tileLook(now, sectionID));
        });
        return tile;
    };
    using Windows = const TaskList& (PivoSwitcherState::*)() const;
    // `list` is a member function pointer, not a list, so that each restyler can ask the state
    // again. The tiles are identified by `prefix`, a colon and the window's identifier, which
    // keeps the same window distinct in different sections.
    auto sectionTiles = [&](QVBoxLayout* stack, bool withShowDesktop, const QString& sectionID, Windows list,
                            const QString& prefix) {
        SwitcherTileGrid* cells = grid(stack);
        QWidget* holder = cells->parentWidget();
        if (withShowDesktop) {
            // It reads the selection and the desktop's picture when it draws.
            auto* desktop = new SwitcherClickArea(
                [&state, accent, t, showDesktopIcon](QPainter& p, const QRectF& r) {
                    const Selection& now = state.selection();
                    const bool selected
                        = now.applicationID == pivo::recentTabs && now.windowID == pivo::showDesktop;
                    // Looked up at each paint, so a picture that arrives later shows after a plain
                    // `update()`.
                    const QImage picture = state.thumbnailImages().value(pivo::showDesktop);
                    const QRectF card = r.adjusted(0.5, 0.5, -0.5, -0.5);
                    QPainterPath shape;
                    shape.addRoundedRect(card, 8, 8);
                    QColor fill = selected ? accent : QColor(Qt::white);
                    fill.setAlphaF(selected ? 0.34f : 0.04f);
                    p.fillPath(shape, fill);
                    QColor border = selected ? accent : QColor(Qt::white);
                    border.setAlphaF(selected ? 0.8f : 0.1f);
                    p.setPen(QPen(border, 1));
                    p.drawPath(shape);
                    const QRectF box = SwitcherWindowTile::imageBox(t);
                    QPainterPath clip;
                    clip.addRoundedRect(box, 6, 6);
                    // Saved so that the rounded clip covers the picture and glyph only; the
                    // caption lies below the box and would be clipped away.
                    p.save();
                    p.setClipPath(clip);
                    p.fillRect(box, Qt::black);
                    // The desktop's own picture under its glyph, once taken.
                    p.setRenderHint(QPainter::SmoothPixmapTransform);
                    if (!picture.isNull())
                        p.drawImage(box, picture);
                    appearance::Glyphs::draw(p, box, u"desktopcomputer", desktopGlyphSize(t),
                        appearance::GlyphWeight::Regular, Qt::white);
                    p.restore();
                    const QRectF caption(6, box.bottom() + 4, box.width(), 16);
                    if (!showDesktopIcon.isNull())
                        p.drawImage(QRectF(caption.topLeft(), QSizeF(16, 16)), showDesktopIcon);
                    QFont font = p.font();
                    font.setPointSizeF(font.pointSizeF() * 0.85);
                    p.setFont(font);
                    p.setPen(Qt::white);
                    // The text starts 21 in, past the 16 wide icon and a gap of 5, and keeps that
                    // place when there is no icon.
                    p.drawText(
                        caption.adjusted(21, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, u"Show Desktop"_s);
                },
                [&actions] { actions.selectShowDesktop(); }, [&actions] { actions.openShowDesktop(); },
                holder);
            desktop->setFixedSize(SwitcherWindowTile::tileSize(t));
            cells->addWidget(desktop);
            addElement(prefix + u':' + pivo::showDesktop, desktop);
            // A repaint is enough, as the painter reads the state itself.
            addRestyler([desktop] { desktop->update(); });
        }
        const TaskList& windows = (state.*list)();
        // The finder keeps the index and not the address of the record, which may not survive a
        // change of the state's list.
        for (qsizetype i = 0; i < windows.size(); ++i)
            cells->addWidget(windowTile(holder, windows.at(i), sectionID, prefix + u':' + windows.at(i).id,
                [this, list, i]() -> const RunningAppItem& { return (state_.*list)().at(i); }));
    };

    // Previous Strips.
    QVBoxLayout* previous = section(u"Previous Strips"_s);
    // Only this section needs a placeholder: Workspaces and Windows are left out when empty, and
    // Recent Tabs has its Show Desktop tile.
    if (state.previousStripWindows().isEmpty()) {
        QLabel* none = SwitcherListContent::placeholder(u"None"_s, this);
        none->setFixedHeight(24);
        none->setAlignment(Qt::AlignCenter);
        previous->addWidget(none);
    } else {
        // The prefix loses its last character here because `sectionTiles` puts the colon in
        // itself.
        sectionTiles(previous, false, pivo::previousStrips, &PivoSwitcherState::previousStripWindows,
            pivo::previousWindowPrefix.chopped(1));
    }

    // Workspaces, when there are any.
    if (!state.workspaces().isEmpty()) {
        QVBoxLayout* spaces = section(u"Workspaces"_s);
        SwitcherTileGrid* cells = grid(spaces);
        for (qsizetype i = 0; i < state.workspaces().size(); ++i) {
            const ManagedWorkspaceTask& workspace = state.workspaces().at(i);
            auto* entry = SwitcherWorkspaceEntry::make(SwitcherWorkspaceEntry::Form::tile, workspace, model,
                actions, colorPicker, selection, strips, accent, t, cells->parentWidget());
            cells->addWidget(entry);
            addElement(pivo::workspacePrefix + workspace.id, entry);
            // The entry is found again by its index, and the look is worked out afresh from the
            // current selection and strips.
            addRestyler([this, entry, i, &actions, &strips, accent, t] {
                const ManagedWorkspaceTask& now = state_.workspaces().at(i);
                entry->setLook(now,
                    SwitcherWorkspaceEntry::lookOf(SwitcherWorkspaceEntry::Form::tile, now, model_, actions,
                        state_.selection(), strips, accent, t));
            });
        }
    }

    // Recent Tabs, the Show Desktop tile first.
    QVBoxLayout* recent = section(u"Recent Tabs"_s);
    sectionTiles(recent, true, pivo::recentTabs, &PivoSwitcherState::recentTabWindows,
        pivo::recentWindowPrefix.chopped(1));

    // Every window of every group.
    const QList<RunningAppGroup> groups = state.allGroups();
    if (!groups.isEmpty()) {
        QVBoxLayout* windows = section(u"Windows"_s);
        SwitcherTileGrid* cells = grid(windows);
        for (qsizetype g = 0; g < groups.size(); ++g) {
            for (qsizetype w = 0; w < groups.at(g).windows.size(); ++w) {
                const RunningAppItem& window = groups.at(g).windows.at(w);
                cells->addWidget(windowTile(cells->parentWidget(), window, std::nullopt,
                    pivo::windowPrefix + window.id, [this, g, w]() -> const RunningAppItem& {
                        // `g` counts through the priority groups first and then the others: with
                        // two priority groups, g = 3 is the normal group at 1. The finder returns
                        // a reference, so it goes to the state's own lists and not to `groups`,
                        // which ends with the constructor.
                        const qsizetype priority = state_.priorityGroups().size();
                        const RunningAppGroup& group = g < priority ? state_.priorityGroups().at(g)
                                                                    : state_.normalGroups().at(g - priority);
                        return group.windows.at(w);
                    }));
            }
        }
    } else if (state.previousStripWindows().isEmpty() && state.recentTabWindows().isEmpty()) {
        // Shown only when there are no groups and both special lists are empty; workspaces do not
        // count, and the Show Desktop tile remains above it.
        column->addWidget(SwitcherListContent::noWindowsText(this));
    }
    // Takes up spare height, so the sections stay together at the top.
    column->addStretch(1);
}

} // namespace deze::switcher
