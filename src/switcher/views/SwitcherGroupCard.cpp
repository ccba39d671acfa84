/*
 * Shows an application group as a rounded card whose header and chevron are click areas drawing
 * straight from the card's stored group and look. New data therefore needs a swap of those two
 * values and a repaint, not new widgets. Whether window rows exist is settled in the constructor
 * by the expanded flag, and the caller adds them afterwards.
 */
#include "switcher/views/SwitcherGroupCard.h"

#include "appearance/Glyphs.h"
#include "switcher/SwitcherViewActions.h"
#include "switcher/views/SwitcherClickArea.h"
#include "switcher/views/SwitcherWindowTile.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace deze::switcher {

using namespace Qt::StringLiterals;

QString SwitcherGroupCard::windowCountText(qsizetype count)
{
    return QString::number(count) + u" window"_s + (count == 1 ? QString() : u"s"_s);
}

SwitcherGroupCard::SwitcherGroupCard(
    RunningAppGroup group, Look look, SwitcherViewActions& actions, QWidget* parent)
    : QWidget(parent), group_(std::move(group)), look_(std::move(look))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    // The click closures hold a copy of the id, so they do not follow group_ when setLook replaces
    // it. A card must therefore be given the same group again, not a different one.
    const QString id = group_.id;
    header_ = new SwitcherClickArea(
        [this](QPainter& p, const QRectF& r) {
            // In a header 54 high the 34 high icon starts at y = 10.
            const QRectF icon(14, (r.height() - 34) / 2, 34, 34);
            if (!group_.icon.isNull())
                p.drawImage(icon, group_.icon);
            if (look_.badge)
                look_.badge->draw(p, icon);
            QFont name = font();
            name.setWeight(QFont::DemiBold);
            QFont caption = font();
            caption.setPointSizeF(font().pointSizeF() * 0.85);
            const QFontMetricsF nameMetrics(name);
            const QFontMetricsF captionMetrics(caption);
            // The text starts at 14 + 34 + 12 = 60 and stops 4 short of the header's right edge; a
            // longer name is elided.
            const double x = icon.right() + 12;
            const double width = r.width() - x - 4;
            // Centres both lines and the 2 between them as one block: heights of 16 and 14 in 54
            // give a top of 11.
            const double top = (r.height() - nameMetrics.height() - 2 - captionMetrics.height()) / 2;
            p.setFont(name);
            p.setPen(Qt::white);
            p.drawText(QRectF(x, top, width, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                nameMetrics.elidedText(group_.appName, Qt::ElideRight, width));
            p.setFont(caption);
            p.setPen(QColor(255, 255, 255, 150));
            p.drawText(QRectF(x, top + nameMetrics.height() + 2, width, captionMetrics.height()),
                Qt::AlignLeft | Qt::AlignVCenter, windowCountText(group_.windows.size()));
        },
        [&actions, id] { actions.selectApplication(id); }, [&actions, id] { actions.openApplication(id); },
        this);
    header_->setMinimumHeight(54);
    header_->setObjectName(u"header"_s);
    // Selecting and opening both toggle here, so the chevron has no separate selecting action.
    chevron_ = new SwitcherClickArea(
        [this](QPainter& p, const QRectF& r) {
            appearance::Glyphs::draw(p, r, look_.expanded ? u"chevron.down" : u"chevron.right", 10,
                appearance::GlyphWeight::Semibold, QColor(255, 255, 255, 150));
        },
        [&actions, id] { actions.toggleExpansion(id); }, [&actions, id] { actions.toggleExpansion(id); },
        this);
    chevron_->setFixedSize(44, 54);
    chevron_->setObjectName(u"chevron"_s);
    line->addWidget(header_, 1);
    line->addWidget(chevron_);
    column->addLayout(line);
    // A collapsed card has neither divider nor row layout, and rows_ stays null.
    if (look_.expanded) {
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(u"color: rgba(255,255,255,40);"_s);
        auto* inset = new QHBoxLayout;
        inset->setContentsMargins(12, 0, 12, 0);
        inset->addWidget(divider);
        column->addLayout(inset);
        rows_ = new QVBoxLayout;
        rows_->setContentsMargins(8, 8, 8, 8);
        rows_->setSpacing(3);
        column->addLayout(rows_);
    }
}

void SwitcherGroupCard::setLook(RunningAppGroup group, Look look)
{
    // The layout was built for the old flag, so the flag is carried over before comparing. A
    // different value in the new look then neither counts as a change nor turns the chevron.
    look.expanded = look_.expanded;
    if (group == group_ && look == look_)
        return;
    group_ = std::move(group);
    look_ = std::move(look);
    update();
    header_->update();
}

void SwitcherGroupCard::addWindowRow(QWidget* row)
{
    // A row given to a collapsed card joins no layout, so callers check the flag before making
    // rows.
    if (rows_)
        rows_->addWidget(row);
}

void SwitcherGroupCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the 1 wide border on whole pixels inside the widget instead of
    // having its outer half cut off.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    QColor accent = palette().color(QPalette::Highlight);
    if (look_.selected) {
        QColor fill = accent;
        // The fill is a separate copy because accent is given a stronger alpha for the border just
        // below.
        fill.setAlphaF(0.22f);
        p.fillPath(shape, fill);
        accent.setAlphaF(0.65f);
        p.setPen(QPen(accent, 1));
    } else {
        p.fillPath(shape, QColor(255, 255, 255, qRound(0.045 * 255)));
        p.setPen(QPen(QColor(255, 255, 255, qRound(0.08 * 255)), 1));
    }
    p.drawPath(shape);
    // QRect::bottom() is top plus height minus 1, so a header 54 high at the top gives 53 + 1 =
    // 54. The strip thus spans the header and not the rows below it, and the header's icon and
    // text are painted over it.
    SwitcherWindowTile::drawStrip(p, QRectF(0, 0, width(), header_->geometry().bottom() + 1), look_.strip);
}

} // namespace deze::switcher
