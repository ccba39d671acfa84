#include "switcher/views/SwitcherListContent.h"

#include "appearance/Glyphs.h"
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

SwitcherListContent::SwitcherListContent(const AppModel& model, const PivoSwitcherState& state,
    const SwitcherViewActions& actions, const SwitcherStrips& strips, QImage showDesktopIcon, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    const Selection& selection = state.selection();
    const QColor accent = palette().color(QPalette::Highlight);

    // The lock row.
    const bool locked = model.piVoLockOpen();
    const bool lockSelected = !selection.applicationID;
    auto* lock = new SwitcherClickArea(
        [locked, lockSelected, accent](QPainter& p, const QRectF& r) {
            QPainterPath shape;
            shape.addRoundedRect(r, 8, 8);
            QColor fill = lockSelected ? accent : QColor(Qt::white);
            fill.setAlphaF(lockSelected ? 0.22f : 0.045f);
            p.fillPath(shape, fill);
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
            p.drawText(QRectF(box.right() + 12, 0, r.width() - box.right() - 12, r.height()),
                Qt::AlignVCenter | Qt::AlignLeft, u"Lock Pivo Open"_s);
            QFont note = title;
            note.setWeight(QFont::Normal);
            note.setPointSizeF(title.pointSizeF() * 0.85);
            p.setFont(note);
            p.setPen(QColor(255, 255, 255, 150));
            p.drawText(QRectF(0, 0, r.width() - 14, r.height()), Qt::AlignVCenter | Qt::AlignRight,
                lockNote(locked));
        },
        actions.toggleLock, actions.toggleLock, this);
    lock->setFixedHeight(44);
    column->addWidget(lock);
    elements_.insert(pivo::lock, lock);

    auto workspaceEntry = [&](SwitcherWorkspaceEntry::Form form, const ManagedWorkspaceTask& workspace) {
        auto* entry = SwitcherWorkspaceEntry::make(
            form, workspace, model, actions, selection, strips, accent, model.piVoThumbnailSize(), this);
        elements_.insert(pivo::workspacePrefix + workspace.id, entry);
        return entry;
    };

    auto windowRow = [&](const RunningAppItem& window, const QString& section, const QString& prefix) {
        SwitcherWindowRow::Look look;
        look.inSection = true;
        look.selected = selection.applicationID == section && selection.windowID == window.id;
        look.closed = state.closedWindowIDs().contains(window.id);
        look.badge = actions.showsAttentionIndicator && actions.showsAttentionIndicator(window);
        look.strip = strips.windowStrip(window);
        const QString id = window.id;
        auto* row = new SwitcherWindowRow(
            window, look, [&actions, id, section] { actions.selectSpecialWindow(id, section); },
            [&actions, id] { actions.openWindow(id); }, actions, this);
        elements_.insert(prefix + id, row);
        return row;
    };

    // Previous Strips.
    auto* previous = new QVBoxLayout;
    previous->setSpacing(3);
    previous->addWidget(sectionHeader(u"Previous Strips"_s, this));
    if (state.previousStripWindows().isEmpty())
        previous->addWidget(placeholder(u"None"_s, this));
    for (const RunningAppItem& window : state.previousStripWindows())
        previous->addWidget(windowRow(window, pivo::previousStrips, pivo::previousWindowPrefix));
    column->addLayout(previous);

    // Workspaces, when there are any to offer.
    if (!state.workspaces().isEmpty()) {
        auto* spaces = new QVBoxLayout;
        spaces->setSpacing(2);
        spaces->addWidget(sectionHeader(u"Workspaces"_s, this));
        for (const ManagedWorkspaceTask& workspace : state.workspaces())
            spaces->addWidget(workspaceEntry(SwitcherWorkspaceEntry::Form::row, workspace));
        column->addLayout(spaces);
    }

    // Recent Tabs, with Show Desktop always first.
    auto* recent = new QVBoxLayout;
    recent->setSpacing(3);
    recent->addWidget(sectionHeader(u"Recent Tabs"_s, this));
    const bool desktopSelected
        = selection.applicationID == pivo::recentTabs && selection.windowID == pivo::showDesktop;
    auto* desktop = new SwitcherClickArea(
        [desktopSelected, accent, showDesktopIcon](QPainter& p, const QRectF& r) {
            drawMarkedRow(p, r, desktopSelected, accent);
            const QRectF icon(36, (r.height() - 20) / 2, 20, 20);
            if (showDesktopIcon.isNull()) {
                appearance::Glyphs::draw(
                    p, icon, u"desktopcomputer", 13, appearance::GlyphWeight::Regular, Qt::white);
            } else {
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(icon, showDesktopIcon);
            }
            p.setPen(Qt::white);
            const QFontMetricsF metrics(p.font());
            p.drawText(QRectF(65, 2, r.width() - 65, r.height() / 2), Qt::AlignLeft | Qt::AlignBottom,
                u"Show Desktop"_s);
            QFont small = p.font();
            small.setPointSizeF(small.pointSizeF() * 0.8);
            p.setFont(small);
            p.setPen(QColor(255, 255, 255, 150));
            p.drawText(QRectF(65, r.height() / 2 + 1, r.width() - 65, r.height() / 2),
                Qt::AlignLeft | Qt::AlignTop, u"Desktop"_s);
        },
        actions.selectShowDesktop, actions.openShowDesktop, this);
    desktop->setFixedHeight(36);
    recent->addWidget(desktop);
    elements_.insert(pivo::recentWindowPrefix + pivo::showDesktop, desktop);
    for (const RunningAppItem& window : state.recentTabWindows())
        recent->addWidget(windowRow(window, pivo::recentTabs, pivo::recentWindowPrefix));
    column->addLayout(recent);

    auto card = [&](const RunningAppGroup& group) {
        SwitcherGroupCard::Look look;
        look.selected = selection.applicationID == group.id;
        look.expanded = state.isApplicationExpanded(group.id);
        look.badge = actions.groupShowsAttentionIndicator && actions.groupShowsAttentionIndicator(group);
        look.strip = strips.groupStrip(group);
        auto* made = new SwitcherGroupCard(group, look, actions, this);
        elements_.insert(pivo::appPrefix + group.id, made);
        if (look.expanded) {
            for (const RunningAppItem& window : group.windows) {
                SwitcherWindowRow::Look rowLook;
                rowLook.selected = selection.applicationID == group.id && selection.windowID == window.id;
                rowLook.closed = state.closedWindowIDs().contains(window.id);
                rowLook.badge = actions.showsAttentionIndicator && actions.showsAttentionIndicator(window);
                rowLook.strip = strips.windowStrip(window);
                const QString id = window.id;
                auto* row = new SwitcherWindowRow(
                    window, rowLook, [&actions, id] { actions.selectWindow(id); },
                    [&actions, id] { actions.openWindow(id); }, actions, made);
                made->addWindowRow(row);
                elements_.insert(pivo::windowPrefix + id, row);
            }
        }
        column->addWidget(made);
    };
    if (!state.priorityGroups().isEmpty()) {
        column->addWidget(sectionHeader(u"Priority"_s, this));
        for (const RunningAppGroup& group : state.priorityGroups())
            card(group);
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(u"color: rgba(255,255,255,40); margin: 0 4px;"_s);
        column->addWidget(divider);
    }
    for (const RunningAppGroup& group : state.normalGroups())
        card(group);
    if (state.priorityGroups().isEmpty() && state.normalGroups().isEmpty()) {
        column->addWidget(noWindowsText(this));
    }
    column->addStretch(1);
}

QString SwitcherListContent::lockNote(bool locked)
{
    return locked ? u"Locked"_s : u"Control escape closes"_s;
}

QStringList SwitcherListContent::texts() const
{
    QStringList found;
    for (const QLabel* label : findChildren<QLabel*>(u"sectionText"_s, Qt::FindDirectChildrenOnly))
        found.append(label->text());
    return found;
}

} // namespace deze::switcher
