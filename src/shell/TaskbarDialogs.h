#pragma once

#include <QString>

class QDialog;

namespace deze::shell {

// Windows a view builds itself, run modally the way an alert is: above every window, placed by
// the taskbar. The alerts implement it; tests answer its runs from a script.
class TaskbarDialogs {
public:
    virtual ~TaskbarDialogs() = default;

    // Runs the dialog until its controls end it with done(code); that code. `identifier` names
    // the window to the scripts that answer it in tests.
    virtual int presentTaskbarDialog(
        QDialog& dialog, const QString& identifier, double positionFraction = 0.5)
        = 0;
};

} // namespace deze::shell
