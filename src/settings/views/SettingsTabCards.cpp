/*
 * Makes the tab's two kinds of card and the row that heads the developer section. Both card
 * functions accept empty content and then return a disabled card that still has its title, so
 * callers need no case of their own. The header row keeps no open or closed flag: a chevron press
 * only emits toggleRequested(), and the owner answers with setExpanded().
 */
#include "settings/views/SettingsTabCards.h"

#include "appearance/Glyphs.h"
#include "settings/views/CardFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// Shared by the title and the chevron, so the two match.
const QColor orange(0xFF, 0x95, 0x00);

} // namespace

CardFrame* collapsibleCard(const QString& objectName, const QString& title,
    shell::SettingBinding<bool> expanded, const CardContent& content, shell::Requests& requests,
    QWidget* parent)
{
    auto* card = new CardFrame({}, parent);
    card->setObjectName(objectName);
    // The caller's binding is not used on this path, so a flag stored as open can neither open the
    // empty card nor be changed by it.
    if (!content) {
        // Its rows are not in this build: the header alone, closed.
        sectionCardHeader(*card, { [] { return false; }, [](const bool&) {}, {} }, title, requests);
        card->setEnabled(false);
        return card;
    }
    sectionCardHeader(*card, expanded, title, requests);
    sectionCardContent(*card, expanded, content);
    return card;
}

CardFrame* developerCard(const QString& objectName, const QString& title, const QString& glyph,
    const CardContent& content, QWidget* parent)
{
    auto* card = new CardFrame({}, parent);
    card->setObjectName(objectName);
    auto* label = new QWidget(card);
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Starts from the theme's text colour instead of a fixed grey, and softens it to 0.55 opacity.
    QColor secondary = label->palette().color(QPalette::WindowText);
    secondary.setAlphaF(0.55);
    auto* symbol = new QLabel(label);
    symbol->setObjectName(u"cardGlyph"_s);
    symbol->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(
        glyph, label->font().pointSizeF(), appearance::GlyphWeight::Regular, secondary, 2.0)));
    row->addWidget(symbol, 0, Qt::AlignVCenter);
    auto* text = new QLabel(title, label);
    text->setObjectName(u"cardTitle"_s);
    QFont headline = text->font();
    headline.setBold(true);
    text->setFont(headline);
    row->addWidget(text, 0, Qt::AlignVCenter);
    row->addStretch(1);
    card->setLabel(label);
    // No flag is involved here: the body is open for as long as the card exists, and the tab view
    // creates and deletes whole cards to show and hide the section.
    if (content)
        sectionContent(*card, content);
    else
        card->setEnabled(false);
    return card;
}

DeveloperHeaderRow::DeveloperHeaderRow(std::function<void()> restart, QWidget* parent) : QWidget(parent)
{
    setObjectName(u"developerHeaderRow"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* title = new QLabel(u"Developer & Expert Settings"_s, this);
    QFont font = title->font();
    font.setWeight(QFont::Medium);
    title->setFont(font);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, orange);
    title->setPalette(palette);
    row->addWidget(title, 0, Qt::AlignVCenter);
    chevron_ = new QToolButton(this);
    chevron_->setObjectName(u"developerChevron"_s);
    chevron_->setAutoRaise(true);
    connect(chevron_, &QToolButton::clicked, this, &DeveloperHeaderRow::toggleRequested);
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
    restart_ = new QPushButton(u"Restart Deze"_s, this);
    restart_->setObjectName(u"restartDeze"_s);
    // The callback is moved into the connection and lives as long as it does. An empty one makes
    // the press do nothing.
    connect(restart_, &QPushButton::clicked, this, [restart = std::move(restart)] {
        if (restart)
            restart();
    });
    row->addWidget(restart_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Comes last because it dereferences both buttons; it also gives the chevron its first icon
    // and name.
    setExpanded(false);
}

// The chevron describes what the next press will do: in a closed section it points down and is
// named "Show Developer & Expert Settings".
void DeveloperHeaderRow::setExpanded(bool expanded)
{
    chevron_->setIcon(appearance::Glyphs::icon(expanded ? u"chevron.up" : u"chevron.down",
        chevron_->font().pointSizeF(), appearance::GlyphWeight::Medium, orange, 2.0));
    chevron_->setAccessibleName(
        expanded ? u"Hide Developer & Expert Settings"_s : u"Show Developer & Expert Settings"_s);
    restart_->setVisible(!expanded);
}

} // namespace deze::settings
