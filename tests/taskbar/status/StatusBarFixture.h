#pragma once

#include "../RecordingTaskCommands.h"
#include "model/AppModel.h"
#include "support/CountedRequests.h"
#include "support/SimFixture.h"
#include "taskbar/status/StatusServices.h"
#include "taskbar/view/views/TaskbarView.h"

#include <memory>

namespace deze::taskbar {

// The bar with the media controls in its status area, made by make() once the test has set up
// the simulated desktop it reads.
class StatusBarFixture : public test::SimFixture {
protected:
    test::CountedRequests requests;
    AppModel model { platform() };
    test::RecordingTaskCommands commands;
    std::unique_ptr<StatusServices> services;
    std::unique_ptr<TaskbarView> view;

    void make()
    {
        model.set(setting::mediaSliderDisplay, QStringLiteral("Taskbar"));
        services = std::make_unique<StatusServices>(model, platform(), [] {});
        TaskbarView::RowServices rows;
        rows.commands = &commands;
        rows.status = services.get();
        view = std::make_unique<TaskbarView>(model, platform(), requests, nullptr, rows);
        view->resize(1440, 39);
        view->show();
        advance(0.1);
    }
};

} // namespace deze::taskbar
