/*
 * Builds the settings row for the centre arrows and the tile that previews their glyph. The
 * controls write to the model when the user moves them and refresh from it when a setting changes,
 * so the model holds the values that count. The tile keeps no glyph either; it asks the model each
 * time it paints. All controls sit in one widget, which the tab location switches on or off as a
 * whole.
 */
#include "settings/views/cards/CenterArrowsRow.h"

#include "appearance/Glyphs.h"
#include "appearance/HexColors.h"
#include "model/AppModel.h"
#include "settings/BehaviorAnimationRules.h"
#include "settings/SettingColors.h"
#include "settings/views/CardRowParts.h"
#include "settings/views/ColorWell.h"
#include "settings/views/DoubleSlider.h"
#include "settings/views/SymbolLabel.h"
#include "settings/views/cards/BehaviorAnimationCard.h"
#include "settings/views/cards/CardRowLayout.h"
#include "shell/views/FocusFrame.h"

#include <QCheckBox>
#include <QCursor>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

constexpr auto imagePrefix = "img:"_L1;

} // namespace

CenterArrowGlyphTile::CenterArrowGlyphTile(AppModel& model, ImageSource images, QWidget* parent)
    : QToolButton(parent), model_(model), images_(std::move(images))
{
    setObjectName(u"centerArrowGlyphTile"_s);
    setAutoRaise(true);
    setFixedSize(26, 26);
    setToolTip(u"Choose the arrow glyph"_s);
    // paintEvent reads glyph and colour afresh, so a repaint is enough and nothing has to be
    // stored here.
    model.onChange(setting::centerArrowGlyph, this, [this] { update(); });
    model.onChange(setting::centerArrowColor, this, [this] { update(); });
}

CenterArrowGlyphTile::Kind CenterArrowGlyphTile::shownKind() const
{
    // The prefix is tested first, so an "img:" glyph is not looked up as a symbol: it is an image
    // if the source has one for the name after "img:", else text, also when the source is empty.
    // Only whether an image exists matters here, hence the plain ratio of 1.0; painting asks again
    // with the screen's own ratio.
    const QString& glyph = model_.centerArrowGlyph();
    if (glyph.startsWith(imagePrefix))
        return images_ && images_(glyph.mid(imagePrefix.size()), 16, 1.0) ? Kind::Image : Kind::Text;
    return appearance::Glyphs::isAvailable(glyph) ? Kind::Symbol : Kind::Text;
}

void CenterArrowGlyphTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor outline = palette().color(QPalette::PlaceholderText);
    outline.setAlphaF(0.5);
    painter.setPen(QPen(outline, 1));
    // Moved in by half a unit so the 1-wide line fills whole pixels: the 26 tile gives edges at
    // 0.5 and 25.5, and the line covers 0 to 1 and 25 to 26 without being cut.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);

    const QString& glyph = model_.centerArrowGlyph();
    // Centred by the leftover space: (26 - 16) / 2 = 5 on each side.
    const QRectF inner((width() - 16) / 2.0, (height() - 16) / 2.0, 16, 16);
    switch (shownKind()) {
    case Kind::Image:
        if (auto image = images_(glyph.mid(imagePrefix.size()), 16, devicePixelRatioF()))
            painter.drawImage(inner, *image);
        break;
    case Kind::Symbol:
        appearance::Glyphs::draw(painter, inner, glyph, 11, appearance::GlyphWeight::Bold,
            appearance::nsColorFromHex(model_.centerArrowColor()));
        break;
    case Kind::Text: {
        QFont font = this->font();
        font.setPointSizeF(12);
        painter.setFont(font);
        // Text takes the palette's colour; the chosen glyph colour reaches only symbols.
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, glyph);
        break;
    }
    }
    shell::paintFocusFrame(painter, *this, rect().adjusted(2, 2, -2, -2));
}

