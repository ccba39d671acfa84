#pragma once

#include "settings/SettingBinding.h"

#include <QString>
#include <QStringView>

class QFrame;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace deze {
class AppModel;
}

namespace deze::settings {

// The row conventions of the Developer & Expert Settings card, for every section of its stack.

// A slider row, 10 apart: the label in a column 220 wide, a continuous slider over
// [minimum, maximum], and the value (`formattedSettingValue` with `unit`) in tabular digits,
// right-aligned in a column 76 wide. A whole-number setting comes in through
// `intAsDoubleBinding`. Into the caller's row.
void expertSliderRow(QHBoxLayout& row, const QString& title, SettingBinding<double> value, double minimum,
    double maximum, const QString& unit);

// A section headline: the headline font, alone on its line.
QLabel* expertSectionHeadline(const QString& text, QWidget* parent);
// An empty line 4 high.
QWidget* expertSpacerLine(QWidget* parent);
QFrame* expertDivider(QWidget* parent);

// While the machine speed level (below High) overrides `item`'s setting, the control is drawn at
// opacity 0.4 and its help says why; it stays usable. It follows the level and the switches.
void markSpeedOverridden(QWidget& control, AppModel& model, QStringView item);
// The help text of a control overridden at `level`.
QString speedOverriddenHelp(int level);

} // namespace deze::settings
