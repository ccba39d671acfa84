/*
 * Fills menus that set a tab colour or the opacity of tab colours. Every entry ends in a callback
 * from the caller: colours pass a name, or no value to clear, and the transparency steps pass a
 * number. The entries are built from copies of these callbacks, while the colour picker is held by
 * reference. None of the functions clears the menu first, so entries are added after whatever it
 * already holds.
 */
#include "taskbar/groups/views/ColorMenus.h"

#include "appearance/ColorValues.h"
#include "appearance/TabColors.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "taskbar/effects/views/MenuTitle.h"
#include "taskbar/groups/ColorMenuRules.h"
#include "taskbar/groups/views/TabMenuItemViews.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace deze {

using appearance::LiveTabColor;

namespace {

// In menu order. Default stands first, so the divider that follows it in the temporary menu parts
// it from the seven real colours.
constexpr LiveTabColor allColors[] = { LiveTabColor::defaultColor, LiveTabColor::red, LiveTabColor::orange,
    LiveTabColor::yellow, LiveTabColor::green, LiveTabColor::blue, LiveTabColor::purple, LiveTabColor::gray };

void addPicker(QMenu& menu, appearance::TabSystemColorPicker& picker, const std::optional<QString>& start,
    const ColorNameSetter& set)
{
    // The picker must live as long as the entry can be triggered; the start colour and the setter
    // are copied. Without a setter the entry gets an empty action.
    addTabMenuItem(menu, colorMenuLabel(ColorMenuItem::colorPicker),
        set ? std::function<void()>([&picker, start, set] { picker.present(start, set); })
            : std::function<void()>());
}

// A colour's entry: its name beside its drop, the drop in that colour ("Default", which has none
// of its own, in the menu's text colour).
void addColorItem(QMenu& menu, LiveTabColor colour, const QString& symbol, std::function<void()> run)
{
    const QString name = appearance::rawValue(colour);
    QAction* action = addTabMenuItem(menu, { name, symbol }, std::move(run));
    if (const auto swatch = appearance::tabDisplayColor(name))
        action->setIcon(menuGlyphIcon(menu, symbol, *swatch));
}

// Binds a name to the setter as an action without arguments. An empty setter gives an empty
// action, not a wrapper that would throw std::bad_function_call when run.
std::function<void()> store(const ColorNameSetter& set, std::optional<QString> name)
{
    if (!set)
        return {};
    return [set, name = std::move(name)] { set(name); };
}

} // namespace

void fillTemporaryColorMenu(QMenu& menu, appearance::TabSystemColorPicker& picker,
    const std::optional<QString>& pickerStart, const ColorNameSetter& set)
{
    for (const LiveTabColor colour : allColors) {
        const bool none = colour == LiveTabColor::defaultColor;
        // The colour's own name, as text: "Default" clears rather than storing itself.
        addColorItem(menu, colour, u"drop"_s,
            store(set, none ? std::nullopt : std::optional<QString>(appearance::rawValue(colour))));
        if (none)
            menu.addSeparator();
    }
    menu.addSeparator();
    addPicker(menu, picker, pickerStart, set);
}

void fillDefaultColorMenu(QMenu& menu, appearance::TabSystemColorPicker& picker,
    const std::optional<QString>& pickerStart, const ColorNameSetter& set,
    const std::function<void()>& recommended)
{
    addTabMenuItem(menu, defaultColorMenuLabel(QMenu::tr("Default")), store(set, std::nullopt));
    // Without this callback the entry is left out altogether, whereas the colour entries are added
    // even without a setter.
    if (recommended)
        addTabMenuItem(menu, colorMenuLabel(ColorMenuItem::recommendedColor), recommended);
    menu.addSeparator();
    for (const LiveTabColor colour : allColors) {
        if (colour == LiveTabColor::defaultColor)
            continue;
        addColorItem(menu, colour, u"drop.fill"_s, store(set, appearance::rawValue(colour)));
    }
    menu.addSeparator();
    addPicker(menu, picker, pickerStart, set);
}

void fillTabTransparencyMenu(QMenu& menu, const std::function<void(double)>& setOpacity)
{
    // Copies the setter into each action, since the menu is used after this function has returned.
    const auto storing = [setOpacity](double opacity) -> std::function<void()> {
        if (!setOpacity)
            return {};
        return [setOpacity, opacity] { setOpacity(opacity); };
    };
    // The 50% is fixed text, while the stored value comes from the constant, so the two have to
    // change together.
    addTabMenuItem(menu, defaultColorMenuLabel(QMenu::tr("Default (50%)")), storing(defaultTabColorOpacity));
    menu.addSeparator();
    for (const TabTransparencyStep& step : tabTransparencySteps())
        addTabMenuItem(menu, { step.title, {} }, storing(step.opacity));
}

} // namespace deze
