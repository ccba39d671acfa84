#pragma once

#include "support/SimModelFixture.h"
#include "shell/TaskbarNotifications.h"

namespace deze::test {

// A model on the simulated desktop for the taskbar's effects and buttons.
class TaskbarFixture : public SimModelFixture {
protected:
    void setDefault(const QString& key, const QVariant& value) { (void)defaults().setValue(key, value); }
    void reveal() { model().notificationCenter().post(notification::taskbarRevealFinished); }
};

} // namespace deze::test
