#pragma once

#include "shell/SettingBinding.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPainter;
class QRect;
class QVBoxLayout;
class QWidget;

namespace deze::shell {
class Requests;
}

namespace deze::settings {

class CardFrame;

// The shared builders the option cards are made of. They keep no state: every value comes in as
// a binding owned by the caller, and every control follows its binding and writes through it.

// Fills a card's body: the rows go into `column` (leading, 10 apart), widgets parented to `body`.
using CardContent = std::function<void(QVBoxLayout& column, QWidget& body)>;

// Title (92 wide), a continuous slider over 0 to 1 (at most 190 wide) and its whole percentage
// (42 wide, tabular digits), into the caller's row.
void percentSliderRow(QHBoxLayout& row, const QString& title, shell::SettingBinding<double> value);

// A collapsible card's label: the chevron that alone opens and closes it, its help button and
// its title.
void sectionCardHeader(
    CardFrame& card, shell::SettingBinding<bool> expanded, const QString& title, shell::Requests& requests);
// The body exists only while the card is open: made when the flag turns on, deleted when off.
void sectionCardContent(CardFrame& card, shell::SettingBinding<bool> expanded, CardContent content);
// The same body for a card that is always open.
void sectionContent(CardFrame& card, CardContent content);

struct CheckboxItem {
    QString title;
    shell::SettingBinding<bool> value;
};
// One check box per item, in order and told apart by position, then a stretch; the caller's row
// keeps 18 between them.
void checkboxToggleGroup(QHBoxLayout& row, const QList<CheckboxItem>& items);

// The Application card's first row: help, "Uninstall Application" (`startUninstall`; none shows
// it disabled), a stretch and the caller's trailing content.
QWidget* applicationActionsRow(
    shell::Requests& requests, QWidget* trailing, QWidget* parent, std::function<void()> startUninstall = {});

// The Settings tab's information box behind `rect`: blue at 8 %, outlined in blue at 25 %, radius 8.
void paintInfoBox(QPainter& painter, const QRect& rect);

// A grid row's label: its symbols, then the title, in the secondary style, at least 110 wide.
QWidget* rowLabel(const QStringList& symbols, const QString& title, QWidget* parent);

// Runs `look` whenever the card that holds `body` is told to look again (its `evaluate`), as the
// Settings tab does when its state changes. Nothing for a body outside a card.
void followCardState(QWidget& body, std::function<void()> look);
// Tells the card that holds `widget` to look again.
void reevaluateCard(QWidget& widget);

} // namespace deze::settings
