#pragma once

#include "BuildConfig.h"
#include "model/AppModel.h"
#include "support/SimFixture.h"
#include "taskbar/effects/TaskbarNotifications.h"

#include <memory>

namespace deze::test {

// A model on the simulated desktop for the taskbar's effects and buttons.
class TaskbarFixture : public SimFixture {
protected:
    platform::DefaultsDomain& defaults()
    {
        return sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
    }
    AppModel& model()
    {
        if (!model_)
            model_ = std::make_unique<AppModel>(platform());
        return *model_;
    }
    void setDefault(const QString& key, const QVariant& value) { (void)defaults().setValue(key, value); }
    void reveal() { model().notificationCenter().post(taskbar::revealFinishedNotification); }

    std::unique_ptr<AppModel> model_;
};

} // namespace deze::test
