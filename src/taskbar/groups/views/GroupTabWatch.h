#pragma once

#include "taskbar/groups/views/RunningAppGroupButton.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace deze {

// What every group tab of a model follows: the bar's settings, which it draws with, and the
// outside drags that open a group's list. One watcher for all of them, which hands each change
// to the tabs in the order they were made and each post to the tabs of the group it names: a
// watch of each tab's own cost every one of the bar's tabs its share of the heap.
class RunningAppGroupButton::Watch final : public QObject {
public:
    static Watch& of(AppModel& model);

    void add(RunningAppGroupButton& tab) { tabs_.append(&tab); }
    void remove(RunningAppGroupButton& tab) { tabs_.removeOne(&tab); }

private:
    explicit Watch(AppModel& model);

    // The tabs as they stand before any is called: one may rebuild the row, which takes tabs
    // with it and makes new ones.
    template<typename Pick> QList<QPointer<RunningAppGroupButton>> tabsNow(Pick pick) const
    {
        QList<QPointer<RunningAppGroupButton>> tabs;
        for (RunningAppGroupButton* tab : tabs_)
            if (pick(*tab))
                tabs.append(tab);
        return tabs;
    }

    QList<RunningAppGroupButton*> tabs_;
};

} // namespace deze
