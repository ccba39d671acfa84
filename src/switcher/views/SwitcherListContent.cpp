/*
 * Builds the switcher's list as one column from top to bottom: the lock row, previous strips,
 * workspaces, recent tabs, priority groups and the other groups. The constructor makes the widgets
 * once and registers them under element ids, along with restylers that later fetch the current
 * record from the state and hand it to the existing widget. Restylers find their record by its
 * position in a list, so they hold just as long as shapeOf gives the same result; a change of ids,
 * order or expansion needs new content.
 */
#include "switcher/views/SwitcherListContent.h"

#include "appearance/Glyphs.h"
#include "appearance/TaskTimeTexts.h"
#include "model/AppModel.h"
#include "switcher/PivoSwitcherState.h"
#include "switcher/SwitcherStrips.h"
#include "switcher/SwitcherViewActions.h"
#include "switcher/views/SwitcherClickArea.h"
#include "switcher/views/SwitcherGroupCard.h"
#include "switcher/views/SwitcherWindowRow.h"
#include "switcher/views/SwitcherWorkspaceEntry.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace deze::switcher {

using namespace Qt::StringLiterals;

QLabel* SwitcherListContent::sectionHeader(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text.toUpper(), parent);
    label->setObjectName(u"sectionText"_s);
    QFont font = label->font();
    // Scales the inherited size, so a 10 point font becomes 8.5. The style sheet below sets colour
    // and padding but no font.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    label->setStyleSheet(u"color: rgba(255,255,255,150); padding: 0 4px;"_s);
    return label;
}

QLabel* SwitcherListContent::placeholder(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(u"sectionText"_s);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setStyleSheet(u"color: rgba(255,255,255,90); padding: 0 13px;"_s);
    label->setFixedHeight(28);
    return label;
}

QLabel* SwitcherListContent::noWindowsText(QWidget* parent)
{
    auto* none = new QLabel(u"No running application windows"_s, parent);
    none->setObjectName(u"sectionText"_s);
    none->setAlignment(Qt::AlignCenter);
    none->setStyleSheet(u"color: rgba(255,255,255,150); padding: 30px;"_s);
    return none;
}

namespace {

// Draws the background and the selection marker and leaves the rest to the caller. The marker's
// column runs from x = 13 to 27, so content has to start to the right of that.
void drawMarkedRow(QPainter& p, const QRectF& r, bool selected, const QColor& accent)
{
    QPainterPath shape;
    shape.addRoundedRect(r, 6, 6);
    if (selected) {
        QColor fill = accent;
        fill.setAlphaF(0.34f);
        p.fillPath(shape, fill);
    } else {
        p.fillPath(shape, QColor(255, 255, 255, qRound(0.025 * 255)));
    }
    SwitcherWindowRow::drawSelectionMarker(
        p, QRectF(13, 0, 14, r.height()), selected, QColor(255, 255, 255, 150));
}

} // namespace

// Lists what the built widgets depend on: which entries there are, in which order, and which
// groups are open. Names and titles are left out, because a restyler can change those in place.
// The section marks make a window that moves from one section to another count as a change, even
// though its id stays the same.
QStringList SwitcherListContent::shapeOf(const PivoSwitcherState& state)
{
    QStringList shape;
    // Joins the mark and the ids into one string: an open group "a" with windows "1" and "2" gives
    // "a+", "1" and "2" separated by newlines. An empty list still adds its mark.
    auto windows = [&](const QString& mark, const TaskList& list) {
        QStringList ids { mark };
        for (const RunningAppItem& window : list)
            ids.append(window.id);
        shape.append(ids.join(u'\n'));
    };
    windows(u"previous"_s, state.previousStripWindows());
    QStringList spaces { u"workspaces"_s };
    for (const ManagedWorkspaceTask& workspace : state.workspaces())
        spaces.append(workspace.id);
    shape.append(spaces.join(u'\n'));
    windows(u"recent"_s, state.recentTabWindows());
    auto groups = [&](const QString& mark, const QList<RunningAppGroup>& list) {
        shape.append(mark);
        // The plus or minus makes opening or closing a group a new shape, since a card's rows are
        // created only when it is built open. A closed group's window ids are listed too, so a
        // window added to it also changes the shape.
        for (const RunningAppGroup& group : list)
            windows(group.id + (state.isApplicationExpanded(group.id) ? u"+"_s : u"-"_s), group.windows);
    };
    groups(u"priority"_s, state.priorityGroups());
    groups(u"groups"_s, state.normalGroups());
    return shape;
}

