#pragma once

// How to add a card to the Settings tab (the pattern of the bar's items, `taskbar/BarItem.h`: one
// file each, one registry, one line to add):
//  1. Write one class deriving from `SettingsCard` in its own file pair, in the views folder of
//     what it configures (`switcher/views/PivoSwitcherOptionsCard.h` is a small one). Its data
//     says where it stands and how it opens: its section, its object name, its title, and the
//     tab's flag that opens it (an option card) or the glyph before its title (a developer card).
//     `build` fills its body from the rows of `shell/views/CardRowParts.h` and
//     `shell/views/CardRowLayout.h`, each time the card opens.
//  2. Add one line to `settingsCards()` (app/views/SettingsWindowParts.cpp), at its place on the
//     tab.
//  3. Take what it uses by reference in its constructor: a component, the scheduler, the
//     Requests for another window, never the whole platform. Settings are read and written
//     through the model's typed accessors (`modelBinding` for a control). The tab hands `build`
//     the window's model and the call that makes it look at its state again.

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;
class QWidget;

namespace deze {
class AppModel;
}

namespace deze::shell {

// Where a card stands on the Settings tab.
enum class SettingsCardSection {
    // Under the Application card, each opened and closed by its chevron.
    options,
    // Under "Developer & Expert Settings": shown, always open, while that section is.
    developer,
};

// The flags of the Settings tab's state that open the option cards; the settings search and the
// program's requests open a card through its flag too.
enum class SettingsCardFlag { taskbarOptions, behaviorAnimation, appearance, notifications, piVo };

// What a card is, as the tab lays it out.
struct SettingsCardData {
    SettingsCardSection section = SettingsCardSection::options;
    // "card.taskbarOptions", …: the card's object name.
    QString name;
    QString title;
    // The flag that opens an option card.
    std::optional<SettingsCardFlag> expanded;
    // The symbol before a developer card's title.
    QString glyph;
};

// What the tab hands a card that fills its body.
struct SettingsCardContext {
    // The model of the Settings window the card is in.
    AppModel& model;
    // Makes the tab look at its state again, after a row set one of its flags (a sheet's, a
    // card's).
    std::function<void()> tabStateChanged;
};

// One card of the Settings tab: the Application card stands first, then the option cards in the
// order of their list; the developer cards follow the developer row while it is open. An option
// card's body exists only while the card is open: made when its flag turns on, deleted when off.
// A new card is a class of its own and one line in `settingsCards()`.
class SettingsCard {
public:
    virtual ~SettingsCard() = default;

    virtual SettingsCardData data() const = 0;
    // Fills the body: the rows go into `column` (leading, 10 apart), their widgets parented to
    // `body`, which lies in the card's frame.
    virtual void build(const SettingsCardContext& tab, QVBoxLayout& column, QWidget& body) = 0;
};

using SettingsCardList = std::vector<std::unique_ptr<SettingsCard>>;

} // namespace deze::shell
