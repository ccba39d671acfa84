/*
 * Shows the help sections as a column of cards and moves between them. A search, the menu and a
 * request from outside all end in navigateToSection, which selects a card by its title, scrolls to
 * it and starts timed ticks that flash it. Whatever changes the query, the selection or the flash
 * then calls refreshControls, which derives the arrows, counter, menu and card tints from that
 * state. Section titles serve as the keys throughout, and the sections stay as they were given at
 * construction.
 */
#include "settings/views/help/HelpView.h"

#include "appearance/Glyphs.h"
#include "appearance/views/TabCloseButton.h"
#include "settings/views/TabChrome.h"
#include "shell/views/TabHeader.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace deze::settings {

// One section: its title over its body, on a rounded tint while it is the selected one.
class HelpCard final : public QWidget {
public:
    // Copies the title, which is the key navigation and tinting use, so the card does not refer to
    // `section` afterwards. The title is set as plain text, so markup characters in it show
    // literally, while the body is rich text whose links open outside the program.
    HelpCard(const HelpSection& section, QWidget* parent) : QWidget(parent), title_(section.title)
    {
        setObjectName(u"helpCard"_s);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 10, 10, 10);
        column->setSpacing(10);
        auto* title = new QLabel(section.title, this);
        QFont titleFont = title->font();
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
        titleFont.setWeight(QFont::DemiBold);
        title->setFont(titleFont);
        title->setTextFormat(Qt::PlainText);
        column->addWidget(title);
        body_ = new QLabel(this);
        body_->setObjectName(u"helpCardBody"_s);
        body_->setTextFormat(Qt::RichText);
        body_->setText(section.formattedBody);
        body_->setWordWrap(true);
        body_->setTextInteractionFlags(Qt::TextBrowserInteraction);
        body_->setOpenExternalLinks(true);
        QFont bodyFont = body_->font();
        bodyFont.setPointSizeF(10);
        body_->setFont(bodyFont);
        column->addWidget(body_);
    }

    const QString& title() const { return title_; }
    void setTint(double opacity)
    {
        // refreshControls sets the tint of every card at each keystroke and flash tick; this keeps
        // the unchanged cards from repainting.
        if (tint_ == opacity)
            return;
        tint_ = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The child labels paint after their parent, so the tint lies behind the text. At 0
        // nothing is drawn and the background shows.
        if (tint_ <= 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 6, 6);
        QColor yellow(Qt::yellow);
        yellow.setAlphaF(static_cast<float>(tint_));
        painter.fillPath(path, yellow);
    }

private:
    QString title_;
    QLabel* body_ = nullptr;
    double tint_ = 0;
};

namespace {

QToolButton* glyphButton(const QString& symbol, const QString& tip, QWidget* parent)
{
    // The icon takes its size and colour from the parent's font and palette as they are at this
    // call.
    auto* button = new QToolButton(parent);
    button->setIcon(appearance::Glyphs::icon(symbol, parent->font().pointSizeF(),
        appearance::GlyphWeight::Regular, parent->palette().color(QPalette::ButtonText), 2.0));
    button->setToolTip(tip);
    return button;
}

QStringList queryWords(const QString& query)
{
    // "  Dock   Swipe " becomes "dock" and "swipe"; an empty or blank query gives an empty list.
    return query.toLower().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
}

} // namespace

