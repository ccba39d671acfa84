/*
 * Lets the user recolour the Settings window through a foldable group of colour rows and two
 * transparency sliders. The model holds the values: a control writes its setting there, the
 * model's settingChanged signal leads to refresh(), and refresh() copies the stored values back
 * into the controls. The constructor therefore builds all rows before the first refresh(), which
 * uses their pointers unchecked. A colour setting stored as an empty string means the built-in
 * look, and the well then shows a sample colour instead.
 */
#include "settings/views/SettingsColorOptions.h"

#include "appearance/ColorValues.h"
#include "appearance/Glyphs.h"
#include "appearance/HexColors.h"
#include "model/AppModel.h"
#include "settings/SettingsLog.h"
#include "settings/SettingsPalette.h"
#include "settings/views/FollowCard.h"
#include "settings/views/TabChrome.h"
#include "shell/views/StatusPaintNote.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

struct ColorRowText {
    QString label;
    SettingId id;
    QString description;
};

// The position in this table is the row index used throughout: sampleColor switches on it, and the
// wells, values and Default buttons are stored in the same order. Reordering or inserting a row
// means changing the cases of sampleColor as well.
const std::array<ColorRowText, 7>& colorRows()
{
    static const std::array<ColorRowText, 7> rows { {
        { u"Background"_s, SettingId::settingsColorBackground, u"the page around the containers"_s },
        { u"Open Tab"_s, SettingId::settingsColorTab, u"default: the same as Background"_s },
        { u"Tab Row"_s, SettingId::settingsColorTabRow, u"the strip behind the tabs"_s },
        { u"Containers"_s, SettingId::settingsColorContainers, u"the cards"_s },
        { u"Header Band"_s, SettingId::settingsColorHeader, u"the band under each tab's title"_s },
        { u"Header Lines"_s, SettingId::settingsColorLines, u"the lines around the header and tabs"_s },
        { u"Text"_s, SettingId::settingsColorText, u"default: the system text colors"_s },
    } };
    return rows;
}

// The stored form as text; empty while the setting is at its default, which callers test for
// before parsing it as a colour.
QString colorText(const AppModel& model, SettingId id)
{
    return model.storedForm(id).toString();
}

QColor grey(double white)
{
    return QColor::fromRgbF(static_cast<float>(white), static_cast<float>(white), static_cast<float>(white));
}

// The colour a well shows while its setting is empty.
QColor sampleColor(const AppModel& model, int row, const QWidget* widget)
{
    // The cases are positions in colorRows(): 0 is Background, 1 Open Tab, 2 Tab Row, 3
    // Containers, 4 Header Band, 5 Header Lines, and the rest, Text, takes the widget's own text
    // colour.
    switch (row) {
    case 0:
        return builtInPageBackground();
    case 1:
        // An unset Open Tab follows the page: it samples the stored Background colour if there is
        // one, else the built-in one.
        return model.settingsColorBackground().isEmpty()
            ? builtInPageBackground()
            : appearance::nsColorFromHex(model.settingsColorBackground());
    case 2:
        return grey(0.19);
    case 3:
    case 4:
        return grey(0.175);
    case 5:
        return grey(0.3);
    default:
        return widget->palette().color(QPalette::WindowText);
    }
}

QIcon swatch(const QColor& color)
{
    QPixmap pixmap(28, 14);
    // A new pixmap's contents are undefined, and the corners outside the rounded shape are not
    // painted below.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0, 0, 0, 90));
    painter.setBrush(color);
    // Inset by half a pixel so the one-wide border fits the 28 by 14 pixmap: the right edge lies
    // at 0.5 + 27 = 27.5 and its stroke covers 27 to 28.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 27, 13), 3, 3);
    return QIcon(pixmap);
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLabel* fixedLabel(const QString& text, int width, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFixedWidth(width);
    return label;
}

} // namespace

// Rounds instead of truncating, because 1.0 - 0.9 falls just under 0.1 in floating point:
// truncation would show 9, rounding shows 10. An opacity of 0.65 gives 35.
int transparencyPercent(double opacity)
{
    return static_cast<int>(std::lround(100.0 * (1.0 - opacity)));
}

