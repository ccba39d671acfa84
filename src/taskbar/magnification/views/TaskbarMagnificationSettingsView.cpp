/*
 * Builds the effects sheet and ties each control to a setting in the model. Data runs in a loop: a
 * control's handler writes to the model, settingChanged calls showModel, and showModel fills the
 * controls again from what is stored. The showing_ flag breaks that loop by muting the handlers
 * during a refill. One set of sliders and one Final Rock box serve both Swell and Zoom, and the
 * selected tab decides whose values they show and write.
 */
#include "taskbar/magnification/views/TaskbarMagnificationSettingsView.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze {

namespace {
// The order of the slider rows. Each value cast to int is also the index into sliders_, values_
// and labels_, so it has to stay within 0 to 3.
constexpr ProfileField fields[]
    = { ProfileField::amount, ProfileField::width, ProfileField::rate, ProfileField::duration };

// The width doesn't follow the text, so the sliders keep their length and stay aligned when
// showModel changes a label or a number.
QLabel* fixedLabel(const QString& text, int width, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFixedWidth(width);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}
} // namespace

// The returned function holds the model by reference, and so does each sheet it makes: the model
// must outlive them all.
std::function<QWidget*(std::function<void()> close, QWidget* parent)> TaskbarMagnificationSettingsView::sheet(
    AppModel& model)
{
    return [&model](std::function<void()> close, QWidget* parent) -> QWidget* {
        return new TaskbarMagnificationSettingsView(model, std::move(close), parent);
    };
}

