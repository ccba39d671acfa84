/*
 * Shows or hides itself by whether the Start Menu's state holds a search text, and acts on that
 * text through two icon buttons. The row keeps no copy of the text: the buttons read or clear the
 * state, and the state's changed signal brings the result back as visibility and a repaint. Glyphs
 * are drawn into images in the current ink colour, so refresh() makes them again when the
 * appearance changes.
 */
#include "startmenu/views/SearchFilesRow.h"

#include "appearance/Glyphs.h"
#include "appearance/PanelAppearance.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "startmenu/ApplicationSearch.h"
#include "startmenu/views/StartMenuRowButton.h"
#include "startmenu/views/StartMenuView.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

// Draws the return arrow as text into an image of 12 by 16 logical pixels. At scale 2 the image
// has 24 by 32 real pixels, and the device pixel ratio lets the drawing below keep logical
// coordinates.
QImage returnGlyph(const QColor& color, double scale)
{
    QImage image(QSize(12, 16) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage holds undefined pixels, so it must be cleared before the glyph is drawn over
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = QGuiApplication::font();
    font.setPointSizeF(10);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(0, 2, 12, 14), Qt::AlignCenter, u"\u21A9"_s);
    return image;
}

} // namespace

SearchFilesRow::SearchFilesRow(
    AppModel& model, StartMenuView& view, ApplicationSearch& search, QWidget* parent)
    : QWidget(parent),
      model_(model),
      view_(view),
      search_(search),
      hint_(new QLabel(u"Search Files & Folders"_s, this)),
      return_(new StartMenuRowButton(model, StartMenuRowStyles::Style::compactRow, this)),
      clear_(new StartMenuRowButton(model, StartMenuRowStyles::Style::compactRow, this))
{
    setObjectName(u"searchFilesRow"_s);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    hint_->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    hint_->setMinimumHeight(17);
    layout->addWidget(hint_, 1, Qt::AlignBottom);
    return_->setObjectName(u"searchFilesReturn"_s);
    clear_->setObjectName(u"searchFilesClear"_s);
    for (auto* button : { return_, clear_ }) {
        button->setCentredIcon(12);
        button->setFixedWidth(20);
        layout->addWidget(button, 0, Qt::AlignBottom);
    }
    connect(return_, &QAbstractButton::clicked, this, [this] {
        search_.searchFilesAndFolders(view_.state().applicationSearch());
        if (view_.actions().dismiss)
            view_.actions().dismiss();
    });
    // Clearing only writes the state; the search field, the results and this row follow through
    // its changed signal.
    connect(
        clear_, &QAbstractButton::clicked, this, [this] { view_.state().setApplicationSearch(QString()); });
    // Only while there is a text, even one of spaces only.
    connect(&view_.state(), &StartMenuState::changed, this, [this] {
        // The test is isEmpty() on the untrimmed text, so a single space keeps the row visible.
        // The repaint belongs to the highlight, which is announced by the same signal.
        setVisible(!view_.state().applicationSearch().isEmpty());
        update();
    });
    model_.onChanges(appearance::PanelAppearance::reads(), this, [this] { refresh(); });
    // The signal reports later changes only, so a text that is already there at construction is
    // handled here.
    setVisible(!view_.state().applicationSearch().isEmpty());
    refresh();
}

void SearchFilesRow::refresh()
{
    const QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    QColor secondary = ink;
    // The hint takes 55% of the ink's own alpha: ink at 0.8 gives 0.44. The glyphs below use the
    // full ink.
    secondary.setAlphaF(ink.alphaF() * 0.55f);
    QPalette colors = hint_->palette();
    colors.setColor(QPalette::WindowText, secondary);
    hint_->setPalette(colors);
    const double scale = devicePixelRatioF();
    return_->setIcon(returnGlyph(ink, scale));
    clear_->setIcon(appearance::Glyphs::image(u"xmark", 8, appearance::GlyphWeight::Semibold, ink, scale));
}

void SearchFilesRow::paintEvent(QPaintEvent*)
{
    // Blinks with the Search tab.
    if (!view_.state().searchedTabHighlighted())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(shape, QColor::fromRgbF(0.48f, 0.68f, 0.84f, 0.14f));
}

} // namespace deze::startmenu
