/*
 * Builds the pieces of the option cards: sliders, check boxes, labels, and a card's header and
 * body. The bound controls share one pattern: a local function reads the getter into the control,
 * runs once while building and again through `follow`, while the user's input goes to the setter.
 * The parts of a card meet in the `evaluate` signal of CardFrame: a click on the chevron writes
 * the open flag and emits it, and the chevron, the body and whatever registered through
 * followCardState look again.
 */
#include "settings/views/SettingRows.h"

#include "appearance/Glyphs.h"
#include "appearance/views/HelpButton.h"
#include "settings/SettingValueText.h"
#include "settings/SettingsLog.h"
#include "settings/views/CardFrame.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/DoubleSlider.h"
#include "shell/views/StatusPaintNote.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The parent is set before `content` runs, so code inside `content` can already find the enclosing
// card through followCardState or reevaluateCard.
QWidget* bodyOf(const CardContent& content, QWidget* parent)
{
    auto* body = new QWidget(parent);
    body->setObjectName(u"cardBody"_s);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(10);
    content(*column, *body);
    return body;
}

QIcon chevron(bool expanded, const QWidget& widget)
{
    QFont caption = widget.font();
    return QIcon(QPixmap::fromImage(
        appearance::Glyphs::image(expanded ? u"chevron.down" : u"chevron.right", caption.pointSizeF() * 0.85,
            appearance::GlyphWeight::Semibold, widget.palette().color(QPalette::WindowText), 2.0)));
}

} // namespace

void paintInfoBox(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill(Qt::blue);
    fill.setAlphaF(0.08f);
    QColor outline(Qt::blue);
    outline.setAlphaF(0.25f);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    // The half-pixel inset keeps the one-wide outline inside `rect`: for a box from 0 to 100 the
    // path runs from 0.5 to 99.5, and the left stroke covers 0 to 1.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.restore();
}

// `row` must already sit in a widget's layout, because its parentWidget() becomes the parent of
// the controls.
void percentSliderRow(QHBoxLayout& row, const QString& title, shell::SettingBinding<double> value)
{
    QWidget* parent = row.parentWidget();
    auto* label = new QLabel(title, parent);
    label->setFixedWidth(92);
    row.addWidget(label);

    auto* slider = new shell::DoubleSlider(0.0, 1.0, 0.0, parent);
    slider->setObjectName(u"percentSlider"_s);
    slider->setMaximumWidth(190);
    row.addWidget(slider, 1);

    auto* percent = new QLabel(parent);
    percent->setObjectName(u"percentValue"_s);
    percent->setFixedWidth(42);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shell::useTabularDigits(*percent);
    row.addWidget(percent);

    auto show = [slider, percent, get = value.get] {
        slider->setValue(get());
        percent->setText(percentText(get()));
    };
    QObject::connect(slider, &shell::DoubleSlider::valueMoved, slider, [set = value.set, show](double moved) {
        set(moved);
        // Reads the binding back, so slider and percentage show what the getter now returns rather
        // than the raw position.
        show();
    });
    value.follow(slider, show);
    show();
}

void sectionCardHeader(
    CardFrame& card, shell::SettingBinding<bool> expanded, const QString& title, shell::Requests& requests)
{
    auto* header = new QWidget(&card);
    header->setObjectName(u"cardHeader"_s);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    auto* disclosure = new QToolButton(header);
    disclosure->setObjectName(u"cardChevron"_s);
    disclosure->setAutoRaise(true);
    disclosure->setAccessibleName(title);
    row->addWidget(disclosure, 0, Qt::AlignVCenter);
    row->addWidget(new appearance::HelpButton(title, requests, header), 0, Qt::AlignVCenter);
    auto* text = new QLabel(title, header);
    text->setObjectName(u"cardTitle"_s);
    QFont headline = text->font();
    headline.setBold(true);
    text->setFont(headline);
    row->addWidget(text, 0, Qt::AlignVCenter);
    row->addStretch(1);

    auto show = [disclosure, get = expanded.get] {
        disclosure->setIcon(chevron(get(), *disclosure));
        disclosure->setAccessibleDescription(get() ? u"Collapse"_s : u"Expand"_s);
    };
    // The flag is written before the signal goes out, since the listeners read it through the
    // getter. On an open card, false is stored first, and the content's `evaluate` then finds a
    // closed flag with a body still present and removes it.
    QObject::connect(disclosure, &QToolButton::clicked, &card, [&card, expanded] {
        expanded.set(!expanded.get());
        emit card.evaluate();
    });
    QObject::connect(&card, &CardFrame::evaluate, disclosure, show);
    expanded.follow(disclosure, show);
    show();
    card.setLabel(header);
}

