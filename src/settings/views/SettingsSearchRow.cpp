/*
 * Wraps a settings row in a widget that paints a rounded highlight behind its content.
 * setSelectedID() decides whether the row is lit; turning it off either clears the highlight at
 * once or, after fadeOn() has supplied a clock and a scheduler, starts an animation whose ticks
 * ask for repaints. paintEvent() gets the opacity of the moment from highlightPresence().
 */
#include "settings/views/SettingsSearchRow.h"

#include "platform/Clock.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace deze::settings {

namespace {
constexpr double fadeSeconds = 0.25;
}

SettingsSearchRow::SettingsSearchRow(const QString& targetID, QWidget* content, QWidget* parent)
    : QWidget(parent), targetID_(targetID)
{
    setObjectName(targetID);
    if (content) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
    }
}

QColor SettingsSearchRow::highlightColor()
{
    QColor yellow(Qt::yellow);
    yellow.setAlphaF(0.38f);
    return yellow;
}

void SettingsSearchRow::fadeOn(const platform::Clock& clock, platform::Scheduler& scheduler)
{
    clock_ = &clock;
    scheduler_ = &scheduler;
}

void SettingsSearchRow::setSelectedID(const std::optional<QString>& selectedID)
{
    // Only the exact target: no prefix or case folding.
    const bool highlighted = selectedID && *selectedID == targetID_;
    // A repeated call must not restart a fade that is already running.
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    if (highlighted || !clock_) {
        // Lighting is immediate, also in the middle of a fade, and the stored 1 is the level from
        // which a later fade sets out.
        presence_.set(highlighted ? 1 : 0);
        update();
        return;
    }
    presence_.animate(0, clock_->monotonicNow(), fadeSeconds, shell::AnimatedValue::Curve::easeOut);
    fading_.keepTicking(
        *scheduler_, [this] { update(); }, [this] { return presence_.isAnimating(clock_->monotonicNow()); });
}

double SettingsSearchRow::highlightPresence() const
{
    if (highlighted_)
        return 1;
    return clock_ ? presence_.value(clock_->monotonicNow()) : 0;
}

void SettingsSearchRow::paintEvent(QPaintEvent*)
{
    const double presence = highlightPresence();
    if (presence <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(presence);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(shape, highlightColor());
}

} // namespace deze::settings
