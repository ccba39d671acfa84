#pragma once

#include "model/AppModel.h"
#include "model/WorkPriority.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>

namespace deze::install {

// Hands a slow, synchronous job to the background pool of `priority` and gives its value to
// `done` on the main thread, by a queued call: never inside this call, even for a job that
// returns at once. `done` is dropped when `context` is gone by then. The job must not touch
// main-thread state.
template<typename T>
void run(AppModel& model, DezeWorkPriority priority, std::function<T()> operation, QObject* context,
    std::function<void(T)> done)
{
    model.dispatchBackgroundWork(priority,
        [operation = std::move(operation), context = QPointer<QObject>(context),
            done = std::make_shared<std::function<void(T)>>(std::move(done))]() mutable {
            auto value = std::make_shared<T>(operation());
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [context, done, value] {
                    if (context)
                        (*done)(std::move(*value));
                },
                Qt::QueuedConnection);
        });
}

} // namespace deze::install
