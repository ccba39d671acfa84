#pragma once

#include <QString>

#include <functional>
#include <optional>

class QMenu;

namespace deze::appearance {
class TabSystemColorPicker;
}

namespace deze {

using ColorNameSetter = std::function<void(const std::optional<QString>&)>;

// A temporary colour: all colours with an empty drop (Default, which clears, then a divider),
// a divider, and "Color Picker…", which opens `picker` at `pickerStart`.
void fillTemporaryColorMenu(QMenu& menu, appearance::TabSystemColorPicker& picker,
    const std::optional<QString>& pickerStart, const ColorNameSetter& set);
// A stored default colour: "Default" (clears), "Recommended" when given, a divider, the seven
// colours with filled drops, a divider, "Color Picker…".
void fillDefaultColorMenu(QMenu& menu, appearance::TabSystemColorPicker& picker,
    const std::optional<QString>& pickerStart, const ColorNameSetter& set,
    const std::function<void()>& recommended = {});
// "Default (50%)", a divider, then 10% … 100%: each stores the tab colours' opacity.
void fillTabTransparencyMenu(QMenu& menu, const std::function<void(double)>& setOpacity);

} // namespace deze
