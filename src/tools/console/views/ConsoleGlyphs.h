#pragma once

#include <QIcon>
#include <QStringView>

class QWidget;

namespace deze::tools {

// A symbol for a console button or label, in the widget's text colour.
QIcon consoleGlyph(QStringView symbol, const QWidget& widget, double pointSize = 12);

} // namespace deze::tools
