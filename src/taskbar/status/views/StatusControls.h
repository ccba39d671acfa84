#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace deze::taskbar {

struct TaskbarRowsContext;

// The widget of one status control of the bar's status area ("battery", …), sized; none for a
// control that is not built or without the devices' readings.
QWidget* makeStatusControl(const QString& name, TaskbarRowsContext& context, QWidget* parent);
// How far a control moves the next one along: a control may take clicks a little past its end.
int statusControlLayoutWidth(const QWidget& control);
// Calls `relayout` whenever the control takes more or less room than before (a battery came or
// went), for as long as `receiver` lives.
void onStatusControlWidthChanged(QWidget& control, QObject* receiver, std::function<void()> relayout);

} // namespace deze::taskbar
