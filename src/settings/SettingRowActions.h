#pragma once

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

    // "interfaceTextBoxColor", written straight to the defaults (the Start Menu reads it), from a
    // base colour text; nothing for a text that is no colour.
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

} // namespace deze::settings
