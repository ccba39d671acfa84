/*
 * Shows the model's machine speed level on a three-step slider between two glyphs. A changed
 * slider value goes to changeMachineSpeedLevel together with the alerts, and a changed setting in
 * the model comes back through showLevel. The model stays the source of the level; the slider only
 * mirrors it.
 */
#include "settings/views/MachineSpeedSlider.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "settings/ExpertPickers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

QLabel* symbol(const QString& name, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(
        name, parent->font().pointSizeF(), appearance::GlyphWeight::Regular, color, 2.0)));
    return label;
}

} // namespace

MachineSpeedSlider::MachineSpeedSlider(AppModel& model, shell::Alerts& alerts, QWidget* parent)
    : QWidget(parent), model_(model), slider_(new QSlider(Qt::Horizontal, this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(symbol(u"tortoise.fill"_s, Qt::green, this), 0, Qt::AlignVCenter);
    slider_->setObjectName(u"machineSpeedLevel"_s);
    // The slider's value is the level itself, 0, 1 or 2, with no conversion on the way.
    slider_->setRange(0, 2);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setFixedWidth(130);
    row->addWidget(slider_, 0, Qt::AlignCenter);
    row->addWidget(symbol(u"hare.fill"_s, Qt::white, this), 0, Qt::AlignVCenter);

    // Dragging only moves the knob; the level changes where it is let go, or at a click or key.
    slider_->setTracking(false);
    // The alerts are captured by reference, so they must outlive this widget.
    connect(slider_, &QSlider::valueChanged, this,
        [this, &alerts](int value) { changeMachineSpeedLevel(model_, alerts, value); });
    connect(slider_, &QSlider::sliderReleased, this, [this] { showLevel(); });
    model_.onChange(setting::machineSpeedLevel, this, [this] { showLevel(); });
    showLevel();
}

void MachineSpeedSlider::showLevel()
{
    // Without the blocker, setting the value would run changeMachineSpeedLevel as if the user had
    // moved the knob. QSlider also clamps to its range, so a level of 5 would show as 2.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(model_.machineSpeedLevel());
}

} // namespace deze::settings
