#pragma once

#include <QRect>
#include <QString>

class QLoggingCategory;
class QWidget;

namespace deze::shell {

// Says in its owner's debug log where a control was painted, the first time at each
// place: "painted <ms> x,y,w,h [name]", the form the task buttons use, so a look at the log (or a
// test driving the real program) finds the control on the screen.
class StatusPaintNote {
public:
    // Without a name, the widget's object name. `category`: the owner's log.
    explicit StatusPaintNote(const QLoggingCategory& category, QString name = {})
        : category_(category), name_(std::move(name))
    { }
    void painted(const QWidget& widget);
    // A part of a widget: `area` in the widget's coordinates.
    void painted(const QWidget& widget, const QRect& area);
    // The next painting is noted wherever it is: the control was hidden meanwhile.
    void forget() { last_ = {}; }

private:
    const QLoggingCategory& category_;
    QString name_;
    QRect last_;
};

// Notes the paintings of a plain Qt control, which has no paint event of its own to call a note
// from: the first at each place, and the first after each time it was hidden. The note lives as
// long as the control.
void notePaintsOf(QWidget& widget, const QLoggingCategory& category, QString name = {});

} // namespace deze::shell
