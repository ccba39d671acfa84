/*
 * Builds the sheet top to bottom in the constructor and ties its check boxes and sliders to the
 * model through `modelBinding`, so closing has nothing left to save. The Done button and the two
 * key shortcuts all end in `done()`, which lowers the tab's flag and then runs the host's `close`.
 * `inputs_` keeps references to the model, the tab state and the requests, so all three must
 * outlive the sheet.
 */
#include "settings/views/MediaAreaSettingsSheet.h"

#include "appearance/views/HelpButton.h"
#include "model/AppModel.h"
#include "settings/SettingValueText.h"
#include "settings/SettingsTabState.h"
#include "settings/views/CardRowParts.h"
#include "settings/views/DoubleSlider.h"
#include "settings/views/SettingRows.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// A rate over 1 to 100, continuous; its value as "5%" or "12.5%".
void rateRow(QVBoxLayout& column, QWidget* parent, const QString& title, const QString& name,
    SettingBinding<double> value)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* label = new QLabel(title, parent);
    // The fixed width makes the sliders of the different rows start at the same x, however long
    // their titles are.
    label->setFixedWidth(220);
    row->addWidget(label);
    // The slider itself takes `name` and its value display takes `name` plus "Value", so
    // "volumeScrollRate" also yields "volumeScrollRateValue". Renaming a row changes both.
    boundSliderWithValue(*row, parent, 1.0, 100.0, std::move(value),
        [](double shown) { return formattedSettingValue(shown, u"%"_s); }, name + u"Value"_s)
        ->setObjectName(name);
    column.addLayout(row);
}

} // namespace

MediaAreaSettingsSheet::MediaAreaSettingsSheet(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs))
{
    setObjectName(u"mediaAreaSettingsSheet"_s);
    // The sheet that hosts it is 520 wide and pads it 20 all round.
    setFixedWidth(480);
    // Read through `inputs_`: the constructor's parameter has already been moved from, so its
    // `close` can no longer be relied on.
    AppModel& model = inputs_.model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->addWidget(new appearance::HelpButton(u"Media Area"_s, inputs_.requests, this));
    auto* title = new QLabel(u"Media Area"_s, this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    header->addWidget(title);
    header->addStretch(1);
    auto* doneButton = new QPushButton(u"Done"_s, this);
    doneButton->setObjectName(u"done"_s);
    doneButton->setDefault(true);
    doneButton->setAutoDefault(true);
    connect(doneButton, &QPushButton::clicked, this, &MediaAreaSettingsSheet::done);
    header->addWidget(doneButton);
    // Return is "Done" wherever the focus is inside the sheet.
    for (const QKeySequence& key : { QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter) }) {
        // Qt reports the main Return key and the keypad's Enter as two different keys, so each
        // needs a shortcut of its own.
        auto* shortcut = new QShortcut(key, this);
        // Keeps the shortcut to the sheet and its children. The default context would take Return
        // for the entire window that hosts the sheet.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &MediaAreaSettingsSheet::done);
    }
    column->addLayout(header);
    column->addWidget(divider(this));

    auto* caption = secondaryLabel(u"Change rate, direction, and mouse sensitivity"_s, this);
    QFont small = caption->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    caption->setFont(small);
    column->addWidget(caption);
    auto* reverse
        = boundCheckBox(u"Reverse media scroll"_s, modelBinding(model, setting::reverseMediaScroll), this);
    reverse->setObjectName(u"reverseMediaScroll"_s);
    column->addWidget(reverse);
    auto* smooth = boundCheckBox(u"Smooth scroll"_s, modelBinding(model, setting::smoothMediaScroll), this);
    smooth->setObjectName(u"smoothMediaScroll"_s);
    column->addWidget(smooth);
    rateRow(*column, this, u"Volume scroll rate"_s, u"volumeScrollRate"_s,
        modelBinding(model, setting::volumeScrollRate));
    rateRow(*column, this, u"Brightness rate"_s, u"brightnessScrollRate"_s,
        modelBinding(model, setting::brightnessScrollRate));
    column->addWidget(divider(this));

    auto* items = new QHBoxLayout;
    items->setSpacing(14);
    // This stretch and the one after the help button share the spare width equally, which centres
    // the group.
    items->addStretch(1);
    // One entry per check box keeps title, object name and setting together; the order here is the
    // order on screen, left to right.
    const struct {
        QString title;
        QString name;
        SettingBinding<bool> value;
    } shown[] = {
        { u"Battery"_s, u"mediaShowBattery"_s, modelBinding(model, setting::mediaShowBattery) },
        { u"Screen"_s, u"mediaShowScreen"_s, modelBinding(model, setting::mediaShowScreen) },
        { u"Sound"_s, u"mediaShowSound"_s, modelBinding(model, setting::mediaShowSound) },
        { u"CPU"_s, u"mediaShowCPU"_s, modelBinding(model, setting::mediaShowCPU) },
    };
    for (const auto& item : shown) {
        auto* box = boundCheckBox(item.title, item.value, this);
        box->setObjectName(item.name);
        items->addWidget(box);
    }
    items->addWidget(new appearance::HelpButton(u"Media Area"_s, inputs_.requests, this));
    items->addStretch(1);
    column->addLayout(items);
}

// The flag goes off first, so whatever `close` runs already sees the sheet as dismissed. An empty
// `close` is allowed, and then only the flag changes.
void MediaAreaSettingsSheet::done()
{
    inputs_.state.showingMediaAreaSettings = false;
    if (inputs_.close)
        inputs_.close();
}

// With a parent, Qt deletes the sheet along with it; with a null parent the caller owns the
// result.
MediaAreaSettingsSheet* makeMediaAreaSettingsSheet(MediaAreaSettingsSheet::Inputs inputs, QWidget* parent)
{
    return new MediaAreaSettingsSheet(std::move(inputs), parent);
}

} // namespace deze::settings
