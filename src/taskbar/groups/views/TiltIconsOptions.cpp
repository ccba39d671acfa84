/*
 * Lays out the tilt options and keeps them in step with the model. Each control writes its own
 * setting when the user changes it, and a setting change from whatever source runs showModel(),
 * which refreshes every control at once. The controls hold no state of their own that counts: the
 * model is the one source, and showModel() blocks signals so that reading from it never turns into
 * writing to it. The constructor makes all connections first and then calls showModel() for the
 * first values.
 */
#include "taskbar/groups/views/TiltIconsOptions.h"

#include "appearance/IconTilt.h"
#include "appearance/views/HelpButton.h"
#include "model/AppModel.h"
#include "taskbar/groups/TiltIcons.h"
#include "shell/views/SunkenLine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <span>

using namespace Qt::StringLiterals;

namespace deze {

using appearance::TiltIconsArea;
using appearance::tiltIconsAreaOn;

namespace {

// The parent owns the label. Giving the row captions the same width, 80, lines up the controls
// that follow them.
QLabel* fixedLabel(const QString& text, int width, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFixedWidth(width);
    return label;
}

} // namespace

TiltIconsOptions::TiltIconsOptions(
    AppModel& model, shell::Requests& requests, std::function<void()> close, QWidget* parent)
    : QWidget(parent), model_(model), close_(std::move(close))
{
    setFixedWidth(560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    // Off until the Settings window has a tab to show the help in.
    auto* help = new appearance::HelpButton(u"Transparency, Icons & Colors"_s, requests, this);
    help->setObjectName(u"help"_s);
    help->setEnabled(false);
    header->addWidget(help);
    auto* title = new QLabel(tr("Tilt Icons"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    header->addWidget(title);
    header->addStretch(1);
    enabled_ = new QCheckBox(tr("Tilt Icons"), this);
    header->addWidget(enabled_);
    auto* done = new QPushButton(tr("Done"), this);
    // In a dialog Return presses this button. The "Default" button below turns autoDefault off, so
    // that focus on it does not make Return reset the angle.
    done->setDefault(true);
    done->setAutoDefault(true);
    header->addWidget(done);
    column->addLayout(header);
    column->addWidget(shell::sunkenLine(this));

    auto* directionRow = new QHBoxLayout;
    directionRow->setSpacing(12);
    directionRow->addWidget(fixedLabel(tr("Direction"), 80, this));
    auto* segments = new QWidget(this);
    segments->setFixedWidth(320);
    auto* segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    // The group is no widget and draws nothing; it only makes the two segments exclude each other
    // and reports clicks for both through one signal.
    direction_ = new QButtonGroup(this);
    direction_->setExclusive(true);
    const struct {
        QString title;
        QString value;
    } choices[]
        = { { tr("Left (counter-rotate)"), u"left"_s }, { tr("Right (forward rotate)"), u"right"_s } };
    for (const auto& choice : choices) {
        auto* segment = new QPushButton(choice.title, segments);
        segment->setCheckable(true);
        // The property carries the text that is stored in the setting. The click handler and
        // showModel() both read it, so the translated title can change freely while this value
        // must stay as it is.
        segment->setProperty("value", choice.value);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        direction_->addButton(segment);
        segmentRow->addWidget(segment);
    }
    directionRow->addWidget(segments);
    directionRow->addStretch(1);
    column->addLayout(directionRow);

    auto* degreesRow = new QHBoxLayout;
    degreesRow->setSpacing(12);
    degreesRow->addWidget(fixedLabel(tr("Degrees"), 80, this));
    degrees_ = new QSlider(Qt::Horizontal, this);
    // The slider works in whole degrees, while the setting is a double. The range is set before
    // valueChanged is connected, so a value moved by the range is not written to the model.
    degrees_->setRange(minimumTiltDegrees, maximumTiltDegrees);
    degrees_->setSingleStep(1);
    degrees_->setPageStep(1);
    degrees_->setFixedWidth(260);
    degreesRow->addWidget(degrees_);
    // Starts empty and is filled by showModel(). The fixed width and right alignment keep the
    // number from shifting the button after it as digits come and go.
    degreesText_ = fixedLabel(QString(), 40, this);
    degreesText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont digits = degreesText_->font();
    digits.setFamily(u"monospace"_s);
    // The style hint lets Qt pick another fixed-width font where no family of that name exists.
    digits.setStyleHint(QFont::Monospace);
    degreesText_->setFont(digits);
    degreesRow->addWidget(degreesText_);
    auto* reset = new QPushButton(tr("Default"), this);
    reset->setAutoDefault(false);
    degreesRow->addWidget(reset);
    degreesRow->addStretch(1);
    column->addLayout(degreesRow);
    column->addWidget(shell::sunkenLine(this));

    auto* areasTitle = new QLabel(tr("Tilt these icons"), this);
    QFont headline = areasTitle->font();
    headline.setBold(true);
    areasTitle->setFont(headline);
    column->addWidget(areasTitle);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(28);
    const TiltIconsArea firstColumn[] { TiltIconsArea::taskbar, TiltIconsArea::startMenu,
        TiltIconsArea::quicklyLaunch };
    const TiltIconsArea secondColumn[] { TiltIconsArea::zoom, TiltIconsArea::swell,
        TiltIconsArea::workspaces };
    // The spans view the two arrays above, which live until the constructor ends, so the columns
    // may differ in length.
    for (const auto& areas :
        { std::span<const TiltIconsArea>(firstColumn), std::span<const TiltIconsArea>(secondColumn) }) {
        auto* boxes = new QVBoxLayout;
        boxes->setSpacing(8);
        for (const TiltIconsArea area : areas) {
            const TiltIconsAreaEntry& entry = tiltIconsAreaEntry(area);
            // "&" marks a shortcut in a button's text; the labels mean the character.
            auto* box = new QCheckBox(QString(entry.label).replace(u'&', u"&&"_s), this);
            // The key is the only link from a box back to its area: showModel() finds the area by
            // this object name, so renaming a box breaks its refresh.
            box->setObjectName(entry.key());
            // The area is captured by value, because the loop variable is gone when the box is
            // toggled.
            connect(box, &QCheckBox::toggled, this,
                [this, area](bool on) { setTiltIconsAreaOn(model_, area, on); });
            areas_.append(box);
            boxes->addWidget(box);
        }
        boxes->addStretch(1);
        columns->addLayout(boxes);
    }
    columns->addStretch(1);
    column->addLayout(columns);
    auto* caption = new QLabel(tr("Notification badges are never tilted."), this);
    QFont small = caption->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    caption->setFont(small);
    caption->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(caption);
    column->addStretch(1);

    connect(
        enabled_, &QCheckBox::toggled, this, [this](bool on) { model_.set(setting::tiltIconsEnabled, on); });
    // buttonClicked comes from a click and not from setChecked(), which is why showModel() needs
    // no signal blocker for the group.
    connect(direction_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        model_.set(setting::tiltIconsDirection, b->property("value").toString());
    });
    connect(degrees_, &QSlider::valueChanged, this,
        [this](int value) { model_.set(setting::tiltIconsDegrees, double(value)); });
    // Writes the model and not the slider; the slider and the text follow through settingChanged.
    connect(reset, &QPushButton::clicked, this,
        [this] { model_.set(setting::tiltIconsDegrees, defaultTiltDegrees); });
    // The callback is read at the click, so one given later through setCloseAction() counts. With
    // none set the button does nothing.
    connect(done, &QPushButton::clicked, this, [this] {
        if (close_)
            close_();
    });
    // There is no filter on which setting changed: each change refreshes the whole view, which
    // must therefore be free of side effects.
    connect(&model_, &AppModel::settingChanged, this, [this] { showModel(); });
    showModel();
}

// Copies the model into the controls. It runs within the controls' own handlers too, as a write to
// the model can lead straight back here.
void TiltIconsOptions::showModel()
{
    const QSignalBlocker blockEnabled(enabled_);
    // A fractional angle is rounded for the slider. If valueChanged got through, merely showing
    // the options would replace the stored fraction with the whole number.
    const QSignalBlocker blockDegrees(degrees_);
    enabled_->setChecked(model_.tiltIconsEnabled());
    // Any stored text but "right" turns left, so the left segment shows for it.
    const bool right = model_.tiltIconsDirection() == u"right"_s;
    // In an exclusive group Qt ignores unchecking the checked button. Going from left to right,
    // the first call has no effect and the second checks "right", which unchecks "left"; so one
    // segment is checked at the end in either direction.
    for (QAbstractButton* b : direction_->buttons())
        b->setChecked((b->property("value").toString() == u"right"_s) == right);
    const double degrees = model_.tiltIconsDegrees();
    degrees_->setValue(int(std::lround(degrees)));
    degreesText_->setText(QString::number(qint64(degrees)) + u"°"_s);
    for (QCheckBox* box : areas_) {
        // Each box has its own blocker, as its toggled signal would write the area's setting.
        const QSignalBlocker block(box);
        const auto& areas = tiltIconsAreas();
        const auto it = std::find_if(areas.begin(), areas.end(),
            [box](const TiltIconsAreaEntry& e) { return e.key() == box->objectName(); });
        box->setChecked(tiltIconsAreaOn(model_, it->area));
    }
}

} // namespace deze
