#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace deze {
class AppModel;
}
namespace deze::shell {
class Requests;
}

namespace deze::settings {

struct ListOption;
struct SettingsTabState;

// Small pieces the Settings tab's lists and pickers share. They keep no state.

// One option of a picker over strings: shown verbatim and stored as exactly that text.
void optionRowText(QComboBox& picker, const QString& option);
// A picker's entries from (title, value) pairs, in order.
void addListOptions(QComboBox& picker, const QList<ListOption>& options);
// Selects the entry storing `value`; a value no entry stores selects nothing.
void selectListValue(QComboBox& picker, const QString& value);

// One entry of an editable list: the text verbatim, a stretch, and the plain remove button
// ("minus.circle.fill") that hands `remove` this row's own text. Into the caller's row.
void removableTextRow(QHBoxLayout& row, const QString& text, std::function<void(const QString&)> remove);

// "Expert Settings" in the caption font, semibold.
QLabel* expertSettingsDisclosureLabel(QWidget* parent);
// A caption in the secondary colour, smaller than the body text.
QLabel* secondaryCaption(const QString& text, QWidget* parent);

// The Quickly Launch new-window methods sheet's close action: clears its flag.
void closeQuicklyLaunchMethodsSheet(SettingsTabState& state);
// The sheet's content for the tab to present while `showingQuicklyLaunchMethods` is on; `close`
// is the presenter's, run after the flag is cleared.
QWidget* makeQuicklyLaunchMethodsSheet(AppModel& model, shell::Requests& requests, SettingsTabState& state,
    std::function<void()> close, QWidget* parent);

} // namespace deze::settings
