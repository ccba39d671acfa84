#pragma once

#include "shell/SettingBinding.h"

#include <QColor>
#include <QString>

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::tracking {
class ArrangementReset;
}
namespace deze::workspaces {
class TaskbarBlacklist;
}

namespace deze::settings {

// What the option cards' colour wells, palettes and switches do beyond storing one value. Every
// model write goes through the model's setter, which saves all settings. Main thread.
class SettingRowActions {
public:
    SettingRowActions(
        AppModel& model, workspaces::TaskbarBlacklist& blacklist, tracking::ArrangementReset& arrangement)
        : model_(model), blacklist_(blacklist), arrangement_(arrangement)
    { }

    // The Find Anything field's fill (`interfaceTextBoxColor`) from a base colour text; nothing for
    // a text that is no colour.
    void applyInterfaceTextBoxColor(const QString& colorText);
    // A top bar with glass gets the glass that suits a new base colour.
    void adjustTopTaskbarGlassForBaseColor();
    void setInterfaceBaseColorMode(const QString& mode);
    void setInterfaceBaseColor(const QColor& color);
    // The colour panel's answer for the base colour well ("Custom:#RRGGBB"); none does nothing.
    void applyPickedInterfaceBaseColor(const std::optional<QString>& text);
    void setEdgeColorMode(const QString& mode);
    void setEdgeColor(const QColor& color);
    // Either way both strip colours go back to the blue and the plum.
    void setBlueStripsEnabled(bool enabled);
    // A new mode forgets the task order and the ungrouped windows; the mode in effect changes nothing.
    void setGroupingMode(const QString& mode);

    // "Finder desktop task": on while the blacklist names Finder in any letter case.
    bool finderDesktopTask() const;
    void setFinderDesktopTask(bool on);

    // The wells and the switch as their controls take them: the base and edge colours write
    // through the actions above, so a picked colour also sets its mode.
    shell::SettingBinding<QColor> baseColorBinding();
    shell::SettingBinding<QColor> edgeColorBinding();
    shell::SettingBinding<bool> finderDesktopTaskBinding();

private:
    AppModel& model_;
    workspaces::TaskbarBlacklist& blacklist_;
    tracking::ArrangementReset& arrangement_;
};

// The colour of a "Custom:#RRGGBB" strip setting; anything else reads as the blue #093D91.
QColor customPrefixedColor(const QString& stored);
QString customPrefixedText(const QColor& color);
// "SystemRed" is the system red #FF3B30.
QColor notificationBadgeColor(const QString& stored);

// The "Active" and "Previous" strip wells: "Custom:" + the picked colour's text.
template<SettingId I>
shell::SettingBinding<QColor> customPrefixedColorBinding(AppModel& model, SettingKey<I> key)
{
    auto text = shell::modelBinding(model, key);
    return {
        [text] { return customPrefixedColor(text.get()); },
        [text](const QColor& color) { text.set(customPrefixedText(color)); },
        text.watch,
    };
}
shell::SettingBinding<QColor> notificationBadgeColorBinding(AppModel& model);

} // namespace deze::settings
