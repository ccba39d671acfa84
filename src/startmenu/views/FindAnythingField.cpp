/*
 * Keeps a line edit and the search text in the Start Menu's state equal in both directions, and
 * paints the rounded box around the edit. Typing writes the state, and the state's changed signal
 * writes back into the edit when the two differ. Colours take two paths: refresh() pushes the
 * text, prompt and magnifier colours into the child widgets, while paintEvent() works out the fill
 * and the outline anew at each paint.
 */
#include "startmenu/views/FindAnythingField.h"

#include "appearance/Glyphs.h"
#include "appearance/PanelAppearance.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "startmenu/ApplicationSearch.h"
#include "startmenu/views/StartMenuView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {
constexpr int fieldHeight = 29;
constexpr double cornerRadius = 6;
} // namespace

FindAnythingField::FindAnythingField(
    AppModel& model, StartMenuView& view, ApplicationSearch& search, QWidget* parent)
    : QWidget(parent),
      model_(model),
      view_(view),
      search_(search),
      magnifier_(new QLabel(this)),
      edit_(new QLineEdit(this))
{
    setObjectName(u"findAnythingField"_s);
    setFixedHeight(fieldHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(6);
    layout->addWidget(magnifier_);
    layout->addWidget(edit_, 1);
    edit_->setFrame(false);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit_->setPlaceholderText(u"Find Anything"_s);
    edit_->setText(view_.state().applicationSearch());

    StartMenuState& state = view_.state();
    // textEdited comes from the user's typing and not from setText(), so the write-back below does
    // not loop into the state again.
    connect(edit_, &QLineEdit::textEdited, this,
        [&state](const QString& text) { state.setApplicationSearch(text); });
    // The comparison is needed: setText() moves the cursor to the end and drops the selection and
    // the undo history, so setting an equal text after a keystroke would disturb typing in the
    // middle of a word.
    connect(&state, &StartMenuState::changed, this, [this] {
        // The clear button and the Running options change the text from outside.
        if (edit_->text() != view_.state().applicationSearch())
            edit_->setText(view_.state().applicationSearch());
    });
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        // The text is handed over before the menu is dismissed, so nothing that dismissing does to
        // the state can change what is searched for.
        search_.submit(view_.state().applicationSearch());
        if (view_.actions().dismiss)
            view_.actions().dismiss();
    });
    model_.onChanges(appearance::PanelAppearance::reads(), this, [this] { refresh(); });
    refresh();
}

void FindAnythingField::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The menu's default focus: whatever took the focus last time, typing goes here on opening.
    edit_->setFocus(Qt::OtherFocusReason);
}

QSize FindAnythingField::sizeHint() const
{
    return { 120, fieldHeight };
}

void FindAnythingField::refresh()
{
    const auto ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this));
    QPalette colors = edit_->palette();
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, ink.color());
    // The prompt: the stored colour in the light mode (which carries the opacity already), the
    // primary label colour otherwise, then at the text opacity once more.
    QColor prompt = ink.light ? ink.ink(Qt::white) : QColor(Qt::white);
    // Outside the light mode white starts at alpha 1, so a text opacity of 0.8 gives a prompt at
    // 0.8.
    prompt.setAlphaF(prompt.alphaF() * static_cast<float>(model_.textItemOpacity()));
    colors.setColor(QPalette::PlaceholderText, prompt);
    edit_->setPalette(colors);
    QColor secondary = ink.ink(Qt::white);
    secondary.setAlphaF(secondary.alphaF() * 0.55f);
    magnifier_->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(
        u"magnifyingglass", 13, appearance::GlyphWeight::Regular, secondary, devicePixelRatioF())));
    // The box takes its colours from the model and not from the edit's palette, so it needs a
    // repaint of its own.
    update();
}

void FindAnythingField::paintEvent(QPaintEvent*)
{
    paintNote_.painted(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards on each side: the one-pixel pen is centred on the path, so the outline
    // fills whole pixels and is not cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    // No fill on glass: only the outline shows.
    if (!appearance::glassIsActive(model_)) {
        QColor fill = ApplicationSearch::fieldColor(model_, palette().color(QPalette::Button));
        fill.setAlphaF(fill.alphaF() * static_cast<float>(model_.menuOpacity()));
        painter.fillPath(shape, fill);
    }
    const auto ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this));
    QColor outline = ink.light ? ink.ink(Qt::white) : QColor(Qt::white);
    // With white at alpha 1 and a text opacity of 0.5 the outline gets 1 * 0.5 * 0.12 = 0.06.
    outline.setAlphaF(outline.alphaF() * static_cast<float>(model_.textItemOpacity()) * 0.12f);
    painter.setPen(QPen(outline, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(shape);
}

} // namespace deze::startmenu
