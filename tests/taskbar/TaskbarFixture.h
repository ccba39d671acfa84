#pragma once

#include "support/SimModelFixture.h"
#include "shell/TaskbarNotifications.h"

namespace deze::test {

// A model on the simulated desktop for the taskbar's effects and buttons.
class TaskbarFixture : public SimModelFixture {
protected:
    // Gives a setting a value as the preferences file would hold it: one the setting cannot use
    // leaves it at its default.
    void setDefault(const QString& key, const QVariant& value)
    {
        const auto id = settingForKey(key);
        ASSERT_TRUE(id.has_value()) << key.toStdString();
        model().applyStoredForm(*id, AppModel::defaultStoredForm(*id));
        model().applyStoredForm(*id, value);
    }
    void reveal() { model().notificationCenter().post(notification::taskbarRevealFinished); }
};

} // namespace deze::test
