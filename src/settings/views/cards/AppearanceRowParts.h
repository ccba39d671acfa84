#pragma once

#include "shell/SettingBinding.h"
#include "shell/views/CardRowParts.h"

#include <QColor>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QIcon;
class QLabel;
class QWidget;

namespace deze::appearance {
class TabSystemColorPicker;
}

namespace deze::settings {

class ColorWell;

// The small parts the appearance card's rows are made of; each follows its binding.

// A symbol from the glyph table, tinted with the widget's text colour.
QIcon symbolIcon(QStringView symbol, double pointSize, const QWidget& within);
// The header size relative to the body text the widget draws with.
double panelHeaderPointSize(const QWidget& within);
// A panel's header: the symbol and the title at 14, semibold, in the secondary style.
QWidget* panelHeader(const QString& title, QStringView symbol, QWidget* parent);
// A text with its symbol in front, as the section's labels have it.
QWidget* symbolLabel(const QString& text, QStringView symbol, QWidget* parent);
QLabel* secondaryText(const QString& text, QWidget* parent);
QFrame* divider(QWidget* parent);

struct PickerOption {
    QString shown;
    QString stored;
};
// A pop-up with a hidden label over stored texts; a stored text no option names selects nothing
// and stays stored until an option is picked.
QComboBox* boundPicker(
    const QList<PickerOption>& options, shell::SettingBinding<QString> value, int width, QWidget* parent);

// A colour well of a given width.
ColorWell* colorWell(shell::SettingBinding<QColor> color, appearance::TabSystemColorPicker& picker, int width,
    QWidget* parent);

} // namespace deze::settings