TaskbarMagnificationSettingsView::TaskbarMagnificationSettingsView(
    AppModel& model, std::function<void()> close, QWidget* parent)
    : QWidget(parent), model_(model), close_(std::move(close))
{
    setFixedWidth(520);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(tr("Taskbar Icon Effects"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    header->addWidget(title);
    header->addStretch();
    method_ = new QComboBox(this);
    method_->setAccessibleName(tr("Method"));
    method_->setFixedWidth(170);
    // The item data, not the visible text, is what gets stored and what showModel searches for.
    for (const QString& m : { u"None"_s, u"Swell"_s, u"Zoom"_s })
        method_->addItem(m, m);
    header->addWidget(method_);
    auto* closeButton = new QToolButton(this);
    closeButton->setAutoRaise(true);
    closeButton->setIcon(appearance::Glyphs::icon(u"xmark", 12, appearance::GlyphWeight::Regular,
        palette().color(QPalette::WindowText), devicePixelRatioF()));
    closeButton->setAccessibleName(tr("Close"));
    header->addWidget(closeButton);
    column->addLayout(header);

    mode_ = new QTabBar(this);
    mode_->setAccessibleName(tr("Options for"));
    mode_->addTab(u"Swell"_s);
    mode_->addTab(u"Zoom"_s);
    // Selected before currentChanged is connected, since showModel uses controls that don't exist
    // yet at this point.
    mode_->setCurrentIndex(sheetModeFor(model_.taskbarMagnificationMode()) == u"Zoom"_s ? 1 : 0);
    column->addWidget(mode_);
    description_ = new QLabel(this);
    description_->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(description_);

    auto* areas = new QGroupBox(tr("Areas"), this);
    auto* areaColumn = new QVBoxLayout(areas);
    areaColumn->setSpacing(8);
    areaColumn->setContentsMargins(8, 4, 8, 4);
    // The order here must match areaValues in showModel, which pairs boxes and settings by index
    // alone.
    const struct {
        QString label;
        const char* help;
        std::function<void(bool)> write;
    } areaRows[] = {
        { tr("Zoom taskbar texts"), nullptr, [this](bool on) { model_.set(setting::zoomTaskbarTexts, on); } },
        { tr("Always zoom title"),
            "Zoom, Swell and DovUvaz show the tab's title too, even when titles aren't shown on the taskbar",
            [this](bool on) { model_.set(setting::zoomAlwaysTitle, on); } },
        { tr("Zoom start menu items"), nullptr,
            [this](bool on) { model_.set(setting::zoomStartMenuItems, on); } },
        { tr("Zoom media/overflow/clock"), nullptr,
            [this](bool on) { model_.set(setting::zoomMediaOverflowClock, on); } },
    };
    for (const auto& row : areaRows) {
        auto* box = new QCheckBox(row.label, areas);
        if (row.help)
            box->setToolTip(QString::fromUtf8(row.help));
        // The write function is copied into the handler because areaRows is gone once the
        // constructor returns.
        connect(box, &QCheckBox::toggled, this, [this, write = row.write](bool on) {
            if (!showing_)
                write(on);
        });
        areaColumn->addWidget(box);
        areas_ << box;
    }
    column->addWidget(areas);

    for (ProfileField field : fields) {
        const int i = int(field);
        auto* row = new QHBoxLayout;
        labels_[i] = fixedLabel(QString(), 150, Qt::AlignLeading, this);
        row->addWidget(labels_[i]);
        sliders_[i] = new QSlider(Qt::Horizontal, this);
        sliders_[i]->setSingleStep(1);
        row->addWidget(sliders_[i], 1);
        values_[i] = fixedLabel(QString(), 65, Qt::AlignTrailing, this);
        values_[i]->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        row->addWidget(values_[i]);
        column->addLayout(row);
        connect(sliders_[i], &QSlider::valueChanged, this, [this, field](int value) {
            if (showing_)
                return;
            // Writes to the profile of the tab being edited, which need not be the active method.
            // An empty result leaves the setting alone. The number beside the slider isn't touched
            // here; showModel sets it.
            if (const auto text
                = encodedWithProfileValue(model_.taskbarMagnificationOptions(), editedMode(), field, value))
                model_.set(setting::taskbarMagnificationOptions, *text);
        });
    }

    auto* rockRow = new QHBoxLayout;
    const QString rockHelp
        = tr("At full size the icon or tab rocks left and right at the Tilt Icons angle (up to 3 "
             "seconds). The speed is one full rock.");
    rock_ = new QCheckBox(u"DovUvaz"_s, this);
    rock_->setFixedWidth(150);
    rock_->setToolTip(rockHelp);
    rockRow->addWidget(rock_);
    rockSpeed_ = new QSlider(Qt::Horizontal, this);
    // Set before valueChanged is connected: a new slider stands at 0, so this range moves it to
    // 100, and a connected handler would store that as the user's speed.
    rockSpeed_->setRange(100, 1000);
    rockSpeed_->setSingleStep(10);
    rockSpeed_->setPageStep(10);
    rockSpeed_->setToolTip(rockHelp);
    rockRow->addWidget(rockSpeed_, 1);
    rockSpeedText_ = fixedLabel(QString(), 65, Qt::AlignTrailing, this);
    rockSpeedText_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    rockRow->addWidget(rockSpeedText_);
    column->addLayout(rockRow);
    connect(rock_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_)
            model_.set(setting::dockRockEnabled, on);
    });
    connect(rockSpeed_, &QSlider::valueChanged, this, [this](int value) {
        if (!showing_)
            model_.set(setting::dockRockSpeedMS, value);
    });

    auto* finalRow = new QHBoxLayout;
    finalRow->addSpacing(20);
    finalRock_ = new QCheckBox(tr("Final Rock"), this);
    finalRock_->setToolTip(tr("After shrinking back to normal size it rocks once more and settles"));
    finalRow->addWidget(finalRock_);
    finalRockNote_ = new QLabel(this);
    finalRockNote_->setForegroundRole(QPalette::PlaceholderText);
    finalRow->addWidget(finalRockNote_);
    finalRow->addStretch();
    column->addLayout(finalRow);
    connect(finalRock_, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_)
            return;
        // Swell and Zoom each have their own final rock setting, so the same box writes to a
        // different one on each tab.
        if (editedMode() == u"Zoom"_s)
            model_.set(setting::dockRockFinalZoom, on);
        else
            model_.set(setting::dockRockFinalSwell, on);
    });

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    auto* buttons = new QHBoxLayout;
    auto* restore = new QPushButton(tr("Restore Effect Defaults"), this);
    buttons->addWidget(restore);
    buttons->addStretch();
    auto* done = new QPushButton(tr("Done"), this);
    done->setDefault(true);
    done->setAutoDefault(true);
    buttons->addWidget(done);
    column->addLayout(buttons);

    // activated fires only for a choice made by the user, not for setCurrentIndex, so this handler
    // needs no showing_ check.
    connect(method_, &QComboBox::activated, this, [this](int index) {
        model_.set(setting::taskbarMagnificationMode, method_->itemData(index).toString());
    });
    connect(mode_, &QTabBar::currentChanged, this, [this] { showModel(); });
    // The controls aren't refreshed here; they follow through settingChanged.
    connect(restore, &QPushButton::clicked, this, [this] { restoreMagnificationEffectDefaults(model_); });
    const auto closeSheet = [this] {
        if (close_)
            close_();
    };
    connect(done, &QPushButton::clicked, this, closeSheet);
    connect(closeButton, &QToolButton::clicked, this, closeSheet);
    // Listens to every setting, so changes made outside the sheet show up in it too.
    connect(&model_, &AppModel::settingChanged, this, [this] { showModel(); });
    showModel();
}