void centerArrowsRow(QHBoxLayout& row, const BehaviorAnimationInputs& in)
{
    AppModel& model = in.model;
    auto* controls = new QWidget(row.parentWidget());
    controls->setObjectName(u"centerArrowsControls"_s);
    auto* line = new QHBoxLayout(controls);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    row.addWidget(controls, 1);

    line->addWidget(glyphTextLabel(u"arrow.right.and.line.vertical.and.arrow.left"_s, {}, true, controls));
    auto* on
        = boundCheckBox(u"Center Arrows"_s, modelBinding(model, setting::centerArrowAnimation), controls);
    on->setObjectName(u"centerArrowAnimation"_s);
    line->addWidget(on);

    line->addWidget(secondaryLabel(u"Speed"_s, controls));
    auto* speed = new DoubleSlider(20, 1000, 10, controls);
    speed->setObjectName(u"centerArrowSpeed"_s);
    speed->setFixedWidth(150);
    line->addWidget(speed);
    auto showSpeed = [speed, &model] {
        speed->setValue(centerArrowSpeedSliderValue(model.centerArrowAnimationMS()));
        speed->setToolTip(QString::number(model.centerArrowAnimationMS()) + u" ms from fire to complete"_s);
    };
    // The handler reads the value back through showSpeed, so the slider and the help text show
    // what the model holds after the conversion and not the raw position.
    QObject::connect(speed, &DoubleSlider::valueMoved, speed, [&model, showSpeed](double moved) {
        model.set(setting::centerArrowAnimationMS, centerArrowMsForSlider(moved));
        showSpeed();
    });
    model.onChange(setting::centerArrowAnimationMS, speed, showSpeed);
    showSpeed();

    line->addWidget(verticalDivider(controls));
    line->addWidget(secondaryLabel(u"Transparency"_s, controls));
    // The setting stores opacity while the slider shows transparency; the binding stands between
    // the two in both directions, and the help text is made from the stored opacity.
    auto transparency = invertedFractionBinding(model, setting::centerArrowOpacity);
    auto* fade = new DoubleSlider(0.0, 1.0, 0.01, controls);
    fade->setObjectName(u"centerArrowTransparency"_s);
    fade->setFixedWidth(150);
    line->addWidget(fade);
    auto showFade = [fade, &model, get = transparency.get] {
        fade->setValue(get());
        fade->setToolTip(centerArrowTransparencyHelp(model.centerArrowOpacity()));
    };
    QObject::connect(fade, &DoubleSlider::valueMoved, fade, [set = transparency.set, showFade](double moved) {
        set(moved);
        showFade();
    });
    transparency.follow(fade, showFade);
    showFade();

    auto* tile = new CenterArrowGlyphTile(model, in.centerArrowImage, controls);
    tile->setEnabled(bool(in.showCenterArrowGlyphMenu));
    QObject::connect(tile, &QToolButton::clicked, tile, [show = in.showCenterArrowGlyphMenu] {
        if (show)
            show(QCursor::pos());
    });
    line->addWidget(tile);
    auto* trails = boundCheckBox(u"Trails"_s, modelBinding(model, setting::centerArrowTrails), controls);
    trails->setObjectName(u"centerArrowTrails"_s);
    line->addWidget(trails);
    line->addStretch(1);

    // A stored text that is no colour shows light grey and stays stored until a colour is picked.
    auto colorText = modelBinding(model, setting::centerArrowColor);
    // The watch function is that of the text binding, as both bindings share one stored setting.
    SettingBinding<QColor> color {
        [colorText] { return appearance::nsColorFromHex(colorText.get()); },
        [colorText](const QColor& picked) { colorText.set(hexTextFromColor(picked)); },
        colorText.watch,
    };
    auto* well = new ColorWell(color, in.colorPicker, controls);
    well->setObjectName(u"centerArrowColor"_s);
    well->setFixedWidth(30);
    line->addWidget(well);
    line->addWidget(secondaryLabel(u"Glyph Color"_s, controls));

    // The effect covers the whole widget with its children and is owned by it. It is switched on
    // only while the row is unavailable; when it is off, the controls draw at full strength.
    auto* half = new QGraphicsOpacityEffect(controls);
    half->setOpacity(0.5);
    controls->setGraphicsEffect(half);
    auto follow = [controls, half, &model] {
        const bool available = centerArrowsAvailable(model.taskbarTabLocation());
        controls->setEnabled(available);
        half->setEnabled(!available);
        controls->setToolTip(available ? QString() : centerArrowsUnavailableHelp());
    };
    model.onChange(setting::taskbarTabLocation, controls, follow);
    follow();
}

} // namespace deze::settings