// `inputs` is moved from here, so the body must read `inputs_`. The order matters at the end:
// refreshControls uses the search field, arrows, menu, counter and cards, so it may run only after
// all of them exist.
HelpView::HelpView(Inputs inputs, platform::Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), scheduler_(scheduler)
{
    setObjectName(u"helpView"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    const int inset = inputs_.inTab ? 18 : 20;

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(inset, inputs_.inTab ? 12 : inset, inset, inset);
    column->setSpacing(12);
    if (inputs_.inTab) {
        // Across the tab's full width and up to its top edge, beyond the view's own inset.
        outer->addWidget(new shell::TabHeader(buildTitleRow(), buildSearchRow(), this));
    } else {
        column->addWidget(buildTitleRow());
        column->addWidget(buildSearchRow());
        column->addWidget(new shell::ThinDivider(content));
    }
    outer->addWidget(content, 1);

    column->addWidget(buildNavigationRow());
    column->addWidget(new shell::ThinDivider(content));

    scroll_ = new QScrollArea(content);
    scroll_->setObjectName(u"helpSections"_s);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* list = new QWidget(scroll_);
    auto* cards = new QVBoxLayout(list);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(22);
    for (const HelpSection& section : inputs_.sections) {
        auto* card = new HelpCard(section, list);
        cards->addWidget(card);
        // Cards are added in section order, so an index into `cards_` is also an index into
        // `inputs_.sections`.
        cards_.append(card);
    }
    cards->addStretch(1);
    scroll_->setWidget(list);
    column->addWidget(scroll_, 1);
    column->addWidget(new shell::ThinDivider(content));

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    // `inputs_.close` is read at the click, not now, so an action given later through
    // setCloseAction is the one that runs. With none set, the click does nothing.
    footer->addWidget(new appearance::TabCloseButton(
        [this] {
            if (inputs_.close)
                inputs_.close();
        },
        content));
    column->addLayout(footer);

    // One animation is reused for every jump; its values go straight to the scroll bar.
    scrollAnimation_ = new QVariantAnimation(this);
    scrollAnimation_->setDuration(200);
    scrollAnimation_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(scrollAnimation_, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { scroll_->verticalScrollBar()->setValue(value.toInt()); });

    if (!inputs_.inTab)
        setFixedSize(800, 650);
    refreshControls();
}

HelpView::~HelpView() = default;

// The tab shows a question mark glyph before the title; the floating panel has a close button at
// the right instead, which runs the same action as the one in the footer.
QWidget* HelpView::buildTitleRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    auto* title = new QLabel(u"Deze Help & About"_s, row);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    if (inputs_.inTab) {
        auto* mark = new QLabel(row);
        mark->setPixmap(
            QPixmap::fromImage(appearance::Glyphs::image(u"questionmark.circle", font.pointSizeF(),
                appearance::GlyphWeight::Regular, palette().color(QPalette::WindowText), 2.0)));
        layout->addWidget(mark);
    }
    layout->addWidget(title);
    layout->addStretch(1);
    if (!inputs_.inTab) {
        auto* close = glyphButton(u"xmark"_s, u"Close"_s, row);
        close->setObjectName(u"helpClose"_s);
        close->setAutoRaise(true);
        close->setAccessibleName(u"Close Help"_s);
        connect(close, &QToolButton::clicked, this, [this] {
            if (inputs_.close)
                inputs_.close();
        });
        layout->addWidget(close);
    }
    return row;
}

QWidget* HelpView::buildSearchRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    field_ = new QLineEdit(row);
    field_->setObjectName(u"helpSearchField"_s);
    field_->setPlaceholderText(u"Search help and control names"_s);
    // Typing only updates the arrows and the counter. The view moves on Return, "Search" or an
    // arrow.
    connect(field_, &QLineEdit::textChanged, this, [this] { refreshControls(); });
    connect(field_, &QLineEdit::returnPressed, this, [this] { runSearch(0); });
    layout->addWidget(field_, 1);
    auto* search = new QPushButton(u"Search"_s, row);
    search->setObjectName(u"helpSearch"_s);
    connect(search, &QPushButton::clicked, this, [this] { runSearch(0); });
    layout->addWidget(search);
    previous_ = glyphButton(u"chevron.left"_s, u"Previous matching section"_s, row);
    previous_->setObjectName(u"helpPrevious"_s);
    connect(previous_, &QToolButton::clicked, this, [this] { runSearch(-1); });
    layout->addWidget(previous_);
    next_ = glyphButton(u"chevron.right"_s, u"Next matching section"_s, row);
    next_->setObjectName(u"helpNext"_s);
    connect(next_, &QToolButton::clicked, this, [this] { runSearch(+1); });
    layout->addWidget(next_);
    return row;
}

QWidget* HelpView::buildNavigationRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u"Navigate to Section"_s, row));
    menu_ = new QComboBox(row);
    menu_->setObjectName(u"helpSectionMenu"_s);
    menu_->setMaximumWidth(530);
    for (const HelpSection& section : inputs_.sections) {
        // The section left out of the menu still has its card and can be found by a search. While
        // it is selected, refreshControls finds no entry for it and the menu shows none.
        if (section.title != helpLegacyTopSectionTitle)
            menu_->addItem(section.title, section.title);
    }
    // `activated` is sent only for the user's own choice, also when the current entry is chosen
    // again, so the index set in refreshControls does not navigate.
    connect(menu_, &QComboBox::activated, this,
        [this](int index) { navigateToSection(menu_->itemData(index).toString()); });
    layout->addWidget(menu_);
    layout->addStretch(1);
    counter_ = new QLabel(row);
    counter_->setObjectName(u"helpCounter"_s);
    counter_->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(counter_);
    return row;
}

QString HelpView::query() const
{
    return field_->text();
}

void HelpView::setQuery(const QString& query)
{
    // When the text differs, textChanged refreshes the controls; no search is run and the
    // selection stays.
    field_->setText(query);
}

std::vector<int> HelpView::matchingSections() const
{
    const QStringList words = queryWords(field_->text());
    std::vector<int> matches;
    // Without this, all_of over no words would be true and every section would match.
    if (words.isEmpty())
        return matches;
    for (int i = 0; i < inputs_.sections.size(); ++i) {
        const HelpSection& section = inputs_.sections[i];
        // The words may stand in any order and match inside longer ones, so "swi dock" finds "Dock
        // Swipe". The space keeps a word from matching across the end of the title and the start
        // of the body.
        const QString text = (section.title + u' ' + section.body).toLower();
        if (std::ranges::all_of(words, [&](const QString& word) { return text.contains(word); }))
            matches.push_back(i);
    }
    return matches;
}