QString TaskbarMagnificationSettingsView::editedMode() const
{
    // Relies on the constructor adding the Swell tab first and the Zoom tab second.
    return mode_->currentIndex() == 1 ? u"Zoom"_s : u"Swell"_s;
}

void TaskbarMagnificationSettingsView::showModel()
{
    // Filling the controls makes them emit the same signals as a user's edit. The flag must be up
    // before the first of them changes and down only after the last, or showing a setting would
    // write it back.
    showing_ = true;
    const QString mode = editedMode();
    // findData gives -1 for a stored method that isn't in the list; the picker then falls back to
    // index 0, None.
    method_->setCurrentIndex(std::max(0, method_->findData(model_.taskbarMagnificationMode())));
    description_->setText(mode == u"Zoom"_s
            ? tr("Zoom enlarges only the item under the pointer. No neighbor wave.")
            : tr("Swell gradually enlarges nearby items in a smooth wave."));
    const bool areaValues[] = { model_.zoomTaskbarTexts(), model_.zoomAlwaysTitle(),
        model_.zoomStartMenuItems(), model_.zoomMediaOverflowClock() };
    for (qsizetype i = 0; i < areas_.size(); ++i)
        areas_[i]->setChecked(areaValues[i]);
    const QString encoded = model_.taskbarMagnificationOptions();
    for (ProfileField field : fields) {
        const int i = int(field);
        const ProfileSlider s = profileSlider(field, mode);
        labels_[i]->setText(s.label);
        // The range has to come before the value, because a slider clamps to its current range:
        // 200 set while the range still ended at 99 would stay at 99.
        sliders_[i]->setRange(int(s.minimum), int(s.maximum));
        const double value = shownProfileValue(encoded, mode, field);
        // The slider takes whole numbers while the text gets the full value. For 12.7 the slider
        // stands at 12, and without showing_ that 12 would be stored over the 12.7.
        sliders_[i]->setValue(int(std::trunc(value)));
        values_[i]->setText(profileValueText(value, s.unit));
    }
    const bool rocking = model_.dockRockEnabled();
    rock_->setChecked(rocking);
    // With rocking off, the speed and Final Rock are greyed out but still show their stored
    // values.
    rockSpeed_->setEnabled(rocking);
    rockSpeed_->setValue(model_.dockRockSpeedMS());
    // Taken from the model and not from the slider, which stops at its limits: a stored 1500 reads
    // "1500 ms" with the slider at 1000.
    rockSpeedText_->setText(QString::number(model_.dockRockSpeedMS()) + u" ms"_s);
    finalRock_->setEnabled(rocking);
    finalRock_->setChecked(mode == u"Zoom"_s ? model_.dockRockFinalZoom() : model_.dockRockFinalSwell());
    finalRockNote_->setText(mode == u"Zoom"_s ? tr("(Zoom: on by default)") : tr("(Swell: off by default)"));
    showing_ = false;
}

} // namespace deze
