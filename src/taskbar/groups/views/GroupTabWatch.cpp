/*
 * Keeps a single watcher per model as a named child object, so it lives as long as the model and a
 * later call to of finds it again. Setting changes refresh the tabs, and a hover-open post runs
 * the opening steps of the tabs whose group id it carries. Both walk guarded pointers copied
 * beforehand and skip a tab that an earlier call deleted.
 */
#include "taskbar/groups/views/GroupTabWatch.h"

#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "taskbar/TaskbarReads.h"
#include "taskbar/groups/GroupTabRules.h"

using namespace Qt::StringLiterals;

namespace deze {

RunningAppGroupButton::Watch& RunningAppGroupButton::Watch::of(AppModel& model)
{
    static const QString name = u"groupTabWatch"_s;
    // The cast rests on the name alone, so no other direct child of the model may carry it.
    if (auto* found = model.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return *static_cast<Watch*>(found);
    auto* watch = new Watch(model);
    watch->setObjectName(name);
    return *watch;
}

RunningAppGroupButton::Watch::Watch(AppModel& model) : QObject(&model)
{
    model.notificationCenter().observe(
        externalGroupHoverOpenNotification, this, [this](const QVariantMap& info) {
            const QVariant object = info.value(u"object"_s);
            if (object.typeId() != QMetaType::QString)
                return;
            const QString id = object.toString();
            for (const QPointer<RunningAppGroupButton>& tab :
                tabsNow([&id](const RunningAppGroupButton& t) { return t.group().id == id; }))
                if (RunningAppGroupButton* alive = tab.data())
                    alive->runOpeningSteps();
        });
    model.onChanges(taskbar::taskbarReads(), this, [this] {
        for (const QPointer<RunningAppGroupButton>& tab :
            tabsNow([](const RunningAppGroupButton&) { return true; }))
            if (RunningAppGroupButton* alive = tab.data())
                alive->refresh();
    });
}

} // namespace deze