SwitcherListContent::SwitcherListContent(const SwitcherModeInputs& inputs, QWidget* parent)
    : SwitcherMode(inputs, parent)
{
    settleShape();
    // Closures below keep these references and run long after the constructor has returned, so the
    // model, the state and the actions must outlive this widget.
    const AppModel& model = inputs.model;
    const PivoSwitcherState& state = inputs.state;
    SwitcherViewActions& actions = inputs.actions;
    const SwitcherStrips& strips = inputs.strips;
    appearance::TabSystemColorPicker& colorPicker = inputs.colorPicker;
    const QImage showDesktopIcon = inputs.showDesktopIcon;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    const QColor accent = palette().color(QPalette::Highlight);

    // The lock row; it reads the lock and the selection when it draws.
    auto* lock = new SwitcherClickArea(
        [&model, &state, accent](QPainter& p, const QRectF& r) {
            const bool locked = model.piVoLockOpen();
            // A selection without an application id stands for the lock row itself.
            const bool lockSelected = !state.selection().applicationID;
            QPainterPath shape;
            shape.addRoundedRect(r, 8, 8);
            QColor fill = lockSelected ? accent : QColor(Qt::white);
            fill.setAlphaF(lockSelected ? 0.22f : 0.045f);
            p.fillPath(shape, fill);
            // In the row's height of 44 the box starts at y = 12.
            const QRectF box(14, (r.height() - 20) / 2, 20, 20);
            const QStringView symbol = locked ? u"checkmark.square.fill" : u"square";
            const QColor ink = locked ? accent : QColor(255, 255, 255, 150);
            if (appearance::Glyphs::isAvailable(symbol)) {
                appearance::Glyphs::draw(p, box, symbol, 17, appearance::GlyphWeight::Semibold, ink);
            } else {
                const QRectF square = box.adjusted(3, 3, -3, -3);
                p.setPen(QPen(ink, 1.5));
                p.setBrush(locked ? QBrush(ink) : QBrush(Qt::NoBrush));
                p.drawRoundedRect(square, 2, 2);
                if (locked) {
                    p.setPen(QPen(Qt::white, 1.8));
                    p.drawPolyline(QPolygonF { square.topLeft() + QPointF(3, 7),
                        square.topLeft() + QPointF(6, 10), square.topLeft() + QPointF(11, 4) });
                }
            }
            QFont title = p.font();
            title.setWeight(QFont::DemiBold);
            p.setFont(title);
            p.setPen(Qt::white);
            // The title starts at 14 + 20 + 12 = 46.
            p.drawText(QRectF(box.right() + 12, 0, r.width() - box.right() - 12, r.height()),
                Qt::AlignVCenter | Qt::AlignLeft, u"Lock Pivo Open"_s);
            QFont note = title;
            // The note's font is copied from the title's, so the heavier weight has to be taken
            // back.
            note.setWeight(QFont::Normal);
            note.setPointSizeF(title.pointSizeF() * 0.85);
            p.setFont(note);
            p.setPen(QColor(255, 255, 255, 150));
            // The note shares the row with the title and ends 14 before the right edge, matching
            // the box's inset on the left.
            p.drawText(QRectF(0, 0, r.width() - 14, r.height()), Qt::AlignVCenter | Qt::AlignRight,
                lockNote(locked));
        },
        [&actions] { actions.toggleLock(); }, [&actions] { actions.toggleLock(); }, this);
    lock->setFixedHeight(44);
    column->addWidget(lock);
    addElement(pivo::lock, lock);
    // A repaint is enough here, as the row has no stored look to replace.
    addRestyler([lock] { lock->update(); });

    // Makes a workspace's entry and its restyler. The restyler keeps the index and not the
    // workspace, because the reference belongs to a list the state may replace.
    auto workspaceEntry = [&](const ManagedWorkspaceTask& workspace, qsizetype index) {
        const double size = model.piVoThumbnailSize();
        auto* entry = SwitcherWorkspaceEntry::make(SwitcherWorkspaceEntry::Form::row, workspace, model,
            actions, colorPicker, state.selection(), strips, accent, size, this);
        addElement(pivo::workspacePrefix + workspace.id, entry);
        addRestyler([this, entry, index, accent] {
            // at() requires a valid index, which holds while the workspace ids in the shape are
            // unchanged.
            const ManagedWorkspaceTask& now = state_.workspaces().at(index);
            // The look is worked out anew with the present selection and thumbnail size, not with
            // the values used at creation.
            entry->setLook(now,
                SwitcherWorkspaceEntry::lookOf(SwitcherWorkspaceEntry::Form::row, now, model_, actions_,
                    state_.selection(), strips_, accent, model_.piVoThumbnailSize()));
        });
        return entry;
    };

    // What a window row shows: `section` is the selection's application for it.
    auto rowLook = [this](const RunningAppItem& window, const QString& section, bool inSection) {
        SwitcherWindowRow::Look look;
        look.inSection = inSection;
        const Selection& selection = state_.selection();
        // A window can be listed in a special section and in its group's card at once. Comparing
        // the section as well marks just the one that was selected: a window chosen under Recent
        // Tabs is not marked in its card.
        look.selected = selection.applicationID == section && selection.windowID == window.id;
        look.closed = state_.closedWindowIDs().contains(window.id);
        if (actions_.showsAttentionIndicator(window))
            look.badge = SwitcherBadge::make(model_, 9, Qt::white);
        look.strip = strips_.windowStrip(window);
        look.time = appearance::taskTimeText(model_, window);
        // The day text goes with the time, so a row without a time gets no day either.
        if (look.time)
            look.day = appearance::taskDayText(model_, window);
        return look;
    };

    // Takes the state's getter and an index instead of a window, so the restyler can ask the same
    // list again later. The closures it stores capture copies or long-lived objects, never this
    // lambda's own parameters by reference.
    auto windowRow = [&, rowLook](const TaskList& (PivoSwitcherState::*list)() const, qsizetype index,
                         const QString& section, const QString& prefix) {
        const RunningAppItem& window = (state.*list)().at(index);
        // Copied because the click and hover closures outlive the reference to the list's element.
        const QString id = window.id;
        auto* row = new SwitcherWindowRow(
            window, rowLook(window, section, true),
            [&actions, id, section] { actions.selectSpecialWindow(id, section); },
            [&actions, id] { actions.openWindow(id); }, actions, this);
        // The hover key is built from the window id alone, whereas the element id below takes the
        // section's prefix. Dropping on a row does what opening it does while a drag rests there:
        // it opens the window.
        addHoverTarget(*row, u"pivo:window:"_s + id, [&actions, id] { actions.openWindow(id); });
        addElement(prefix + id, row);
        addRestyler([this, row, list, index, section, rowLook] {
            const RunningAppItem& now = (state_.*list)().at(index);
            row->setLook(now, rowLook(now, section, true));
        });
        return row;
    };

    // Previous Strips.
    auto* previous = new QVBoxLayout;
    previous->setSpacing(3);
    previous->addWidget(sectionHeader(u"Previous Strips"_s, this));
    // This section keeps its heading when empty and says "None", unlike Workspaces, which
    // disappears with its heading.
    if (state.previousStripWindows().isEmpty())
        previous->addWidget(placeholder(u"None"_s, this));
    for (qsizetype i = 0; i < state.previousStripWindows().size(); ++i)
        previous->addWidget(windowRow(
            &PivoSwitcherState::previousStripWindows, i, pivo::previousStrips, pivo::previousWindowPrefix));
    column->addLayout(previous);

    // Workspaces, when there are any to offer.
    if (!state.workspaces().isEmpty()) {
        auto* spaces = new QVBoxLayout;
        spaces->setSpacing(2);
        spaces->addWidget(sectionHeader(u"Workspaces"_s, this));
        // Counts by index because the restyler needs the position.
        for (qsizetype i = 0; i < state.workspaces().size(); ++i)
            spaces->addWidget(workspaceEntry(state.workspaces().at(i), i));
        column->addLayout(spaces);
    }

    // Recent Tabs, with Show Desktop always first.
    auto* recent = new QVBoxLayout;
    recent->setSpacing(3);
    recent->addWidget(sectionHeader(u"Recent Tabs"_s, this));
    auto* desktop = new SwitcherClickArea(
        [&state, accent, showDesktopIcon](QPainter& p, const QRectF& r) {
            // Both halves must match, since a window row of this section shares the same
            // application id.
            const Selection& selection = state.selection();
            drawMarkedRow(p, r,
                selection.applicationID == pivo::recentTabs && selection.windowID == pivo::showDesktop,
                accent);
            // The icon spans x = 36 to 56, clear of the selection marker, and the text begins at
            // 65.
            const QRectF icon(36, (r.height() - 20) / 2, 20, 20);
            if (showDesktopIcon.isNull()) {
                appearance::Glyphs::draw(
                    p, icon, u"desktopcomputer", 13, appearance::GlyphWeight::Regular, Qt::white);
            } else {
                // The image is scaled to 20 by 20, and smooth sampling keeps its edges from
                // turning jagged.
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(icon, showDesktopIcon);
            }
            p.setPen(Qt::white);
            p.drawText(QRectF(65, 2, r.width() - 65, r.height() / 2), Qt::AlignLeft | Qt::AlignBottom,
                u"Show Desktop"_s);
            QFont small = p.font();
            small.setPointSizeF(small.pointSizeF() * 0.8);
            p.setFont(small);
            p.setPen(QColor(255, 255, 255, 150));
            p.drawText(QRectF(65, r.height() / 2 + 1, r.width() - 65, r.height() / 2),
                Qt::AlignLeft | Qt::AlignTop, u"Desktop"_s);
        },
        [&actions] { actions.selectShowDesktop(); }, [&actions] { actions.openShowDesktop(); }, this);
    desktop->setFixedHeight(36);
    recent->addWidget(desktop);
    // Registered with the prefix of the recent windows, so it is addressed like the rows that
    // follow. It is missing from shapeOf because it is there whatever the state holds.
    addElement(pivo::recentWindowPrefix + pivo::showDesktop, desktop);
    addRestyler([desktop] { desktop->update(); });
    for (qsizetype i = 0; i < state.recentTabWindows().size(); ++i)
        recent->addWidget(
            windowRow(&PivoSwitcherState::recentTabWindows, i, pivo::recentTabs, pivo::recentWindowPrefix));
    column->addLayout(recent);

    auto cardLook = [this](const RunningAppGroup& group) {
        SwitcherGroupCard::Look look;
        // Looks at the application id alone, so a card stays highlighted while one of its own
        // windows is the selected one.
        look.selected = state_.selection().applicationID == group.id;
        look.expanded = state_.isApplicationExpanded(group.id);
        if (actions_.groupShowsAttentionIndicator(group))
            look.badge = SwitcherBadge::make(model_, 11, Qt::white);
        look.strip = strips_.groupStrip(group);
        return look;
    };
    using Groups = const QList<RunningAppGroup>& (PivoSwitcherState::*)() const;
    // Builds a group's card and, if it is open, its window rows. Like windowRow it takes a getter
    // and an index for the restylers.
    auto card = [&, cardLook, rowLook](Groups groups, qsizetype index) {
        const RunningAppGroup& group = (state.*groups)().at(index);
        const SwitcherGroupCard::Look look = cardLook(group);
        auto* made = new SwitcherGroupCard(group, look, actions, this);
        const QString groupID = group.id;
        addElement(pivo::appPrefix + groupID, made);
        // The hover target is the header and not the whole card, so a drag over a window row meets
        // that row's own target.
        addHoverTarget(*made->header(), u"pivo:app:"_s + groupID,
            [&actions, groupID] { actions.openApplication(groupID); });
        addRestyler([this, made, groups, index, cardLook] {
            const RunningAppGroup& now = (state_.*groups)().at(index);
            made->setLook(now, cardLook(now));
        });
        // Uses the look the card was built with, so rows are made exactly when the card has a
        // layout for them.
        if (look.expanded) {
            for (qsizetype w = 0; w < group.windows.size(); ++w) {
                const RunningAppItem& window = group.windows.at(w);
                const QString id = window.id;
                // The card is the row's parent and deletes it along with itself. Clicking selects
                // through selectWindow, with no section passed, unlike rows of the special
                // sections.
                auto* row = new SwitcherWindowRow(
                    window, rowLook(window, groupID, false), [&actions, id] { actions.selectWindow(id); },
                    [&actions, id] { actions.openWindow(id); }, actions, made);
                addHoverTarget(*row, u"pivo:window:"_s + id, [&actions, id] { actions.openWindow(id); });
                made->addWindowRow(row);
                addElement(pivo::windowPrefix + id, row);
                addRestyler([this, row, groups, index, w, groupID, rowLook] {
                    // Finds the window by group position and then window position; the shape fixes
                    // both, as it lists the windows under their group.
                    const RunningAppItem& now = (state_.*groups)().at(index).windows.at(w);
                    row->setLook(now, rowLook(now, groupID, false));
                });
            }
        }
        column->addWidget(made);
    };
    // The heading and the closing divider come and go with the priority groups, so without any the
    // other groups follow Recent Tabs directly.
    if (!state.priorityGroups().isEmpty()) {
        column->addWidget(sectionHeader(u"Priority"_s, this));
        for (qsizetype i = 0; i < state.priorityGroups().size(); ++i)
            card(&PivoSwitcherState::priorityGroups, i);
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(u"color: rgba(255,255,255,40); margin: 0 4px;"_s);
        column->addWidget(divider);
    }
    for (qsizetype i = 0; i < state.normalGroups().size(); ++i)
        card(&PivoSwitcherState::normalGroups, i);
    // Judged by the groups alone, so the message can stand below a filled Recent Tabs section.
    if (state.priorityGroups().isEmpty() && state.normalGroups().isEmpty()) {
        column->addWidget(noWindowsText(this));
    }
    // Takes up spare height, which keeps the entries packed at the top when the list is shorter
    // than its area.
    column->addStretch(1);
}

QString SwitcherListContent::lockNote(bool locked)
{
    return locked ? u"Locked"_s : u"Control escape closes"_s;
}

} // namespace deze::switcher
