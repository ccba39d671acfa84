#pragma once

#include "shell/SettingBinding.h"

#include <QString>

#include <functional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace deze::settings {

// The row conventions of the Developer & Expert Settings card, for every section of its stack.

// A slider row, 10 apart: the label in a column 220 wide, a continuous slider over
// [minimum, maximum], and the value (`formattedSettingValue` with `unit`) in tabular digits,
// right-aligned in a column 76 wide. A whole-number setting comes in through
// `intAsDoubleBinding`. Into the caller's row.
void expertSliderRow(QHBoxLayout& row, const QString& title, shell::SettingBinding<double> value,
    double minimum, double maximum, const QString& unit);
// The same row with its own value text.
void expertSliderRow(QHBoxLayout& row, const QString& title, shell::SettingBinding<double> value,
    double minimum, double maximum, std::function<QString(double)> valueText);

// A section headline: the headline font, alone on its line.
QLabel* expertSectionHeadline(const QString& text, QWidget* parent);
// An empty line 4 high.
QWidget* expertSpacerLine(QWidget* parent);
QFrame* expertDivider(QWidget* parent);

} // namespace deze::settings