void HelpView::runSearch(int step)
{
    const std::vector<int> matches = matchingSections();
    if (matches.empty())
        return;
    const int count = static_cast<int>(matches.size());
    // Steps wrap around: with 3 matches, -1 from index 0 gives (0 - 1 + 3) % 3 = 2, and +1 from 2
    // gives 0. Adding `count` keeps the left side of % from going negative. After the text has
    // changed, even an arrow starts at the first match.
    if (field_->text() == lastQuery_ && step != 0)
        resultIndex_ = (resultIndex_ + step + count) % count;
    else
        resultIndex_ = 0;
    lastQuery_ = field_->text();
    navigateToSection(inputs_.sections[matches[static_cast<std::size_t>(resultIndex_)]].title);
}

void HelpView::navigateToSection(const QString& title)
{
    // With equal titles the first card is taken. An unknown title returns below before the
    // selection, the scroll position or a running flash is touched.
    const auto found
        = std::ranges::find_if(cards_, [&](const HelpCard* card) { return card->title() == title; });
    if (found == cards_.end())
        return;
    selectedID_ = title;
    // Each navigation gets its own token, and the ticks compare it with the current one, so those
    // of an earlier navigation leave `flashing_` alone.
    const QUuid token = QUuid::createUuid();
    flashToken_ = token;
    scrollToCard(static_cast<int>(found - cards_.begin()));
    // Three blinks that end on the light tint; a newer navigation or the view going away stops them.
    pending_.clear();
    for (int i = 0; i < 6; ++i) {
        pending_.emplace_back(scheduler_.singleShot(i * 220ms, [this, token, i] {
            if (flashToken_ != token)
                return;
            // Ticks 0, 2 and 4, at 0, 440 and 880 ms, turn the strong tint on; ticks 1, 3 and 5,
            // at 220, 660 and 1100 ms, return to the light one.
            flashing_ = i % 2 == 0;
            refreshControls();
        }));
    }
    refreshControls();
}

void HelpView::scrollToCard(int index)
{
    QScrollBar* bar = scroll_->verticalScrollBar();
    // The card's y is its offset in the scrolled list, valid once the list has been laid out.
    // Cards near the end cannot reach the top, so the target stops at the bar's maximum.
    const int target = std::clamp(cards_[index]->y(), bar->minimum(), bar->maximum());
    // Stopping first and starting from the bar's present value lets a jump made during another one
    // continue from where the view is.
    scrollAnimation_->stop();
    scrollAnimation_->setStartValue(bar->value());
    scrollAnimation_->setEndValue(target);
    scrollAnimation_->start();
}

QString HelpView::counterText() const
{
    if (field_->text().isEmpty())
        return {};
    const int count = static_cast<int>(matchingSections().size());
    if (count == 0)
        return u"No matches"_s;
    // `resultIndex_` belongs to the last search, while the count follows the text being typed.
    // With index 4 and a new query that has 2 matches, min(5, 2) gives "2 of 2 sections".
    return u"%1 of %2 sections"_s.arg(std::min(resultIndex_ + 1, count)).arg(count);
}

double HelpView::tintOpacity(const QString& title) const
{
    if (title != selectedID_)
        return 0;
    return flashing_ ? 0.42 : 0.1;
}

void HelpView::refreshControls()
{
    const bool anyMatch = !matchingSections().empty();
    previous_->setEnabled(anyMatch);
    next_->setEnabled(anyMatch);
    counter_->setText(counterText());
    counter_->setVisible(!field_->text().isEmpty());
    {
        // Keeps the menu from sending signals while its entry is brought in line with the
        // selection.
        const QSignalBlocker block(menu_);
        menu_->setCurrentIndex(menu_->findData(selectedID_));
    }
    for (HelpCard* card : cards_)
        card->setTint(tintOpacity(card->title()));
}

void HelpView::setRequest(const std::optional<QString>& initialSection, int requestID)
{
    // Stored before the number is compared, so the callback of the first showing uses the latest
    // section even if the view was hidden when it came.
    inputs_.initialSection = initialSection;
    if (requestID == inputs_.requestID)
        return;
    inputs_.requestID = requestID;
    if (isVisible() && initialSection)
        navigateToSection(*initialSection);
}

void HelpView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    // Only the first showing schedules the jump to the initial section; later ones keep the
    // selection and scroll position.
    shownOnce_ = true;
    if (inputs_.initialSection) {
        pending_.emplace_back(scheduler_.singleShot(150ms, [this] {
            if (inputs_.initialSection)
                navigateToSection(*inputs_.initialSection);
        }));
    }
}

void HelpView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // No waiting tick holds the new token, so the rest of the flash is skipped. The selected
    // section stays selected.
    flashToken_ = QUuid::createUuid();
}

} // namespace deze::settings