void sectionCardContent(CardFrame& card, shell::SettingBinding<bool> expanded, CardContent content)
{
    // Acts only when flag and body disagree, so repeated runs for one change build or drop the
    // body once. `content` runs anew for each opening, so it must be repeatable, and what it
    // refers to must live as long as the card.
    auto evaluate = [&card, get = expanded.get, content = std::move(content)] {
        if (get() && !card.body())
            card.setBody(bodyOf(content, &card));
        else if (!get() && card.body())
            card.setBody(nullptr);
    };
    QObject::connect(&card, &CardFrame::evaluate, &card, evaluate);
    expanded.follow(&card, evaluate);
    evaluate();
}

void sectionContent(CardFrame& card, CardContent content)
{
    card.setBody(bodyOf(content, &card));
}

void checkboxToggleGroup(QHBoxLayout& row, const QList<CheckboxItem>& items)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        const CheckboxItem& item = items[i];
        auto* box = new QCheckBox(item.title, row.parentWidget());
        box->setObjectName(u"toggle."_s + QString::number(i));
        auto show = [box, get = item.value.get] {
            // setChecked emits toggled, which is wired to the setter. Without the blocker, the
            // first show() on a true value would turn the new, unchecked box on and write true
            // straight back.
            const QSignalBlocker quiet(box);
            box->setChecked(get());
        };
        QObject::connect(box, &QCheckBox::toggled, box, [set = item.value.set](bool on) { set(on); });
        item.value.follow(box, show);
        show();
        row.addWidget(box);
    }
    row.addStretch(1);
}

QWidget* applicationActionsRow(
    shell::Requests& requests, QWidget* trailing, QWidget* parent, std::function<void()> startUninstall)
{
    auto* actions = new QWidget(parent);
    actions->setObjectName(u"applicationActionsRow"_s);
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new appearance::HelpButton(u"Application"_s, requests, actions), 0, Qt::AlignVCenter);
    auto* uninstall = new QPushButton(u"Uninstall Application"_s, actions);
    uninstall->setObjectName(u"uninstallApplication"_s);
    uninstall->setIcon(appearance::Glyphs::icon(u"trash", uninstall->font().pointSizeF(),
        appearance::GlyphWeight::Regular, QColor(0xFF, 0x3B, 0x30), 2.0));
    uninstall->setFixedWidth(170);
    shell::notePaintsOf(*uninstall, lcSettings());
    // An empty function leaves the button disabled and unconnected, as calling an empty
    // std::function throws. It is tested here, before the move below.
    uninstall->setEnabled(bool(startUninstall));
    if (startUninstall)
        QObject::connect(uninstall, &QPushButton::clicked, uninstall, std::move(startUninstall));
    row->addWidget(uninstall, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch(1);
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    return actions;
}

// Symbols and title may each be empty; with neither, the cell is blank but still holds its minimum
// width.
QWidget* rowLabel(const QStringList& symbols, const QString& title, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    cell->setMinimumWidth(110);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const QColor tint = cell->palette().color(QPalette::PlaceholderText);
    for (const QString& symbol : symbols) {
        auto* glyph = new QLabel(cell);
        glyph->setObjectName(u"rowGlyph"_s);
        glyph->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(
            symbol, cell->font().pointSizeF(), appearance::GlyphWeight::Regular, tint, 2.0)));
        row->addWidget(glyph, 0, Qt::AlignVCenter);
    }
    if (!title.isEmpty()) {
        auto* text = shell::secondaryLabel(title, cell);
        text->setObjectName(u"rowTitle"_s);
        row->addWidget(text, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    return cell;
}

namespace {

// Walks up from the widget itself, so a card passed in is its own answer and the nearest one wins;
// null when there is none.
CardFrame* cardOf(QWidget& widget)
{
    for (QWidget* w = &widget; w; w = w->parentWidget())
        if (auto* card = qobject_cast<CardFrame*>(w))
            return card;
    return nullptr;
}

} // namespace

// The card is looked up once, now, so `body` must already be inside it. `body` is also the
// connection's context, so the connection ends when a closing card deletes the body.
void followCardState(QWidget& body, std::function<void()> look)
{
    if (CardFrame* card = cardOf(body))
        QObject::connect(card, &CardFrame::evaluate, &body, std::move(look));
}

// A card whose flag has gone off drops its body during this signal, so `widget` may not outlive
// the call.
void reevaluateCard(QWidget& widget)
{
    if (CardFrame* card = cardOf(widget))
        emit card->evaluate();
}

} // namespace deze::settings
