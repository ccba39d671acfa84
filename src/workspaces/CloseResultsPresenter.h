#pragma once

#include <QString>

namespace deze::workspaces {

// The small always-on-top panel that shows close refusals and failures without taking focus.
// Drawn by workspaces/views; handed to the workspaces when the program is put together.
class CloseResultsPresenter {
public:
    virtual ~CloseResultsPresenter() = default;
    virtual void showCloseResults(const QString& message) = 0;
};

} // namespace deze::workspaces
