#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace deze::taskbar {

// Says in the taskbar's debug log where a status control was painted, the first time at each
// place: "painted <ms> x,y,w,h [name]", the form the task buttons use, so a look at the log (or a
// test driving the real program) finds the control on the screen.
class StatusPaintNote {
public:
    // Without a name, the widget's object name.
    explicit StatusPaintNote(QString name = {}) : name_(std::move(name)) { }
    void painted(const QWidget& widget);
    // A part of a widget: `area` in the widget's coordinates.
    void painted(const QWidget& widget, const QRect& area);

private:
    QString name_;
    QRect last_;
};

} // namespace deze::taskbar