// Both references are kept, so the model and the host's flag must outlive this widget. The flag is
// the host's own variable: a click on the header changes it in place, and a change made elsewhere
// shows only at the next refresh().
SettingsColorOptions::SettingsColorOptions(AppModel& model, bool& expanded, QWidget* parent)
    : QWidget(parent), model_(model), expanded_(expanded)
{
    setObjectName(u"settingsColorOptions"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    header_ = new QToolButton(this);
    header_->setObjectName(u"settingsColorsHeader"_s);
    shell::notePaintsOf(*header_, lcSettings());
    header_->setAutoRaise(true);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setText(u"Settings Menu Colors"_s);
    QFont headline = header_->font();
    headline.setBold(true);
    header_->setFont(headline);
    connect(header_, &QToolButton::clicked, this, [this] {
        expanded_ = !expanded_;
        refresh();
    });
    column->addWidget(header_, 0, Qt::AlignLeft);

    body_ = new QWidget(this);
    column->addWidget(body_);
    buildRows();
    // A search that opens the group while its card is open sets the flag the card re-reads.
    followCardWhenShown(*this, [this] { refresh(); });

    // One redraw for any of the ten settings the section shows.
    connect(&model_, &AppModel::settingChanged, this, [this](SettingId changed) {
        // Other settings change through the same signal; they are filtered out here so that they
        // don't redraw the section.
        const bool shown
            = std::ranges::any_of(colorRows(), [&](const auto& row) { return row.id == changed; })
            || changed == SettingId::settingsColorGlass || changed == SettingId::settingsColorOpacity
            || changed == SettingId::settingsColorLayerOpacity;
        if (shown)
            refresh();
    });
    refresh();
}

void SettingsColorOptions::buildRows()
{
    auto* rows = new QVBoxLayout(body_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);

    auto* intro = new QHBoxLayout;
    intro->setSpacing(14);
    intro->addWidget(caption(u"The colors of this Settings window. Default is the built-in look."_s, body_));
    auto* restore = new QPushButton(u"Restore Default Menu Colors"_s, body_);
    restore->setObjectName(u"restoreDefaultMenuColors"_s);
    restore->setFlat(true);
    restore->setCursor(Qt::PointingHandCursor);
    restore->setIcon(QIcon(QPixmap::fromImage(
        appearance::Glyphs::image(u"arrow.counterclockwise", restore->font().pointSizeF() * 0.85,
            appearance::GlyphWeight::Regular, restore->palette().color(QPalette::Link), 2.0))));
    connect(restore, &QPushButton::clicked, this, [this] { restoreDefaultMenuColors(model_); });
    intro->addWidget(restore);
    intro->addStretch(1);
    rows->addLayout(intro);

    // The rows must be built once each and in ascending order: colorRow appends to the three
    // control lists, and refresh() pairs entry i with table row i.
    for (int i = 0; i < static_cast<int>(colorRows().size()); ++i)
        rows->addWidget(colorRow(i));
    rows->addWidget(sliderRow(false));
    rows->addWidget(sliderRow(true));
}

QWidget* SettingsColorOptions::colorRow(int index)
{
    const ColorRowText& text = colorRows()[static_cast<std::size_t>(index)];
    auto* row = new QWidget(body_);
    row->setObjectName(u"settingsColorRow."_s + text.label);
    shell::notePaintsOf(*row, lcSettings());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(fixedLabel(text.label, 120, row));

    auto* well = new QToolButton(row);
    well->setObjectName(u"well"_s);
    well->setFixedWidth(40);
    well->setIconSize(QSize(28, 14));
    connect(well, &QToolButton::clicked, this, [this, well, id = text.id, index] {
        // Made on the heap and deleted when closed, since open() returns at once and the dialog
        // lives on after this handler. The setting is read at each click, so the dialog starts
        // from the present colour.
        auto* dialog = new QColorDialog(well);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setOption(QColorDialog::ShowAlphaChannel, false);
        const QString stored = colorText(model_, id);
        dialog->setCurrentColor(
            stored.isEmpty() ? sampleColor(model_, index, this) : appearance::nsColorFromHex(stored));
        // colorSelected comes only when the user accepts a colour; cancelling leaves the setting
        // as it was.
        connect(dialog, &QColorDialog::colorSelected, this, [this, id](const QColor& color) {
            model_.applyStoredForm(id, appearance::hexColorString(color));
        });
        dialog->open();
    });
    layout->addWidget(well);
    wells_.append(well);

    auto* value = new QLabel(row);
    value->setObjectName(u"value"_s);
    value->setFixedWidth(70);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(value->font().pointSizeF() * 0.85);
    value->setFont(mono);
    value->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(value);
    values_.append(value);

    auto* reset = new QPushButton(u"Default"_s, row);
    reset->setObjectName(u"default"_s);
    // Storing an empty string is what puts a colour back to default; refresh() then shows the
    // sample and disables this button.
    connect(
        reset, &QPushButton::clicked, this, [this, id = text.id] { model_.applyStoredForm(id, QString()); });
    layout->addWidget(reset);
    defaults_.append(reset);

    layout->addWidget(caption(text.description, row));
    layout->addStretch(1);
    return row;
}

// Builds either slider row; `layer` picks the setting to write and the members to fill. Only the
// page row creates the glass check box, so refresh() needs both rows to have been built.
QWidget* SettingsColorOptions::sliderRow(bool layer)
{
    auto* row = new QWidget(body_);
    row->setObjectName(layer ? u"layerTransparencyRow"_s : u"glassRow"_s);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    if (layer) {
        // Takes the width of the Glass label in the row above, so the contents start at the same
        // offset.
        layout->addSpacing(120);
    } else {
        layout->addWidget(fixedLabel(u"Glass"_s, 120, row));
        glass_ = new QCheckBox(u"Glass behind the window"_s, row);
        connect(glass_, &QCheckBox::toggled, this,
            [this](bool on) { model_.set(setting::settingsColorGlass, on); });
        layout->addWidget(glass_);
        auto* divider = new QFrame(row);
        divider->setFrameShape(QFrame::VLine);
        divider->setFixedHeight(16);
        layout->addWidget(divider);
    }
    auto* title = new QLabel(layer ? u"Layer Transparency"_s : u"Page Transparency"_s, row);
    title->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(title);

    // Hundredths of transparency, 0 to 0.9: the page keeps at least a tenth of its opacity.
    auto* slider = new QSlider(Qt::Horizontal, row);
    slider->setObjectName(u"slider"_s);
    slider->setRange(0, 90);
    slider->setFixedWidth(160);
    // The slider counts transparency while the model stores opacity: 35 is stored as 0.65, and the
    // maximum of 90 as 0.1. The percentage is not written here; refresh() sets it from the stored
    // value.
    connect(slider, &QSlider::valueChanged, this, [this, layer](int value) {
        const double opacity = 1.0 - value / 100.0;
        if (layer)
            model_.set(setting::settingsColorLayerOpacity, opacity);
        else
            model_.set(setting::settingsColorOpacity, opacity);
    });
    layout->addWidget(slider);
    auto* percent = new QLabel(row);
    percent->setObjectName(u"percent"_s);
    percent->setFixedWidth(40);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(percent);
    if (layer) {
        layout->addWidget(caption(u"containers, header band, tab row"_s, row));
        layerRow_ = row;
        layerSlider_ = slider;
        layerPercent_ = percent;
    } else {
        pageSlider_ = slider;
        pagePercent_ = percent;
    }
    layout->addStretch(1);
    return row;
}

void SettingsColorOptions::refresh()
{
    header_->setIcon(appearance::Glyphs::icon(expanded_ ? u"chevron.down" : u"chevron.right", 11,
        appearance::GlyphWeight::Semibold, palette().color(QPalette::WindowText), 2.0));
    // Closing only hides the rows. They stay built, so the pointers used below remain valid while
    // the group is closed.
    body_->setVisible(expanded_);

    for (int i = 0; i < wells_.size(); ++i) {
        const QString text = colorText(model_, colorRows()[static_cast<std::size_t>(i)].id);
        wells_[i]->setIcon(
            swatch(text.isEmpty() ? sampleColor(model_, i, this) : appearance::nsColorFromHex(text)));
        values_[i]->setText(text.isEmpty() ? u"Default"_s : text);
        defaults_[i]->setEnabled(!text.isEmpty());
    }

    // The blockers last to the end of the function and stop these updates from being written back
    // as if the user had made them. A stored opacity of 0.654 puts the slider at 35; unblocked,
    // that move would store 0.65 and lose the exact value. Likewise 0.05 asks for 95, which the
    // slider caps at 90, while the label still shows 95%.
    const QSignalBlocker blockGlass(glass_);
    glass_->setChecked(model_.settingsColorGlass());
    const QSignalBlocker blockPage(pageSlider_);
    pageSlider_->setValue(static_cast<int>(std::lround(100.0 * (1.0 - model_.settingsColorOpacity()))));
    pagePercent_->setText(QString::number(transparencyPercent(model_.settingsColorOpacity())) + u'%');
    const QSignalBlocker blockLayer(layerSlider_);
    layerSlider_->setValue(static_cast<int>(std::lround(100.0 * (1.0 - model_.settingsColorLayerOpacity()))));
    layerPercent_->setText(QString::number(transparencyPercent(model_.settingsColorLayerOpacity())) + u'%');
    // Off without glass; the stored value stays for when glass comes back.
    layerRow_->setEnabled(model_.settingsColorGlass());
}

} // namespace deze::settings
