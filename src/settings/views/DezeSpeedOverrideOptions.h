#pragma once

#include "settings/SettingBinding.h"

#include <QWidget>

class QGridLayout;
class QToolButton;

namespace deze {
class AppModel;
}

namespace deze::settings {

// "Speed Override Options": which settings a Medium or Low machine speed replaces, and with what.
// The table shows while `expanded` is on; "Restore Override Defaults" removes every switch, value
// and the banner choice, applies the speed level again and rebuilds the table.
class DezeSpeedOverrideOptions final : public QWidget {
    Q_OBJECT
public:
    DezeSpeedOverrideOptions(AppModel& model, SettingBinding<bool> expanded, QWidget* parent = nullptr);

    // Counts the rebuilds of the table.
    int revision() const { return revision_; }
    void restoreOverrideDefaults();

private:
    void rebuild();
    void addItemLine(QGridLayout& grid, int line, QStringView item);
    QWidget* valueEditor(QStringView item, int level, QWidget* parent);

    AppModel& model_;
    SettingBinding<bool> expanded_;
    QToolButton* header_;
    QWidget* table_ = nullptr;
    int revision_ = 0;
    // Whether the options were open when last shown.
    bool shownOpen_ = false;
};

} // namespace deze::settings
